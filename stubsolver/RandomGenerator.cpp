#include "RandomGenerator.h"

#include <chrono>

namespace stubsolver {

TTimeOfDay CurrentUtcTimeOfDay() {
  using namespace std::chrono;
  constexpr long long kMillisecondsPerDay = 24LL * 60 * 60 * 1000;
  // The system clock counts from midnight UTC and leaves leap seconds out,
  // so the remainder of a day is the time of day in UTC.
  long long ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() %
                 kMillisecondsPerDay;
  if (ms < 0)
    ms += kMillisecondsPerDay;
  TTimeOfDay time;
  time.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  time.second = static_cast<int>(ms % 60);
  ms /= 60;
  time.minute = static_cast<int>(ms % 60);
  time.hour = static_cast<int>(ms / 60);
  return time;
}

std::uint32_t SeedFromTimeOfDay(const TTimeOfDay& time) {
  const auto hour = static_cast<std::uint32_t>(time.hour);
  const auto minute = static_cast<std::uint32_t>(time.minute);
  const auto second = static_cast<std::uint32_t>(time.second);
  const auto millisecond = static_cast<std::uint32_t>(time.millisecond);
  return ((hour * 60u + minute) * 60u + second) * 1000u + millisecond;
}

double TRandomGenerator::Draw() {
  // Unsigned arithmetic wraps at 2^32 by definition.
  seed_ = seed_ * 134775813u + 1u;
  return static_cast<double>(seed_) / 4294967296.0;
}

} // namespace stubsolver
