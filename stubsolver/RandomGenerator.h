#pragma once
// The pseudo-random numbers of the stub solver: a 32-bit linear congruential
// generator seeded from the time of day, so that two runs in the same
// millisecond of the day give the same numbers.

#include <cstdint>
#include <functional>

namespace stubsolver {

struct TTimeOfDay {
  int hour = 0;        // 0..23
  int minute = 0;      // 0..59
  int second = 0;      // 0..59
  int millisecond = 0; // 0..999
};

// Where the seed's time comes from; tests put a fixed time in.
using TTimeSource = std::function<TTimeOfDay()>;

// The current time of day in UTC, to the millisecond.
TTimeOfDay CurrentUtcTimeOfDay();

// ((hour x 60 + minute) x 60 + second) x 1000 + millisecond.
std::uint32_t SeedFromTimeOfDay(const TTimeOfDay& time);

class TRandomGenerator {
public:
  explicit TRandomGenerator(std::uint32_t seed) : seed_(seed) {}

  // Advances the seed (seed x 134775813 + 1, wrapping at 2^32) and gives
  // seed / 2^32, a value in [0, 1).
  double Draw();
  std::uint32_t Seed() const { return seed_; }

private:
  std::uint32_t seed_;
};

} // namespace stubsolver
