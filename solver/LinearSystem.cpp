#include "solver/LinearSystem.h"

#include "solver/Assembly.h"
#include "solver/PetscObjects.h"
#include "solver/Preconditioner.h"
#include "solver/RankExchange.h"
#include "solver/SolverError.h"

#include <algorithm>
#include <cmath>

namespace orvanesolve {
namespace {

struct TMonitor {
  TProgress* Progress = nullptr;
  double First = 0.0;
  // On the unpreconditioned residual. On the square of SubDivision 300
  // loaded over half its top, the displacements at 1e-10 differ from those
  // at 1e-13 by 1e-13 of their largest value (stresses 7e-12), against 1e-4
  // (stresses 7e-2) between that mesh and one twice as fine. Looser would
  // still be far below that, but a nearly incompressible material then
  // strays from the factorization's answer by more than 1e-8 (4e-7 at 1e-8,
  // 4e-8 at 1e-9). Each decade costs about three iterations.
  double Tolerance = 1e-10;
};

PetscErrorCode Monitor(KSP, PetscInt iteration, PetscReal norm, void* context) {
  auto* m = static_cast<TMonitor*>(context);
  if (iteration == 0 || m->First <= 0.0) {
    m->First = norm;
    m->Progress->Percent("iterating", 0);
    return 0;
  }
  if (norm <= 0.0) {
    m->Progress->Percent("iterating", 100);
    return 0;
  }
  const double done = std::log(norm / m->First) / std::log(m->Tolerance);
  m->Progress->Percent("iterating",
                       static_cast<int>(std::floor(100.0 * std::clamp(done, 0.0, 1.0))), 5);
  return 0;
}

// The Krylov solver and what it refers to while it runs.
struct TKrylov {
  TKsp Ksp;
  TMonitor Watch;
  TVec Coordinates;
  TNullSpace Rigid;
};

bool TakesDirect(TSolveMethod method, PetscInt nodes) {
  return method == TSolveMethod::Direct ||
         (method == TSolveMethod::Auto && 2 * static_cast<long>(nodes) <= kDirectLimit);
}

// On several ranks the matrix is gathered and factorized on one: MUMPS
// spread over ranks adds the pieces of its fronts in the order the messages
// arrive, so two runs of one job on two ranks gave different last bits
// (docs/SOLVER.md). On one rank the result is the one-rank result bit for
// bit, every time. `-pc_type cholesky` spreads the factorization again.
void SetUpDirect(KSP ksp, PC pc) {
  ORVANE_PETSC(KSPSetType(ksp, KSPPREONLY));
  if (Ranks() > 1) {
    ORVANE_PETSC(PCSetType(pc, PCTELESCOPE));
    ORVANE_PETSC(PCTelescopeSetReductionFactor(pc, Ranks()));
    return;
  }
  ORVANE_PETSC(PCSetType(pc, PCCHOLESKY));
  ORVANE_PETSC(PCFactorSetMatSolverType(pc, MATSOLVERMUMPS));
}

// The gathered matrix has lost its positive-definite flag, without which
// MUMPS takes its symmetric indefinite way and scales: other bits than on
// one rank. The one rank's solver is set up again on the flagged matrix
// (its own options, -telescope_..., still apply).
void FactorLikeOneRank(KSP ksp) {
  PC pc = nullptr;
  ORVANE_PETSC(KSPGetPC(ksp, &pc));
  PetscBool telescope = PETSC_FALSE;
  ORVANE_PETSC(PetscObjectTypeCompare(reinterpret_cast<PetscObject>(pc), PCTELESCOPE, &telescope));
  if (!telescope)
    return;
  KSP one = nullptr;
  ORVANE_PETSC(PCTelescopeGetKSP(pc, &one));
  if (one == nullptr)
    return;
  Mat k = nullptr;
  ORVANE_PETSC(KSPGetOperators(one, &k, nullptr));
  ORVANE_PETSC(MatSetOption(k, MAT_SYMMETRIC, PETSC_TRUE));
  ORVANE_PETSC(MatSetOption(k, MAT_SPD, PETSC_TRUE));
  PC onePc = nullptr;
  ORVANE_PETSC(KSPGetPC(one, &onePc));
  ORVANE_PETSC(KSPSetType(one, KSPPREONLY));
  ORVANE_PETSC(PCSetType(onePc, PCCHOLESKY));
  ORVANE_PETSC(PCFactorSetMatSolverType(onePc, MATSOLVERMUMPS));
  ORVANE_PETSC(KSPSetFromOptions(one));
}

void SetUpIterative(const TLocalJob& job, TStiffnessSystem& system, TKrylov& krylov, PC pc) {
  // The rigid-body modes guide GAMG's coarse spaces; without them it
  // stalls on bending.
  const TOwnership& own = system.Own;
  ORVANE_PETSC(VecDuplicate(system.U.Object, &krylov.Coordinates.Object));
  ORVANE_PETSC(VecSetBlockSize(krylov.Coordinates.Object, 2));
  PetscScalar* c = nullptr;
  ORVANE_PETSC(VecGetArray(krylov.Coordinates.Object, &c));
  for (PetscInt i = 0; i < own.Count(); ++i) {
    c[2 * i] = job.Nodes[static_cast<std::size_t>(i)].X;
    c[2 * i + 1] = job.Nodes[static_cast<std::size_t>(i)].Y;
  }
  ORVANE_PETSC(VecRestoreArray(krylov.Coordinates.Object, &c));
  ORVANE_PETSC(MatNullSpaceCreateRigidBody(krylov.Coordinates.Object, &krylov.Rigid.Object));
  ORVANE_PETSC(MatSetNearNullSpace(system.K.Object, krylov.Rigid.Object));
  KSP ksp = krylov.Ksp.Object;
  ORVANE_PETSC(KSPSetType(ksp, KSPCG));
  StartTwoLevel(pc);
  // Spread over ranks, PETSc's default Galerkin product held as much memory
  // on each of two ranks as on one (911 MB on one rank, 759 MB on each of
  // two at 1.3 million unknowns); the all-at-once product holds 530 MB, for
  // a slower set-up (docs/SOLVER.md). One rank has no such product.
  PetscBool chosen = PETSC_FALSE;
  ORVANE_PETSC(PetscOptionsHasName(nullptr, nullptr, "-matptap_via", &chosen));
  if (Ranks() > 1 && !chosen)
    ORVANE_PETSC(PetscOptionsSetValue(nullptr, "-matptap_via", "allatonce"));
  ORVANE_PETSC(KSPSetNormType(ksp, KSP_NORM_UNPRECONDITIONED));
  ORVANE_PETSC(KSPSetTolerances(ksp, krylov.Watch.Tolerance, 1e-300, PETSC_DEFAULT, 100000));
  ORVANE_PETSC(KSPMonitorSet(ksp, Monitor, &krylov.Watch, nullptr));
}

// The options database has the last word (-ksp_type, -pc_type, ...).
void SetUpSolver(const TLocalJob& job, TStiffnessSystem& system, bool direct, TKrylov& krylov) {
  ORVANE_PETSC(KSPCreate(PETSC_COMM_WORLD, &krylov.Ksp.Object));
  ORVANE_PETSC(KSPSetOperators(krylov.Ksp.Object, system.K.Object, system.K.Object));
  PC pc = nullptr;
  ORVANE_PETSC(KSPGetPC(krylov.Ksp.Object, &pc));
  if (direct)
    SetUpDirect(krylov.Ksp.Object, pc);
  else
    SetUpIterative(job, system, krylov, pc);
  ORVANE_PETSC(KSPSetFromOptions(krylov.Ksp.Object));
}

void Solve(TStiffnessSystem& system, bool direct, TKrylov& krylov, TProgress& progress,
           TSolveReport& report) {
  KSP ksp = krylov.Ksp.Object;
  ORVANE_PETSC(KSPSetUp(ksp));
  if (direct)
    FactorLikeOneRank(ksp);
  progress.Stage(direct ? "solving" : "iterating");
  ORVANE_PETSC(KSPSolve(ksp, system.F.Object, system.U.Object));
  KSPConvergedReason reason = KSP_CONVERGED_ITERATING;
  ORVANE_PETSC(KSPGetConvergedReason(ksp, &reason));
  PetscInt iterations = 0;
  ORVANE_PETSC(KSPGetIterationNumber(ksp, &iterations));
  report.Iterations = static_cast<int>(iterations);
  if (reason < 0)
    throw ESolverError(
        std::string("The linear solver did not converge (") + KSPConvergedReasons[reason] +
        "): the structure may be held too weakly or a material may be nearly incompressible.");
}

// (u, v) of every local node of `job`, owned or ghost.
std::vector<double> LocalDisplacements(const TLocalJob& job, const TStiffnessSystem& system,
                                       const TSupports& supports) {
  TVec here;
  TScatter scatter;
  Vec u = system.U.Object;
  ScatterToLocal(job, u, here, scatter);
  ORVANE_PETSC(VecScatterBegin(scatter.Object, u, here.Object, INSERT_VALUES, SCATTER_FORWARD));
  ORVANE_PETSC(VecScatterEnd(scatter.Object, u, here.Object, INSERT_VALUES, SCATTER_FORWARD));
  const PetscScalar* values = nullptr;
  ORVANE_PETSC(VecGetArrayRead(here.Object, &values));
  std::vector<double> out(values, values + 2 * job.Nodes.size());
  ORVANE_PETSC(VecRestoreArrayRead(here.Object, &values));
  // Held directions keep their values exactly, whatever the solver's
  // rounding left in them.
  for (std::size_t i = 0; i < out.size(); ++i)
    if (supports.Held[i])
      out[i] = supports.Value[i];
  return out;
}

// The system with its rows in the file's order of nodes, and the scatter
// from the partition's order to it. On several ranks the factorization is
// given this one: it is then the one-rank matrix entry for entry (every row
// is summed over its triangles in the file's order), so the displacements
// are the one-rank bits whatever the split.
struct TFileOrder {
  TStiffnessSystem System;
  TScatter FromRows;
};

void PutInFileOrder(const TLocalJob& job, TStiffnessSystem& system, TFileOrder& file) {
  // In blocks of a node's two directions: the factorization takes its
  // ordering from the block size, and a matrix without it is ordered
  // otherwise.
  const std::vector<PetscInt> blocks(job.HomeRow.begin(), job.HomeRow.end());
  TIs order;
  ORVANE_PETSC(ISCreateBlock(PETSC_COMM_WORLD, 2, static_cast<PetscInt>(blocks.size()),
                             blocks.data(), PETSC_COPY_VALUES, &order.Object));
  TStiffnessSystem& s = file.System;
  s.Nodes = system.Nodes;
  ORVANE_PETSC(MatCreateSubMatrix(system.K.Object, order.Object, order.Object, MAT_INITIAL_MATRIX,
                                  &s.K.Object));
  ORVANE_PETSC(MatSetOption(s.K.Object, MAT_SYMMETRIC, PETSC_TRUE));
  ORVANE_PETSC(MatSetOption(s.K.Object, MAT_SPD, PETSC_TRUE));
  ORVANE_PETSC(MatCreateVecs(s.K.Object, &s.U.Object, &s.F.Object));
  ORVANE_PETSC(
      VecScatterCreate(system.F.Object, order.Object, s.F.Object, nullptr, &file.FromRows.Object));
  ORVANE_PETSC(VecScatterBegin(file.FromRows.Object, system.F.Object, s.F.Object, INSERT_VALUES,
                               SCATTER_FORWARD));
  ORVANE_PETSC(VecScatterEnd(file.FromRows.Object, system.F.Object, s.F.Object, INSERT_VALUES,
                             SCATTER_FORWARD));
}

void TakeFromFileOrder(TFileOrder& file, TStiffnessSystem& system) {
  ORVANE_PETSC(VecScatterBegin(file.FromRows.Object, file.System.U.Object, system.U.Object,
                               INSERT_VALUES, SCATTER_REVERSE));
  ORVANE_PETSC(VecScatterEnd(file.FromRows.Object, file.System.U.Object, system.U.Object,
                             INSERT_VALUES, SCATTER_REVERSE));
}

} // namespace

std::vector<double> SolveDisplacements(const TLocalJob& job, TPlaneMode mode,
                                       const TSupports& supports, TSolveMethod method,
                                       TProgress& progress, TSolveReport& report) {
  progress.Percent("assembling", 0);
  TStiffnessSystem system;
  CreateSystem(job, system);
  AssembleTriangles(job, mode, supports, system, progress);
  AddEdgeLoads(job, supports, system);
  FinishAssembly(system);
  progress.Percent("assembling", 100);

  const bool direct = TakesDirect(method, system.Nodes);
  report.Method = direct ? "direct" : "iterative";
  TFileOrder file;
  const bool inFileOrder = direct && Ranks() > 1;
  if (inFileOrder) {
    PutInFileOrder(job, system, file);
    ORVANE_PETSC(MatDestroy(&system.K.Object));
  }
  TStiffnessSystem& solved = inFileOrder ? file.System : system;
  TKrylov krylov;
  krylov.Watch.Progress = &progress;
  SetUpSolver(job, solved, direct, krylov);
  progress.Stage(direct ? "ordering and factorizing" : "preparing the preconditioner");
  if (!direct) {
    PC pc = nullptr;
    ORVANE_PETSC(KSPGetPC(krylov.Ksp.Object, &pc));
    FinishTwoLevel(pc, system.K.Object, NodeLevelsOf(job));
  }
  Solve(solved, direct, krylov, progress, report);
  if (inFileOrder)
    TakeFromFileOrder(file, system);
  return LocalDisplacements(job, system, supports);
}

} // namespace orvanesolve
