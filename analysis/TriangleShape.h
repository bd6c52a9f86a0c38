#pragma once
// The geometry of the isoparametric 6-node triangle: its shape function
// derivatives in natural coordinates and the check that no triangle of a
// mesh is folded, turned over or flat. Local node order: corner 1, corner 2,
// corner 3, mid-side 1-2, mid-side 2-3, mid-side 3-1, at the natural points
// (0,0), (1,0), (0,1), (1/2,0), (1/2,1/2), (0,1/2).

#include "SolverMesh.h"

#include <array>
#include <cstddef>
#include <optional>

namespace orvane {

struct TNaturalDerivatives {
  std::array<double, 6> DXi{};
  std::array<double, 6> DEta{};
};
TNaturalDerivatives NaturalDerivatives(double xi, double eta);

// The smallest Jacobian determinant over the three integration points
// (1/6,1/6), (2/3,1/6), (1/6,2/3) and the six nodes, divided by the square
// of the longest corner-to-corner side: about 1 for a well shaped triangle,
// <= 0 for a folded or inverted one.
double ShapeQuality(const std::array<double, 6>& x, const std::array<double, 6>& y);

enum class TShapeFault {
  None,
  Degenerate, // it has no area
  Inverted,   // its nodes run clockwise or it folds over
};

struct TShapeFinding {
  std::size_t Element = 0; // 0-based
  TShapeFault Fault = TShapeFault::None;
};

// The first element whose quality is not clearly positive.
std::optional<TShapeFinding> FirstMisshapenElement(const TSolverMesh& mesh);

} // namespace orvane
