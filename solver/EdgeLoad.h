#pragma once
// Consistent nodal forces of a distributed load on one quadratic edge a-m-b.
// The traction per unit length is Side * Pressure * n_left + Shear * t, with
// t the unit tangent in the direction a->b and n_left t turned +90 degrees.
// Along the edge x(s) = sum N_i(s) x_i, the product traction * ds is a cubic
// in s, so the 3-point Gauss rule integrates it exactly, curved edge or not.

#include "solver/SolverInput.h"

#include <array>

namespace orvanesolve {

// Forces (fx, fy) at a, m and b, in that order.
std::array<double, 6> EdgeForces(const TEdgeLoad& load, const std::vector<TNode>& nodes);

} // namespace orvanesolve
