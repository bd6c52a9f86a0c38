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

#include "solver/LocalJob.h"
#include "solver/MohrCoulomb.h"
#include "solver/SolverInput.h"

#include <vector>

namespace orvanesolve {

inline constexpr int kPlasticResultColumns = 9;

// The rows of the owned nodes of `job`, in row order. `u`: (u, v) per local
// node; `points`: three states per triangle, the owned triangles first,
// then the halo (ForEachTouchingTriangle's index).
std::vector<double> PlasticNodalResults(const TLocalJob& job, const std::vector<double>& u,
                                        const std::vector<TPointState>& points);

// The same for the whole job: `u` per node, `points` in element order;
// node-major rows of kPlasticResultColumns values.
std::vector<double> PlasticNodalResults(const TSolverInput& in, const std::vector<double>& u,
                                        const std::vector<TPointState>& points);

} // namespace orvanesolve
