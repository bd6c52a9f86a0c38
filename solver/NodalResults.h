#pragma once
// The eight result columns per node: p, Energy, u, v, sx, sy, txy, sz. Each
// value at a node is the mean, over the triangles that share the node, of
// that triangle's own field at the node.

#include "solver/Elasticity.h"
#include "solver/LocalJob.h"
#include "solver/SolverInput.h"

#include <vector>

namespace orvanesolve {

inline constexpr int kResultColumns = 8;

// The rows of the owned nodes of `job`, in row order; `u`: (u, v) per local
// node. The sums run over the triangles in the element file's order, so
// every row is the one-rank row bit for bit.
std::vector<double> NodalResults(const TLocalJob& job, TPlaneMode mode,
                                 const std::vector<double>& u);

// The same for the whole job: `u` per node; node-major rows of
// kResultColumns values.
std::vector<double> NodalResults(const TSolverInput& in, TPlaneMode mode,
                                 const std::vector<double>& u);

} // namespace orvanesolve
