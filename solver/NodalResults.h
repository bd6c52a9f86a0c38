#pragma once
// The eight result columns per node: p, Energy, u, v, sx, sy, txy, sz. Each
// value at a node is the mean, over the triangles that share the node, of
// that triangle's own field at the node.

#include "solver/Elasticity.h"
#include "solver/SolverInput.h"

#include <vector>

namespace orvanesolve {

inline constexpr int kResultColumns = 8;

// `u`: (u, v) per node. Returns node-major rows of kResultColumns values.
std::vector<double> NodalResults(const TSolverInput& in, TPlaneMode mode,
                                 const std::vector<double>& u);

} // namespace orvanesolve
