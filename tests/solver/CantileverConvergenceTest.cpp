// The cantilever with a parabolic end shear (plane stress, the classical
// elasticity solution): held at x = L by the exact displacements, loaded at
// x = 0 by the shear, each edge carrying the mean of the parabola over it.
// The tip deflection error must fall at the order of the quadratic element
// as the divisions double; the errors are printed for the record.

#include "SolverJob.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvanesolve::testing {
namespace {

using orvane::testing::TTempFolder;

constexpr double kL = 8.0, kD = 2.0, kE = 1.0e4, kNu = 0.25, kP = 1.0;
constexpr double kI = kD * kD * kD / 12.0;
constexpr double kG = kE / (2.0 * (1.0 + kNu));

std::array<double, 2> Exact(double x, double y) {
  const double u = -kP * x * x * y / (2 * kE * kI) - kNu * kP * y * y * y / (6 * kE * kI) +
                   kP * y * y * y / (6 * kI * kG) +
                   (kP * kL * kL / (2 * kE * kI) - kP * kD * kD / (8 * kI * kG)) * y;
  const double v = kNu * kP * x * y * y / (2 * kE * kI) + kP * x * x * x / (6 * kE * kI) -
                   kP * kL * kL * x / (2 * kE * kI) + kP * kL * kL * kL / (3 * kE * kI);
  return {u, v};
}

struct TErrors {
  double Largest = 0.0; // max over nodes of the displacement error, over the tip deflection
  double Tip = 0.0;     // at (0, 0), relative
};

TErrors Solve(int depthDivisions) {
  const TGrid g{4 * depthDivisions, depthDivisions, kL, kD};
  TJob job = GridJob(g);
  job.Materials = {{kE, kNu, 0.0}};
  for (TJobNode& n : job.Nodes)
    n.Y -= 0.5 * kD;
  for (int j = 0; j < g.Rows(); ++j) {
    TJobNode& n = job.Nodes[static_cast<std::size_t>(g.Node(g.Columns() - 1, j))];
    const auto u = Exact(n.X, n.Y);
    n.CodeX = n.CodeY = 0;
    n.HeldX = u[0];
    n.HeldY = u[1];
  }
  for (int j = 0; j + 2 < g.Rows(); j += 2) {
    const double a = job.Nodes[static_cast<std::size_t>(g.Node(0, j))].Y;
    const double b = job.Nodes[static_cast<std::size_t>(g.Node(0, j + 2))].Y;
    const double shear = kP / (2 * kI) * (kD * kD / 4 - (a * a + a * b + b * b) / 3);
    job.Edges.push_back({g.Node(0, j), g.Node(0, j + 1), g.Node(0, j + 2), 1, 0.0, shear});
  }
  TTempFolder folder;
  WriteJob(job, folder.Path());
  const TResult r = RunSolver(folder.Path(), {"--plane-stress"});
  EXPECT_EQ(r.Process.status, 0) << r.Process.out << r.Process.err;
  TErrors e;
  if (r.Rows.size() != job.Nodes.size())
    return e;
  const double tip = Exact(0.0, 0.0)[1];
  for (std::size_t n = 0; n < job.Nodes.size(); ++n) {
    const auto u = Exact(job.Nodes[n].X, job.Nodes[n].Y);
    e.Largest = std::max(e.Largest, std::hypot(r.Rows[n][2] - u[0], r.Rows[n][3] - u[1]) / tip);
  }
  e.Tip = std::abs(r.Rows[static_cast<std::size_t>(g.Node(0, depthDivisions))][3] - tip) / tip;
  return e;
}

TEST(Cantilever, TipDeflectionErrorFallsAtTheElementsOrder) {
  std::vector<TErrors> errors;
  for (int divisions : {1, 2, 4, 8})
    errors.push_back(Solve(divisions));
  for (std::size_t k = 0; k < errors.size(); ++k) {
    std::printf(
        "cantilever %2d x %2d cells: largest displacement error %.3e, tip deflection error %.3e",
        4 << k, 1 << k, errors[k].Largest, errors[k].Tip);
    if (k > 0)
      std::printf(", orders %.2f %.2f", std::log2(errors[k - 1].Largest / errors[k].Largest),
                  std::log2(errors[k - 1].Tip / errors[k].Tip));
    std::printf("\n");
  }
  // The tip deflection converges near h^3, the order of the quadratic
  // element. Next to the loaded end the step-wise shear (one value per
  // edge, as the traction file carries it) leaves a local error of lower
  // order, which the largest nodal error shows.
  for (std::size_t k = 1; k < errors.size(); ++k) {
    EXPECT_GE(std::log2(errors[k - 1].Tip / errors[k].Tip), 2.4) << k;
    EXPECT_GE(std::log2(errors[k - 1].Largest / errors[k].Largest), 1.1) << k;
  }
  EXPECT_LT(errors.back().Tip, 5e-5);
}

} // namespace
} // namespace orvanesolve::testing
