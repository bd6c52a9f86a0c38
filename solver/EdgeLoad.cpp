/*
 * Turns a distributed load on a three-node quadratic edge into consistent nodal forces, adding
 * each Gauss point's shape-weighted traction into the six force entries.
 */
#include "solver/EdgeLoad.h"

#include <cmath>

namespace orvanesolve {

std::array<double, 6> EdgeForces(const TEdgeLoad& load, const std::vector<TNode>& nodes) {
  const TNode& a = nodes[static_cast<std::size_t>(load.A)];
  const TNode& m = nodes[static_cast<std::size_t>(load.M)];
  const TNode& b = nodes[static_cast<std::size_t>(load.B)];
  // Gauss points are 0 and ±sqrt(0.6), with weights summing to 2, the length of the reference
  // interval [-1, 1].
  const double root = std::sqrt(0.6);
  const std::array<double, 3> points{-root, 0.0, root};
  const std::array<double, 3> weights{5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  // The sign of Side flips which way the pressure pushes.
  const double p = static_cast<double>(load.Side) * load.Pressure;
  std::array<double, 6> f{};
  for (int g = 0; g < 3; ++g) {
    const double s = points[g];
    // At s = -1, n is (1, 0, 0), so only a takes load; dn holds dn/ds, so dx and dy are not of
    // unit length.
    const std::array<double, 3> n{0.5 * s * (s - 1.0), 1.0 - s * s, 0.5 * s * (s + 1.0)};
    const std::array<double, 3> dn{s - 0.5, -2.0 * s, s + 0.5};
    const double dx = dn[0] * a.X + dn[1] * m.X + dn[2] * b.X;
    const double dy = dn[0] * a.Y + dn[1] * m.Y + dn[2] * b.Y;
    // (t ds, n_left ds) = ((dx, dy), (-dy, dx)) ds/ds.
    const double tx = p * -dy + load.Shear * dx;
    const double ty = p * dx + load.Shear * dy;
    for (int i = 0; i < 3; ++i) {
      f[2 * i] += weights[g] * n[i] * tx;
      f[2 * i + 1] += weights[g] * n[i] * ty;
    }
  }
  return f;
}

} // namespace orvanesolve
