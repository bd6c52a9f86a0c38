#pragma once
// The isoparametric 6-node triangle. Local node order: corner 1, corner 2,
// corner 3, mid-side 1-2, mid-side 2-3, mid-side 3-1, at the natural points
// (0,0), (1,0), (0,1), (1/2,0), (1/2,1/2), (0,1/2). Degrees of freedom are
// (u, v) per node in that order. The shape function derivatives and the
// check that a triangle is not folded or flat are analysis/TriangleShape's.

#include "solver/Elasticity.h"

#include <array>

namespace orvanesolve {

struct TTriangle6 {
  std::array<double, 6> X{};
  std::array<double, 6> Y{};
};

using TElementMatrix = std::array<double, 144>;
using TElementVector = std::array<double, 12>;
// Strain (ex, ey, gxy) at each of the six nodes.
using TNodalStrains = std::array<std::array<double, 3>, 6>;

// Stiffness by the 3-point rule (1/6,1/6), (2/3,1/6), (1/6,2/3), weights 1/6.
void ElementStiffness(const TTriangle6& t, const TMatrix3& d, TElementMatrix& k);

// Consistent nodal forces of the body force (0, -unitWeight) per unit area,
// by the same rule.
void BodyForce(const TTriangle6& t, double unitWeight, TElementVector& f);

// The triangle's strain field at its own nodes (linear in the triangle on
// straight sides, exact at the nodes).
void NodalStrains(const TTriangle6& t, const TElementVector& u, TNodalStrains& strains);

} // namespace orvanesolve
