// Fields that the 6-node triangle holds exactly: the solver must reproduce
// them at every node to rounding, displacements, stresses, p and Energy.

#include "SolverJob.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace orvanesolve::testing {
namespace {

using orvane::testing::TTempFolder;

// u, v and the strains ex, ey, gxy at a point.
struct TField {
  double U, V, Ex, Ey, Gxy;
};

struct TCase {
  const char* Name;
  TGrid Grid;
  TJobMaterial Material;
  bool PlaneStress;
  double Distortion;  // fraction of a half cell
  bool StraightSides; // only corners move
  bool Column;        // held like a confined column instead of prescribed all round
  double TopPressure; // column only
  std::function<TField(double, double)> Exact;
};

// The stresses by Lame's constants, an independent route from the
// solver's stress-strain matrix.
std::array<double, 4> Stresses(const TJobMaterial& m, bool planeStress, const TField& f) {
  const double mu = m.Elastic / (2.0 * (1.0 + m.PossionRate));
  double lambda = m.Elastic * m.PossionRate / ((1.0 + m.PossionRate) * (1.0 - 2.0 * m.PossionRate));
  if (planeStress)
    lambda = 2.0 * lambda * mu / (lambda + 2.0 * mu);
  const double trace = f.Ex + f.Ey;
  const double sx = lambda * trace + 2.0 * mu * f.Ex;
  const double sy = lambda * trace + 2.0 * mu * f.Ey;
  const double sz = planeStress ? 0.0 : lambda * trace;
  return {sx, sy, mu * f.Gxy, sz};
}

std::array<double, 8> ExpectedRow(const TCase& c, double x, double y) {
  const TField f = c.Exact(x, y);
  const auto [sx, sy, txy, sz] = Stresses(c.Material, c.PlaneStress, f);
  return {-(sx + sy + sz) / 3.0,
          0.5 * (sx * f.Ex + sy * f.Ey + txy * f.Gxy),
          f.U,
          f.V,
          sx,
          sy,
          txy,
          sz};
}

constexpr double kE = 2.0e5, kNu = 0.3, kGamma = 20.0, kH = 6.0, kQ = 150.0;

TField Column(double, double y) {
  // Lame: M = lambda + 2 mu, the confined modulus.
  const double m = kE * (1.0 - kNu) / ((1.0 + kNu) * (1.0 - 2.0 * kNu));
  return {0.0, (-kGamma * (kH * y - 0.5 * y * y) - kQ * y) / m, 0.0, (-kGamma * (kH - y) - kQ) / m,
          0.0};
}

TField Linear(double x, double y) {
  return {1e-3 * (1.0 + 2.0 * x + 3.0 * y), 1e-3 * (-1.0 + 0.5 * x - 1.5 * y), 2e-3, -1.5e-3,
          3.5e-3};
}

TField Shear(double, double y) {
  return {2e-3 * y, 0.0, 0.0, 0.0, 2e-3};
}

// Bending: sx = E' a y, sy = txy = 0, with nu' = nu / (1 - nu) in plane
// strain and nu in plane stress.
std::function<TField(double, double)> Bending(double nuPrime) {
  const double a = 1e-3;
  return [=](double x, double y) {
    const double yc = y - 1.0;
    return TField{a * x * yc, -0.5 * a * (x * x + nuPrime * yc * yc), a * yc, -a * nuPrime * yc,
                  0.0};
  };
}

const TCase kCases[] = {
    {"PatchTestCurvedSides",
     {4, 3, 2.0, 1.5},
     {kE, kNu, 0.0},
     false,
     0.12,
     false,
     false,
     0.0,
     Linear},
    {"PatchTestPlaneStress",
     {3, 4, 1.0, 2.0},
     {kE, 0.25, 0.0},
     true,
     0.12,
     false,
     false,
     0.0,
     Linear},
    {"UniformShear", {4, 4, 1.0, 1.0}, {kE, 0.2, 0.0}, false, 0.12, false, false, 0.0, Shear},
    {"PureBendingPlaneStrain",
     {5, 3, 4.0, 2.0},
     {kE, kNu, 0.0},
     false,
     0.3,
     true,
     false,
     0.0,
     Bending(kNu / (1.0 - kNu))},
    {"PureBendingPlaneStress",
     {5, 3, 4.0, 2.0},
     {kE, kNu, 0.0},
     true,
     0.3,
     true,
     false,
     0.0,
     Bending(kNu)},
    {"ConfinedColumn", {3, 8, 2.0, kH}, {kE, kNu, kGamma}, false, 0.0, false, true, kQ, Column},
    {"ConfinedColumnSkewedCells",
     {2, 6, 2.0, kH},
     {kE, kNu, kGamma},
     false,
     0.3,
     true,
     true,
     kQ,
     Column},
};

void PrintTo(const TCase& c, std::ostream* out) {
  *out << c.Name;
}

class AnalyticCase : public ::testing::TestWithParam<TCase> {};

TEST_P(AnalyticCase, ReproducedAtEveryNode) {
  const TCase& c = GetParam();
  TJob job = GridJob(c.Grid);
  job.Materials = {c.Material};
  if (c.Distortion > 0.0)
    Distort(job, c.Grid, c.Distortion, 7, c.StraightSides);
  for (int j = 0; j < c.Grid.Rows(); ++j)
    for (int i = 0; i < c.Grid.Columns(); ++i) {
      TJobNode& n = job.Nodes[static_cast<std::size_t>(c.Grid.Node(i, j))];
      if (c.Column) {
        if (i == 0 || i == c.Grid.Columns() - 1)
          n.CodeX = 0;
        if (j == 0)
          n.CodeX = n.CodeY = 0;
      } else if (c.Grid.OnBoundary(i, j)) {
        const TField f = c.Exact(n.X, n.Y);
        n.CodeX = n.CodeY = 0;
        n.HeldX = f.U;
        n.HeldY = f.V;
      }
    }
  if (c.Column) // the top pushed down: the block lies to the right of left->right
    LoadBottomOrTop(job, c.Grid, c.Grid.Rows() - 1, -1, c.TopPressure, 0.0);
  TTempFolder folder;
  WriteJob(job, folder.Path());
  const TResult r =
      RunSolver(folder.Path(), c.PlaneStress ? std::vector<std::string>{"--plane-stress"}
                                             : std::vector<std::string>{});
  ASSERT_EQ(r.Process.status, 0) << r.Process.out << r.Process.err;
  ASSERT_EQ(r.Rows.size(), job.Nodes.size());
  std::vector<std::array<double, 8>> expected;
  std::array<double, 8> scale{};
  for (const TJobNode& n : job.Nodes) {
    expected.push_back(ExpectedRow(c, n.X, n.Y));
    for (int k = 0; k < 8; ++k)
      scale[static_cast<std::size_t>(k)] =
          std::max(scale[static_cast<std::size_t>(k)],
                   std::abs(expected.back()[static_cast<std::size_t>(k)]));
  }
  const char* names[] = {"p", "Energy", "u", "v", "sx", "sy", "txy", "sz"};
  for (std::size_t n = 0; n < job.Nodes.size(); ++n)
    for (std::size_t k = 0; k < 8; ++k) {
      // A column that vanishes is held to the scale of its kind: u with v,
      // p or a stress with the largest stress.
      double ref = scale[k];
      if (k == 2 || k == 3)
        ref = std::max(scale[2], scale[3]);
      if (k == 0 || k >= 4)
        ref = std::max({scale[4], scale[5], scale[6], scale[7]});
      ASSERT_LE(std::abs(r.Rows[n][k] - expected[n][k]), 1e-9 * std::max(ref, 1e-300))
          << names[k] << " at node " << n + 1 << ": " << r.Rows[n][k] << " expected "
          << expected[n][k];
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, AnalyticCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCase>& caseInfo) {
                           return std::string(caseInfo.param.Name);
                         });

} // namespace
} // namespace orvanesolve::testing
