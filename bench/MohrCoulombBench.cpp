// Points per second of the Mohr-Coulomb update, per kind of return and for a
// mix of all, on varied states so that no branch is predicted for free.
//
//   orvane_mohr_coulomb_bench [POINTS]      (default 2,000,000 per kind)

#include "solver/MohrCoulomb.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

namespace {

using orvanesolve::TMohrCoulombMaterial;
using orvanesolve::TPointState;
using orvanesolve::TReturn;

// One benchmark case: a start state and the strain increment applied to it.
struct TPoint {
  TPointState Start;
  std::array<double, 3> Increment{};
};

// The position of a kind in `kinds` is cast to TReturn when counting matches, so the order of the
// table must follow that enum.
struct TKind {
  const char* Name;
  std::array<double, 4> Start;
  std::array<double, 3> Increment;
};

} // namespace

int main(int argc, char** argv) {
  const long points = argc > 1 ? std::atol(argv[1]) : 2000000;
  constexpr double kDegree = std::numbers::pi / 180.0;
  const TMohrCoulombMaterial m{1.0e5, 0.3, 10.0, 30.0 * kDegree, 10.0 * kDegree};
  const TKind kinds[] = {
      {"elastic", {-50.0, -60.0, -40.0, 2.0}, {1.0e-5, -2.0e-5, 3.0e-5}},
      {"plane", {-80.0, -30.0, -50.0, 15.0}, {-4.0e-4, 6.0e-4, 9.0e-4}},
      {"right edge", {-100.0, -100.0, -100.0, 0.0}, {1.0e-3, -1.0e-5, 2.0e-5}},
      {"left edge", {-60.0, -62.0, -150.0, 1.0}, {3.0e-4, 3.1e-4, 1.0e-5}},
      {"apex", {0.0, 0.0, 0.0, 0.0}, {2.0e-3, 2.0e-3, 1.0e-4}},
  };
  // A fixed seed gives the same cases and the same shuffle on every run.
  std::mt19937_64 random(7);
  // Each component is scaled by up to 3 percent either way, so the cases differ while staying near
  // their kind's return.
  std::uniform_real_distribution<double> wobble(0.97, 1.03);
  // Printed at the end, so every update's result is used.
  double checksum = 0.0;
  std::vector<TPoint> mix;
  std::printf("%-12s %14s\n", "return", "points/s");
  for (const TKind& k : kinds) {
    // Cases are filled before the clock starts, so only the updates are timed.
    std::vector<TPoint> cases(static_cast<std::size_t>(points));
    long matching = 0;
    for (TPoint& p : cases) {
      for (int i = 0; i < 4; ++i)
        p.Start.Stress[i] = k.Start[i] * wobble(random);
      for (int i = 0; i < 3; ++i)
        p.Increment[i] = k.Increment[i] * wobble(random);
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (const TPoint& p : cases) {
      const auto u = orvanesolve::UpdateMohrCoulomb(m, p.Start, p.Increment);
      checksum += u.State.Stress[0] + u.Tangent[4];
      // Counts how many cases of this kind actually took the return the kind is named for.
      matching += u.Kind == static_cast<TReturn>(&k - kinds) ? 1 : 0;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-12s %14.0f   (%ld of %ld took this return)\n", k.Name,
                static_cast<double>(points) / s, matching, points);
    // Every fifth case joins the mix: with the default 2,000,000 points that is 400,000 per kind,
    // 2,000,000 over the five kinds.
    for (std::size_t i = 0; i < cases.size(); i += 5)
      mix.push_back(cases[i]);
  }
  // Shuffling interleaves the kinds so successive updates take unpredictable branches.
  std::shuffle(mix.begin(), mix.end(), random);
  const auto t0 = std::chrono::steady_clock::now();
  for (const TPoint& p : mix)
    checksum += orvanesolve::UpdateMohrCoulomb(m, p.Start, p.Increment).State.Stress[1];
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%-12s %14.0f\n(checksum %g)\n", "mixed", static_cast<double>(mix.size()) / s,
              checksum);
  return 0;
}
