/*
 * Checks six-node triangles for a bad shape. NaturalDerivatives gives the quadratic shape-function
 * derivatives, and JacobianDeterminant combines them with node coordinates at one natural point.
 * ShapeQuality takes the smallest determinant over the integration points and nodes, scaled by the
 * longest side squared. FirstMisshapenElement applies this to each element in order and stops at
 * the first one below the floor.
 */
#include "TriangleShape.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

struct TNatural {
  double Xi;
  double Eta;
};

// The three integration points come first, then the six nodes in local node order.
constexpr std::array<TNatural, 9> kQualityPoints{{{1.0 / 6.0, 1.0 / 6.0},
                                                  {2.0 / 3.0, 1.0 / 6.0},
                                                  {1.0 / 6.0, 2.0 / 3.0},
                                                  {0.0, 0.0},
                                                  {1.0, 0.0},
                                                  {0.0, 1.0},
                                                  {0.5, 0.0},
                                                  {0.5, 0.5},
                                                  {0.0, 0.5}}};

// Below this a triangle is taken for flat or folded: rounding alone leaves
// a well shaped one far above it.
constexpr double kQualityFloor = 1e-10;

double JacobianDeterminant(const std::array<double, 6>& x, const std::array<double, 6>& y,
                           TNatural p) {
  const TNaturalDerivatives d = NaturalDerivatives(p.Xi, p.Eta);
  double j11 = 0.0, j12 = 0.0, j21 = 0.0, j22 = 0.0;
  for (std::size_t i = 0; i < 6; ++i) {
    j11 += d.DXi[i] * x[i];
    j12 += d.DXi[i] * y[i];
    j21 += d.DEta[i] * x[i];
    j22 += d.DEta[i] * y[i];
  }
  return j11 * j22 - j12 * j21;
}

} // namespace

TNaturalDerivatives NaturalDerivatives(double xi, double eta) {
  const double l1 = 1.0 - xi - eta;
  const double l2 = xi;
  const double l3 = eta;
  // These are the derivatives of N1 = l1(2l1-1), N4 = 4 l1 l2 and so on, by the chain rule with
  // dl1/dxi = dl1/deta = -1.
  return {{-(4.0 * l1 - 1.0), 4.0 * l2 - 1.0, 0.0, 4.0 * (l1 - l2), 4.0 * l3, -4.0 * l3},
          {-(4.0 * l1 - 1.0), 0.0, 4.0 * l3 - 1.0, -4.0 * l2, 4.0 * l2, 4.0 * (l1 - l3)}};
}

double ShapeQuality(const std::array<double, 6>& x, const std::array<double, 6>& y) {
  double longest = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t j = (i + 1) % 3;
    const double dx = x[j] - x[i];
    const double dy = y[j] - y[i];
    longest = std::max(longest, dx * dx + dy * dy);
  }
  // Written as a negated test, so coincident corners and NaN coordinates both give 0.
  if (!(longest > 0.0))
    return 0.0;
  double smallest = INFINITY;
  for (const TNatural p : kQualityPoints)
    smallest = std::min(smallest, JacobianDeterminant(x, y, p));
  // Dividing by a squared length makes the ratio scale free; a straight-sided equilateral triangle
  // of side 1 has a determinant of about 0.866 everywhere, and so a quality of 0.866.
  return smallest / longest;
}

std::optional<TShapeFinding> FirstMisshapenElement(const TSolverMesh& mesh) {
  for (std::size_t e = 0; e < mesh.Elements.size(); ++e) {
    std::array<double, 6> x{};
    std::array<double, 6> y{};
    for (std::size_t i = 0; i < 6; ++i) {
      // Relies on every element node indexing mesh.Nodes, which SolverMeshOf keeps by leaving out
      // any element that would not.
      const TSolverMeshNode& n = mesh.Nodes[static_cast<std::size_t>(mesh.Elements[e].Nodes[i])];
      x[i] = n.X;
      y[i] = n.Y;
    }
    const double q = ShapeQuality(x, y);
    // A quality at or below the floor, NaN included, is a fault: Inverted when clearly negative,
    // Degenerate otherwise.
    if (!(q > kQualityFloor))
      return TShapeFinding{e, q < -kQualityFloor ? TShapeFault::Inverted : TShapeFault::Degenerate};
  }
  return std::nullopt;
}

} // namespace orvane
