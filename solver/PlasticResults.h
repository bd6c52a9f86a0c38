#pragma once
// The nine result columns of an elasto-plastic job per node: the eight of
// the elastic solve (p, Energy, u, v, sx, sy, txy, sz) and the equivalent
// plastic strain. The plastic strain lives at the integration points; each
// triangle extends it linearly to its six nodes, and the stress at a node is
// that of the elastic strain there (the displacements' strain less the
// plastic strain), so an elastic state gives the elastic solve's values on
// any triangle, and a plastic one the returned stresses at the points.
// Each node takes the mean over the triangles that share it. Energy is
// the elastic strain energy density (1/2) s : (e - ep). The plastic strain
// of a triangle is the mean of its three points, so no extension makes it
// negative; a node takes the mean over its triangles.

#include "solver/MohrCoulomb.h"
#include "solver/SolverInput.h"

#include <vector>

namespace orvanesolve {

inline constexpr int kPlasticResultColumns = 9;

// `u`: (u, v) per node; `points`: three states per element, in element
// order. Returns node-major rows of kPlasticResultColumns values.
std::vector<double> PlasticNodalResults(const TSolverInput& in, const std::vector<double>& u,
                                        const std::vector<TPointState>& points);

} // namespace orvanesolve
