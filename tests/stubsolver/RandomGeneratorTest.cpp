/*
 * Checks the generator's recurrence and its draws, each the new state divided by 2^32, against
 * known seeds and hand-worked values, and checks that every draw lies in [0, 1). It also checks
 * that the seed is the millisecond of the day and that the reported UTC time of day falls between
 * two readings of the system clock.
 */
#include "stubsolver/RandomGenerator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <vector>

namespace stubsolver {
namespace {

struct TRecurrenceCase {
  std::uint32_t seed;
  std::vector<std::uint32_t> states; // seed x 134775813 + 1 mod 2^32, in turn
};

// Names a case by its seed alone in test output.
void PrintTo(const TRecurrenceCase& c, std::ostream* os) {
  *os << "seed " << c.seed;
}

class RecurrenceTest : public ::testing::TestWithParam<TRecurrenceCase> {};

TEST_P(RecurrenceTest, EachDrawIsTheNextStateOver2To32) {
  TRandomGenerator generator(GetParam().seed);
  // A draw advances the state first and then scales it, so Seed() after a draw is the state that
  // draw came from.
  for (const std::uint32_t state : GetParam().states) {
    const double draw = generator.Draw();
    EXPECT_EQ(generator.Seed(), state);
    // Exact equality holds because a 32-bit integer divided by a power of two is exact in a
    // double.
    EXPECT_EQ(draw, static_cast<double>(state) / 4294967296.0);
  }
}

// The seed-1 list is the seed-0 list shifted by one, because the seed-0 run's first state is 1.
INSTANTIATE_TEST_SUITE_P(
    KnownSeeds, RecurrenceTest,
    ::testing::Values(
        // From 0 the first state is 1 and the draw the smallest above zero.
        TRecurrenceCase{0, {1u, 134775814u, 3698175007u, 870078620u}},
        TRecurrenceCase{1, {134775814u, 3698175007u, 870078620u, 1172187917u}},
        // The last millisecond of the day; the second draw is 0.99515...
        TRecurrenceCase{86399999, {3106359292u, 4274149357u, 1451879330u, 994124331u}},
        // The largest state wraps: (2^32 - 1) x 134775813 + 1 = -134775812 mod 2^32.
        TRecurrenceCase{0xFFFFFFFFu, {4160191484u}}));

// 3723004 is the seed for 01:02:03.004 (see the seed cases below), so these are the draws of a run
// started at that time.
TEST(RandomGeneratorTest, DrawsMatchHandComputedValues) {
  TRandomGenerator generator(3723004);
  EXPECT_DOUBLE_EQ(generator.Draw(), 0.6394955471623689);
  EXPECT_DOUBLE_EQ(generator.Draw(), 0.27868811087682843);
  EXPECT_DOUBLE_EQ(generator.Draw(), 0.7168586950283498);
  EXPECT_DOUBLE_EQ(generator.Draw(), 0.42856489680707455);
}

TEST(RandomGeneratorTest, DrawsStayInTheHalfOpenUnitInterval) {
  // The state 2^32 - 1 gives the largest possible draw, still below 1.
  TRandomGenerator top(1298181734u); // its next state is 2^32 - 1
  // 4294967295 / 4294967296 is 1 - 2^-32, exact in a double and strictly below 1.
  EXPECT_EQ(top.Draw(), 4294967295.0 / 4294967296.0);
  EXPECT_LT(4294967295.0 / 4294967296.0, 1.0);

  TRandomGenerator generator(12345);
  // ASSERT stops at the first draw out of range instead of reporting thousands.
  for (int k = 0; k < 100000; ++k) {
    const double draw = generator.Draw();
    ASSERT_GE(draw, 0.0);
    ASSERT_LT(draw, 1.0);
  }
}

struct TSeedCase {
  TTimeOfDay time;
  std::uint32_t seed;
};

void PrintTo(const TSeedCase& c, std::ostream* os) {
  *os << c.time.hour << ':' << c.time.minute << ':' << c.time.second << '.' << c.time.millisecond;
}

class SeedTest : public ::testing::TestWithParam<TSeedCase> {};

// The seed is ((h x 60 + m) x 60 + s) x 1000 + ms; 1:02:03.004 gives 3723 seconds and so 3723004.
TEST_P(SeedTest, MillisecondsOfTheDay) {
  EXPECT_EQ(SeedFromTimeOfDay(GetParam().time), GetParam().seed);
}

INSTANTIATE_TEST_SUITE_P(TimesOfDay, SeedTest,
                         ::testing::Values(TSeedCase{{0, 0, 0, 0}, 0u}, TSeedCase{{0, 0, 0, 1}, 1u},
                                           TSeedCase{{0, 0, 1, 0}, 1000u},
                                           TSeedCase{{0, 1, 0, 0}, 60000u},
                                           TSeedCase{{1, 0, 0, 0}, 3600000u},
                                           TSeedCase{{1, 2, 3, 4}, 3723004u},
                                           TSeedCase{{23, 59, 59, 999}, 86399999u}));

TEST(CurrentUtcTimeOfDayTest, FieldsInRangeAndAgreeWithTheUtcClock) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    using std::chrono::system_clock;
    // time_t has one-second resolution, so only the whole seconds are compared between the two
    // readings.
    const std::time_t before = system_clock::to_time_t(system_clock::now());
    const TTimeOfDay now = CurrentUtcTimeOfDay();
    const std::time_t after = system_clock::to_time_t(system_clock::now());
    std::tm start{};
    std::tm end{};
    gmtime_r(&before, &start);
    gmtime_r(&after, &end);
    // Across midnight the later reading's seconds are smaller than the earlier's, so the bounds
    // would fail; up to three tries.
    if (start.tm_mday != end.tm_mday)
      continue; // midnight passed between the readings; read again
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LE(now.millisecond, 999);
    const int seconds = (now.hour * 60 + now.minute) * 60 + now.second;
    EXPECT_GE(seconds, (start.tm_hour * 60 + start.tm_min) * 60 + start.tm_sec);
    EXPECT_LE(seconds, (end.tm_hour * 60 + end.tm_min) * 60 + end.tm_sec);
    return;
  }
  FAIL() << "the day changed on every attempt";
}

} // namespace
} // namespace stubsolver
