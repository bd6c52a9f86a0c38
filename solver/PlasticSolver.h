#pragma once
// The elasto-plastic solve: weight and edge loads (and prescribed
// displacements) rise together with the load factor L from 0 to 1 in load
// steps; each step is solved by Newton's method with the consistent tangent
// assembled from the tangents of the integration points (three per
// triangle, MohrCoulomb.h for the yielding materials, D for the elastic
// ones). A step that does not converge is halved, an easy one lets the next
// grow; the path ends in collapse when the step falls below 1e-4 of the
// full load. The same solver runs the trials of the strength reduction
// (divided strengths): from rest, or on from a factor that converged
// (Reduce).
//
// Parallel: every rank holds the displacements of its share's nodes (owned
// and ghosts) and evaluates the triangles it owns; PETSc assembles and
// solves.

#include "solver/Assembly.h"
#include "solver/JobChecks.h"
#include "solver/LinearSystem.h"
#include "solver/LocalJob.h"
#include "solver/MohrCoulomb.h"
#include "solver/PetscObjects.h"
#include "solver/Progress.h"
#include "solver/SolverInput.h"
#include "solver/Triangle6.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvanesolve {

// How each Newton system is solved. Direct: a sparse LU of every tangent
// (MUMPS; the ordering and symbolic factorization are kept). Preconditioned:
// GMRES on the tangent, preconditioned by one Cholesky factorization of the
// elastic stiffness made once for the whole run, every trial included.
enum class TTangentSolve { Direct, Preconditioned };

// A load factor as the progress and error lines show it: cut to at most 4
// decimals, in the shortest form.
std::string LoadFactorText(double loadFactor);

struct TPathLimits {
  double FirstStep = 0.1;
  double SmallestStep = 1e-4;
  int MaxIterations = 25;
  // Converged when the residual norm on the free directions is at most this
  // times the norm of the load (L times the external forces on the free
  // directions, or the reactions of the held ones when that is larger).
  double Tolerance = 1e-8;
  // A step that converged in at most this many iterations lets the next
  // grow by GrowFactor.
  int EasyIterations = 4;
  double GrowFactor = 1.5;
  bool Extrapolate = true;
};

struct TPathResult {
  bool Converged = false;  // the full load carried
  double LoadFactor = 0.0; // the last converged one
  // Reduce: the largest strength divisor reached at full load, and the
  // Newton iterations it took to get there.
  double ReachedFactor = 0.0;
  int ReachedIterations = 0;
  int Steps = 0;
  int Iterations = 0;        // Newton iterations, those of failed steps included
  long LinearIterations = 0; // Krylov iterations (Preconditioned)
  double LargestDisplacement = 0.0;
  // Residual norms over the load norm of every Newton iteration of the last
  // converged step, for whoever wants to see the convergence.
  std::vector<double> LastStepResiduals;
};

class TPlasticSolver {
public:
  // `supports` per local direction of `job`; both must outlive the solver.
  TPlasticSolver(const TLocalJob& job, const TSupports& supports, TTangentSolve way,
                 TPathLimits limits = {});
  ~TPlasticSolver();
  TPlasticSolver(const TPlasticSolver&) = delete;
  TPlasticSolver& operator=(const TPlasticSolver&) = delete;

  // The whole load path from rest with every Mohr-Coulomb strength divided
  // by `factor` (cohesion, tan(phi), tan(psi)). `progress` gets a line per
  // converged step when `reportSteps`.
  TPathResult Run(double factor, TProgress& progress, bool reportSteps);

  struct TState;

  // From `from`, a converged state at full load with the strengths divided
  // by `fromFactor`, on to `toFactor` (above it) in strength steps at full
  // load: the trials of the strength reduction after the first that
  // converges, for a fraction of the Newton iterations of a path from
  // rest. Plasticity remembers its path, so the state reached differs from
  // that path's; with psi = phi the collapse agreed on the slopes measured,
  // with psi below phi it depends on the path. Fails when a step would fall
  // below `smallestStep`; the state then kept is that of the largest
  // divisor reached.
  TPathResult Reduce(const TState& from, double fromFactor, double toFactor, double smallestStep,
                     TProgress& progress, bool reportSteps);

  // The last converged state of the last Run or Reduce; its result columns
  // (collective; the rows of the rank's owned nodes), and how many of all
  // integration points have yielded (on every rank).
  TState Keep() const;
  std::vector<double> ResultRows(const TState& state) const;
  std::int64_t YieldedPoints(const TState& state) const;
  std::int64_t Points() const { return 3 * job_.ElementCount; }

private:
  struct TImpl;
  const TLocalJob& job_;
  std::unique_ptr<TImpl> impl_;
};

// A converged state: the displacements of the rank's local nodes and the
// states of the points of the rank's own triangles.
struct TPlasticSolver::TState {
  std::vector<double> U;
  std::vector<TPointState> Points;
};

} // namespace orvanesolve
