#pragma once
// Held directions stay in the system, so the matrix keeps its 2 x 2 node
// blocks: each triangle moves the known part of its held columns to the
// right-hand side and keeps only its own diagonal term in a held row and
// column. The assembled row then reads K_jj u_j = K_jj g_j: the matrix stays
// symmetric positive definite, scaled like its neighbours.

#include "solver/JobChecks.h"
#include "solver/Triangle6.h"

#include <array>
#include <cstdint>

namespace orvanesolve {

// `nodes` are the element's 0-based node numbers; its directions are u and
// v of each node in turn, as in `k` and `load`, which change in place.
void HoldElementDirections(const std::array<std::int32_t, 6>& nodes, const TSupports& supports,
                           TElementMatrix& k, TElementVector& load);

} // namespace orvanesolve
