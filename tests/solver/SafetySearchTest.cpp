// The bracket search of the strength reduction, driven by stand-in trials
// whose structure fails above a known factor, and the byte form of
// safety.txt.

#include "solver/SafetySearch.h"
#include "solver/SafetyFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace orvanesolve {
namespace {

// The trial at `f` of a structure that carries its loads up to `critical`
// (inclusive).
TTrial ThresholdTrial(double f, double critical) {
  TTrial t;
  t.Factor = f;
  t.Converged = f <= critical;
  t.LoadFactor = t.Converged ? 1.0 : critical / f;
  t.Steps = 3;
  t.Iterations = 9;
  t.LargestDisplacement = 0.01 * f;
  return t;
}

struct TThreshold {
  double Critical;
  std::vector<double> Tried;
  TTrialRecords operator()(double f) {
    Tried.push_back(f);
    return {ThresholdTrial(f, Critical)};
  }
};

// A structure whose failing trials go on from the last factor that
// converged and report how far they carried: the largest multiple of
// `step` below the critical factor, as strength steps of that size would.
struct TReaching {
  double Critical;
  double Step;
  double Lower = 0.0;
  std::vector<double> Tried;
  TTrialRecords operator()(double f) {
    Tried.push_back(f);
    const TTrial t = ThresholdTrial(f, Critical);
    TTrialRecords records;
    if (!t.Converged && Lower > 0.0) {
      const double reached = RoundFactor(Lower + std::floor((Critical - Lower) / Step) * Step);
      if (reached > Lower) {
        records.push_back({reached, true, 1.0, 2, 6, 0.01});
        Lower = reached;
      }
    }
    if (t.Converged)
      Lower = f;
    records.push_back(t);
    return records;
  }
};

bool MultipleOf1e4(double f) {
  return std::abs(f * 1e4 - std::round(f * 1e4)) < 1e-6 && RoundFactor(f) == f;
}

struct TCase {
  double Critical;
  double Tolerance;
};

class SafetySearchCases : public ::testing::TestWithParam<TCase> {};

TEST_P(SafetySearchCases, BracketHoldsTheCriticalFactorWithinTheTolerance) {
  const TCase c = GetParam();
  TThreshold structure{c.Critical, {}};
  const TSafetySearch s = SearchSafetyFactor(c.Tolerance, [&](double f) { return structure(f); });
  ASSERT_TRUE(s.Found) << s.Failure;
  // A factor reached on a trial's way ends up beside the trials; the
  // bracket and its guarantees are the same.
  TReaching reaching{c.Critical, 0.25 * c.Tolerance * c.Critical, 0.0, {}};
  const TSafetySearch r = SearchSafetyFactor(c.Tolerance, [&](double f) { return reaching(f); });
  ASSERT_TRUE(r.Found) << r.Failure;
  EXPECT_LE(r.Lower, c.Critical);
  EXPECT_GT(r.Upper, c.Critical);
  EXPECT_LE(r.Upper - r.Lower, c.Tolerance * r.Lower + 1e-12);
  EXPECT_LE(reaching.Tried.size(), structure.Tried.size());
  for (const TTrial& t : r.Trials) {
    EXPECT_TRUE(MultipleOf1e4(t.Factor)) << t.Factor;
    EXPECT_EQ(t.Converged, t.Factor <= r.Lower) << t.Factor;
  }
  EXPECT_LE(s.Lower, c.Critical);
  EXPECT_GT(s.Upper, c.Critical);
  EXPECT_LE(s.Upper - s.Lower, c.Tolerance * s.Lower + 1e-12);
  EXPECT_EQ(s.Trials.size(), structure.Tried.size());
  std::set<double> distinct;
  for (const TTrial& t : s.Trials) {
    EXPECT_TRUE(MultipleOf1e4(t.Factor)) << t.Factor;
    distinct.insert(t.Factor);
  }
  EXPECT_EQ(distinct.size(), s.Trials.size()) << "a factor was tried twice";
  EXPECT_EQ(s.Trials.front().Factor, 1.0);
  // Both ends were tried, and they agree with what the trials said.
  bool lowerTried = false, upperTried = false;
  for (const TTrial& t : s.Trials) {
    lowerTried = lowerTried || (t.Factor == s.Lower && t.Converged);
    upperTried = upperTried || (t.Factor == s.Upper && !t.Converged);
  }
  EXPECT_TRUE(lowerTried);
  EXPECT_TRUE(upperTried);
}

INSTANTIATE_TEST_SUITE_P(Factors, SafetySearchCases,
                         ::testing::Values(TCase{1.39, 0.01}, TCase{1.0, 0.01}, TCase{0.999, 0.01},
                                           TCase{0.37, 0.01}, TCase{0.0321, 0.05},
                                           TCase{5.5, 0.001}, TCase{2.0, 0.01}, TCase{17.25, 0.1}));

TEST(SafetySearch, StopsWhereNoMultipleOf1e4LiesBetweenTheEnds) {
  TThreshold structure{1.00005, {}};
  const TSafetySearch s = SearchSafetyFactor(1e-9, [&](double f) { return structure(f); });
  ASSERT_TRUE(s.Found);
  EXPECT_EQ(s.Lower, 1.0);
  EXPECT_EQ(s.Upper, 1.0001);
}

TEST(SafetySearch, GivesUpWhenNothingOrEverythingCarries) {
  TThreshold weak{0.001, {}};
  const TSafetySearch low = SearchSafetyFactor(0.01, [&](double f) { return weak(f); });
  EXPECT_FALSE(low.Found);
  EXPECT_NE(low.Failure.find("cannot carry its loads even at F = 0.0156"), std::string::npos)
      << low.Failure;
  EXPECT_GE(weak.Tried.back(), kSmallestFactor);

  TThreshold strong{1e9, {}};
  const TSafetySearch high = SearchSafetyFactor(0.01, [&](double f) { return strong(f); });
  EXPECT_FALSE(high.Found);
  EXPECT_NE(high.Failure.find("still carries its loads at F = 512"), std::string::npos)
      << high.Failure;
  EXPECT_LE(strong.Tried.back(), kLargestFactor);
}

TEST(SafetyFile, LinesInTheShortestFormWithCrLf) {
  TSafetySearch s;
  s.Trials = {{1.0, true, 1.0, 6, 21, 0.0123},
              {2.0, false, 0.5625, 9, 40, 0.0567},
              {1.5, false, 0.83, 7, 33, 0.05},
              {1.25, true, 1.0, 8, 30, 1.5e-05}};
  s.Found = true;
  s.Lower = 1.25;
  s.Upper = 1.5;
  EXPECT_EQ(SafetyText(s), "F converged steps newton_iterations largest_displacement\r\n"
                           "1 yes 6 21 0.0123\r\n"
                           "2 no 9 40 0.0567\r\n"
                           "1.5 no 7 33 0.05\r\n"
                           "1.25 yes 8 30 1.5e-05\r\n"
                           "factor_of_safety 1.25\r\n"
                           "bracket 1.25 1.5\r\n");
}

TEST(SafetyFile, SitsBesideTheResultFile) {
  EXPECT_EQ(SafetyFilePath("/a/b/data.plr"), "/a/b/safety.txt");
  EXPECT_EQ(SafetyFilePath("data.plr"), "safety.txt");
}

} // namespace
} // namespace orvanesolve
