#include "solver/SafetySearch.h"

#include "model/NumberText.h"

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

TSafetySearch SearchSafetyFactor(double tolerance, const std::function<TTrial(double)>& trial) {
  TSafetySearch s;
  auto run = [&](double f) {
    s.Trials.push_back(trial(f));
    return s.Trials.back().Converged;
  };
  double lower = 0.0, upper = 0.0;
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
    const double middle = RoundFactor(0.5 * (lower + upper));
    // Two neighbouring multiples of 1e-4: nothing lies between.
    if (middle <= lower || middle >= upper)
      break;
    if (run(middle))
      lower = middle;
    else
      upper = middle;
  }
  s.Found = true;
  s.Lower = lower;
  s.Upper = upper;
  return s;
}

} // namespace orvanesolve
