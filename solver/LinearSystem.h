#pragma once
// The stiffness system K u = f on PETSc, on one MPI rank or many. Every rank
// holds the whole (read) job; rank r assembles the triangles whose first
// corner it owns, rows are owned by contiguous ranges of nodes, and the
// solution comes back whole to rank 0.
//
// Held directions stay in the system, so the matrix keeps its 2 x 2 node
// blocks: each triangle moves the known part of its held columns to the
// right-hand side and keeps only its own diagonal term in a held row and
// column. The assembled row then reads K_jj u_j = K_jj g_j: the matrix stays
// symmetric positive definite, scaled like its neighbours.

#include "solver/Elasticity.h"
#include "solver/JobChecks.h"
#include "solver/Progress.h"
#include "solver/SolverInput.h"

#include <string>
#include <vector>

namespace orvanesolve {

enum class TSolveMethod { Auto, Direct, Iterative };

// Up to this many unknowns Auto takes the direct factorization (see
// docs/SOLVER.md for the measurement behind it).
inline constexpr long kDirectLimit = 50'000;

struct TSolveReport {
  std::string Method; // "direct" or "iterative"
  int Iterations = 0;
};

// Needs PETSc initialized. Returns (u, v) per node on rank 0, nothing on
// the others. Raises ESolverError when the linear algebra fails.
std::vector<double> SolveDisplacements(const TSolverInput& in, TPlaneMode mode,
                                       const TSupports& supports, TSolveMethod method,
                                       TProgress& progress, TSolveReport& report);

} // namespace orvanesolve
