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

// The shape function derivatives along x and y at one integration point, and
// its weight (1/6 times the Jacobian determinant): B's rows are
// (Dx_i, 0), (0, Dy_i), (Dy_i, Dx_i) for node i.
struct TPointGeometry {
  std::array<double, 6> Dx{};
  std::array<double, 6> Dy{};
  double Weight = 0.0;
};
using TTriangleGeometry = std::array<TPointGeometry, 3>;

// The three points of the rule below, in its order.
TTriangleGeometry IntegrationGeometry(const TTriangle6& t);

// Strain (ex, ey, gxy) of the element displacements at one point.
std::array<double, 3> PointStrain(const TPointGeometry& g, const TElementVector& u);

// Adds w B^T c B, for a 3x3 (not necessarily symmetric) c, to k.
void AddPointStiffness(const TPointGeometry& g, const TMatrix3& c, TElementMatrix& k);

// Adds w B^T s, for the in-plane stress (sx, sy, txy), to f.
void AddPointForce(const TPointGeometry& g, const std::array<double, 3>& s, TElementVector& f);

// A field given at the three integration points, extended linearly to the
// six nodes (exact for a field linear in the natural coordinates).
std::array<double, 6> PointsToNodes(const std::array<double, 3>& atPoints);

// Stiffness by the 3-point rule (1/6,1/6), (2/3,1/6), (1/6,2/3), weights 1/6.
void ElementStiffness(const TTriangle6& t, const TMatrix3& d, TElementMatrix& k);

// Consistent nodal forces of the body force (0, -unitWeight) per unit area,
// by the same rule.
void BodyForce(const TTriangle6& t, double unitWeight, TElementVector& f);

// The triangle's strain field at its own nodes (linear in the triangle on
// straight sides, exact at the nodes).
void NodalStrains(const TTriangle6& t, const TElementVector& u, TNodalStrains& strains);

} // namespace orvanesolve
