#pragma once
// The search for the factor of safety by strength reduction: trial factors F
// divide the cohesion and the tangents of the friction and dilatancy angles.
// A trial that carries the full load bounds F from below, one that does not
// bounds it from above. A trial may also report a factor it reached on its
// way and carried (a trial that goes on from a lower factor in strength
// steps): that raises the lower bound, and the next trial probes just one
// tolerance above it. From F = 1 the search doubles (or halves) until both
// bounds exist, then halves the bracket until its width is at most
// `tolerance` times its lower end. Factors are multiples of 1e-4, so they
// print short and a rerun tries the same factors.

#include <functional>
#include <string>
#include <vector>

namespace orvanesolve {

struct TTrial {
  double Factor = 0.0;
  bool Converged = false;
  double LoadFactor = 0.0; // the last converged one
  int Steps = 0;           // converged load steps
  int Iterations = 0;      // Newton iterations of all steps, failed ones included
  double LargestDisplacement = 0.0;
};

struct TSafetySearch {
  std::vector<TTrial> Trials;
  bool Found = false;
  double Lower = 0.0;  // carries the loads
  double Upper = 0.0;  // does not
  std::string Failure; // why no bracket was found
};

// The bracket search gives up outside [kSmallestFactor, kLargestFactor].
inline constexpr double kSmallestFactor = 0.01;
inline constexpr double kLargestFactor = 1000.0;

// The shortest text that reads back to `x` (minus zero as 0).
std::string ShortReal(double x);

// `x` rounded to the nearest multiple of 1e-4.
double RoundFactor(double x);

// What one trial established: the trial factor's own record last, and before
// it, when the trial reached and carried a factor on its way, that one's.
using TTrialRecords = std::vector<TTrial>;

// Runs `trial` for each factor it chooses, in order; `trial` may report.
TSafetySearch SearchSafetyFactor(double tolerance,
                                 const std::function<TTrialRecords(double)>& trial);

} // namespace orvanesolve
