// The nine result columns of an elasto-plastic state: an elastic state
// gives the elastic solve's eight columns, and the plastic strain column is
// the nodal mean of the triangles' means.

#include "solver/PlasticResults.h"
#include "solver/Elasticity.h"
#include "solver/NodalResults.h"
#include "solver/Triangle6.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvanesolve {
namespace {

// Two straight-sided triangles of a skewed quadrilateral, one material.
TSolverInput TwoTriangles() {
  TSolverInput in;
  const double x[9] = {0.0, 1.0, 2.1, 0.1, 1.05, 2.0, 0.2, 1.1, 1.9};
  const double y[9] = {0.0, -0.1, 0.1, 0.8, 0.9, 1.0, 1.7, 1.8, 2.0};
  // Corners 0, 2, 8, 6 of a 3 x 3 node patch; mid-sides moved to the middle.
  for (int i = 0; i < 9; ++i)
    in.Nodes.push_back({x[i], y[i], 1, 1});
  auto middle = [&](int n, int a, int b) {
    in.Nodes[static_cast<std::size_t>(n)].X = 0.5 * (x[a] + x[b]);
    in.Nodes[static_cast<std::size_t>(n)].Y = 0.5 * (y[a] + y[b]);
  };
  middle(1, 0, 2);
  middle(5, 2, 8);
  middle(4, 0, 8);
  middle(7, 8, 6);
  middle(3, 6, 0);
  in.Elements = {{{0, 2, 8, 1, 5, 4}, 1}, {{0, 8, 6, 4, 7, 3}, 1}};
  in.Materials = {{2.0e4, 0.3, 0.0, {}}};
  return in;
}

std::vector<double> QuadraticDisplacements(const TSolverInput& in) {
  std::vector<double> u;
  for (const TNode& n : in.Nodes) {
    u.push_back(1e-3 * (n.X * n.X - 0.5 * n.X * n.Y + 0.2));
    u.push_back(1e-3 * (0.3 * n.Y * n.Y + n.X));
  }
  return u;
}

// The elastic states of the integration points under `u`.
std::vector<TPointState> ElasticPoints(const TSolverInput& in, const std::vector<double>& u) {
  std::vector<TPointState> points;
  const TMatrix3 d = ElasticityMatrix(in.Materials[0], TPlaneMode::Strain);
  for (const TElement& e : in.Elements) {
    TTriangle6 t;
    TElementVector ue{};
    for (std::size_t i = 0; i < 6; ++i) {
      const auto n = static_cast<std::size_t>(e.Nodes[i]);
      t.X[i] = in.Nodes[n].X;
      t.Y[i] = in.Nodes[n].Y;
      ue[2 * i] = u[2 * n];
      ue[2 * i + 1] = u[2 * n + 1];
    }
    for (const TPointGeometry& g : IntegrationGeometry(t)) {
      const auto de = PointStrain(g, ue);
      TPointState p;
      p.Stress[0] = d[0] * de[0] + d[1] * de[1] + d[2] * de[2];
      p.Stress[1] = d[3] * de[0] + d[4] * de[1] + d[5] * de[2];
      p.Stress[3] = d[6] * de[0] + d[7] * de[1] + d[8] * de[2];
      p.Stress[2] = 0.3 * (p.Stress[0] + p.Stress[1]);
      points.push_back(p);
    }
  }
  return points;
}

TEST(PlasticResults, ElasticStateGivesTheElasticColumnsAndNoPlasticStrain) {
  const TSolverInput in = TwoTriangles();
  const std::vector<double> u = QuadraticDisplacements(in);
  const std::vector<double> elastic = NodalResults(in, TPlaneMode::Strain, u);
  const std::vector<double> plastic = PlasticNodalResults(in, u, ElasticPoints(in, u));
  ASSERT_EQ(plastic.size(), 9 * in.Nodes.size());
  for (std::size_t n = 0; n < in.Nodes.size(); ++n)
    for (std::size_t c = 0; c < 8; ++c) {
      const double a = elastic[8 * n + c], b = plastic[9 * n + c];
      EXPECT_NEAR(a, b, 1e-12 * (1.0 + std::abs(a))) << "node " << n << " column " << c;
    }
  for (std::size_t n = 0; n < in.Nodes.size(); ++n)
    EXPECT_EQ(plastic[9 * n + 8], 0.0);
}

TEST(PlasticResults, PlasticStrainIsTheNodalMeanOfTriangleMeans) {
  const TSolverInput in = TwoTriangles();
  const std::vector<double> u(2 * in.Nodes.size(), 0.0);
  std::vector<TPointState> points(6);
  // First triangle: points 0.3, 0.0, 0.0 (mean 0.1); second: 0.6 at one.
  points[0].EquivalentPlasticStrain = 0.3;
  points[5].EquivalentPlasticStrain = 0.6;
  const std::vector<double> rows = PlasticNodalResults(in, u, points);
  EXPECT_DOUBLE_EQ(rows[9 * 2 + 8], 0.1);  // only in the first
  EXPECT_DOUBLE_EQ(rows[9 * 6 + 8], 0.2);  // only in the second
  EXPECT_DOUBLE_EQ(rows[9 * 0 + 8], 0.15); // shared corner
  EXPECT_DOUBLE_EQ(rows[9 * 4 + 8], 0.15); // shared mid-side
}

TEST(PlasticResults, StressAndEnergyComeFromTheElasticStrainOnly) {
  // A uniform plastic strain equal to the total strain leaves no elastic
  // strain: no stress and no energy at any node.
  TSolverInput in = TwoTriangles();
  std::vector<double> u;
  for (const TNode& n : in.Nodes) {
    u.push_back(2e-3 * n.X);
    u.push_back(0.0);
  }
  std::vector<TPointState> points(6);
  for (TPointState& p : points) {
    p.Stress = {-5.0, -3.0, -2.0, 1.0};
    p.PlasticStrain = {2e-3, 0.0, 0.0, 0.0};
  }
  const std::vector<double> rows = PlasticNodalResults(in, u, points);
  for (std::size_t n = 0; n < in.Nodes.size(); ++n) {
    EXPECT_NEAR(rows[9 * n + 1], 0.0, 1e-15);
    for (std::size_t c : {0u, 4u, 5u, 6u, 7u})
      EXPECT_NEAR(rows[9 * n + c], 0.0, 1e-12) << "node " << n << " column " << c;
  }
}

} // namespace
} // namespace orvanesolve
