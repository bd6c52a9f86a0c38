#include "solver/SafetySearch.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvanesolve {

std::string ShortReal(double x) {
  std::string out;
  orvane::AppendShortestReal(out, x == 0.0 ? 0.0 : x);
  return out;
}

double RoundFactor(double x) {
  return std::round(x * 1e4) / 1e4;
}

TSafetySearch SearchSafetyFactor(double tolerance,
                                 const std::function<TTrialRecords(double)>& trial) {
  TSafetySearch s;
  double lower = 0.0, upper = 0.0;
  bool raised = false; // the last trial raised the lower end on its way
  auto run = [&](double f) {
    raised = false;
    for (const TTrial& t : trial(f)) {
      s.Trials.push_back(t);
      if (t.Factor != f && t.Converged && t.Factor > lower) {
        lower = t.Factor;
        raised = true;
      }
    }
    return !s.Trials.empty() && s.Trials.back().Factor == f && s.Trials.back().Converged;
  };
  if (run(1.0)) {
    lower = 1.0;
    for (int k = 1;; ++k) {
      const double f = std::ldexp(1.0, k);
      if (f > kLargestFactor) {
        s.Failure = "no factor of safety can be bracketed: the structure still carries its "
                    "loads at F = " +
                    ShortReal(lower);
        return s;
      }
      if (!run(f)) {
        upper = f;
        break;
      }
      lower = f;
    }
  } else {
    upper = 1.0;
    // Powers of 1/2, each rounded on its own, so rounding never piles up.
    for (int k = 1;; ++k) {
      const double f = RoundFactor(std::ldexp(1.0, -k));
      if (f < kSmallestFactor) {
        s.Failure = "no factor of safety can be bracketed: the structure cannot carry its "
                    "loads even at F = " +
                    ShortReal(upper);
        return s;
      }
      if (run(f)) {
        lower = f;
        break;
      }
      upper = f;
    }
  }
  while (upper - lower > tolerance * lower) {
    double next = RoundFactor(0.5 * (lower + upper));
    // A trial that stopped short on its way marks where the collapse lies:
    // just past the factor it reached. One tolerance above it ends the
    // search if it fails too.
    if (raised)
      next = std::min(next, std::floor(lower * (1.0 + tolerance) * 1e4) / 1e4);
    // Two neighbouring multiples of 1e-4: nothing lies between.
    if (next <= lower || next >= upper)
      next = RoundFactor(0.5 * (lower + upper));
    if (next <= lower || next >= upper)
      break;
    if (run(next))
      lower = next;
    else
      upper = next;
  }
  s.Found = true;
  s.Lower = lower;
  s.Upper = upper;
  return s;
}

} // namespace orvanesolve
