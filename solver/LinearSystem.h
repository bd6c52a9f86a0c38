#pragma once
// Solving K u = f on PETSc, on one MPI rank or many, in named stages: the
// system is assembled (Assembly.h), the Krylov solver set up for a direct
// factorization or an iteration, run, and the solution brought to the
// nodes each rank holds.

#include "solver/Elasticity.h"
#include "solver/JobChecks.h"
#include "solver/LocalJob.h"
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

// Needs PETSc initialized; collective. Returns (u, v) per local node of
// `job` (owned and ghosts), held directions at their values exactly;
// `supports` per local degree of freedom. Raises ESolverError when the
// linear algebra fails.
std::vector<double> SolveDisplacements(const TLocalJob& job, TPlaneMode mode,
                                       const TSupports& supports, TSolveMethod method,
                                       TProgress& progress, TSolveReport& report);

} // namespace orvanesolve
