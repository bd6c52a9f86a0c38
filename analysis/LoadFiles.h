#pragma once
// The material file and the traction file of the solver input. Both are
// small next to the mesh, so each is gathered whole and then written.
//
// data.mt0: one line per material, the .mtl line form. When some material
// is Mohr-Coulomb every line goes on with " Model Cohesion FrictionAngle
// DilatancyAngle", Model an integer and the reals in the same fields.
// data.tr0: "E D", then E edge-load lines "a m b k Pressure Shear" and D
// prescribed-node lines "n XDeformation YDeformation". Node numbers are the
// compact numbers of the node file; reals are 23-character fields.

#include "model/Model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// One sub-element edge along a traction entry: ends a and b in the order of
// the entry's path, mid-side node mid, and the side k (1 left of a->b, -1
// right) towards which a positive Pressure acts.
struct TEdgeLoad {
  std::int32_t a = 0;
  std::int32_t mid = 0;
  std::int32_t b = 0;
  std::int32_t k = 0;
  double Pressure = 0.0;
  double Shear = 0.0;
};

struct TPrescribedNode {
  std::int32_t Node = 0; // compact number
  double XDeformation = 0.0;
  double YDeformation = 0.0;
};

// Every traction entry in list order, its edges in path order; an edge with
// no existing element beside it is left out.
std::vector<TEdgeLoad> EdgeLoads(const TModel& m);

// Nodes of the node file that a kinematic entry holds, ascending; where two
// entries share a node the later one's values hold.
std::vector<TPrescribedNode> PrescribedNodes(const TModel& m);

std::string MaterialFileText(const TModel& m);
std::string TractionFileText(const TModel& m);

} // namespace orvane
