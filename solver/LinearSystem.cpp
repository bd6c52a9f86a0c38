#include "solver/LinearSystem.h"

#include "solver/EdgeLoad.h"
#include "solver/SolverError.h"
#include "solver/Triangle6.h"

#include <petscksp.h>

#include <algorithm>
#include <cmath>

namespace orvanesolve {
namespace {

[[noreturn]] void ThrowPetsc(PetscErrorCode code, const char* what) {
  const char* text = nullptr;
  PetscErrorMessage(code, &text, nullptr);
  throw ESolverError(std::string("The linear algebra failed in ") + what + ": " +
                     (text != nullptr ? text : "unknown error"));
}

#define ORVANE_PETSC(call)                                                                         \
  do {                                                                                             \
    const PetscErrorCode code_ = (call);                                                           \
    if (code_ != 0)                                                                                \
      ThrowPetsc(code_, #call);                                                                    \
  } while (false)

// PETSc objects released on every way out, exceptions included.
template <typename T, PetscErrorCode (*Destroy)(T*)> struct TOwned {
  T Object = nullptr;
  TOwned() = default;
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;
  ~TOwned() {
    if (Object != nullptr)
      Destroy(&Object);
  }
};
using TMat = TOwned<Mat, MatDestroy>;
using TVec = TOwned<Vec, VecDestroy>;
using TKsp = TOwned<KSP, KSPDestroy>;
using TNullSpace = TOwned<MatNullSpace, MatNullSpaceDestroy>;
using TScatter = TOwned<VecScatter, VecScatterDestroy>;

struct TMonitor {
  TProgress* Progress = nullptr;
  double First = 0.0;
  double Tolerance = 1e-11;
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

struct TOwnership {
  PetscInt First = 0; // first owned node
  PetscInt End = 0;   // one past the last owned node
  bool Owns(std::int32_t n) const { return n >= First && n < End; }
};

TOwnership SplitNodes(PetscInt nodes) {
  PetscInt local = PETSC_DECIDE;
  PetscInt global = nodes;
  ORVANE_PETSC(PetscSplitOwnership(PETSC_COMM_WORLD, &local, &global));
  PetscInt end = 0;
  ORVANE_PETSC(MPI_Scan(&local, &end, 1, MPIU_INT, MPI_SUM, PETSC_COMM_WORLD) == MPI_SUCCESS
                   ? 0
                   : PETSC_ERR_MPI);
  return {end - local, end};
}

// Node blocks per owned block row, inside and outside the owned range.
void BlockCounts(const TSolverInput& in, const TOwnership& own, std::vector<PetscInt>& inside,
                 std::vector<PetscInt>& outside) {
  const auto local = static_cast<std::size_t>(own.End - own.First);
  std::vector<std::int64_t> start(local + 1, 0);
  for (const TElement& e : in.Elements)
    for (std::int32_t n : e.Nodes)
      if (own.Owns(n))
        ++start[static_cast<std::size_t>(n - own.First) + 1];
  for (std::size_t i = 0; i < local; ++i)
    start[i + 1] += start[i];
  std::vector<std::int32_t> elementsOf(static_cast<std::size_t>(start[local]));
  std::vector<std::int64_t> fill(start.begin(), start.end() - 1);
  for (std::size_t e = 0; e < in.Elements.size(); ++e)
    for (std::int32_t n : in.Elements[e].Nodes)
      if (own.Owns(n))
        elementsOf[static_cast<std::size_t>(fill[static_cast<std::size_t>(n - own.First)]++)] =
            static_cast<std::int32_t>(e);
  inside.assign(local, 0);
  outside.assign(local, 0);
  std::vector<std::int32_t> around;
  for (std::size_t i = 0; i < local; ++i) {
    around.clear();
    around.push_back(static_cast<std::int32_t>(own.First + static_cast<PetscInt>(i)));
    for (std::int64_t k = start[i]; k < start[i + 1]; ++k)
      for (std::int32_t n :
           in.Elements[static_cast<std::size_t>(elementsOf[static_cast<std::size_t>(k)])].Nodes)
        around.push_back(n);
    std::sort(around.begin(), around.end());
    around.erase(std::unique(around.begin(), around.end()), around.end());
    for (std::int32_t n : around)
      ++(own.Owns(n) ? inside[i] : outside[i]);
  }
}

} // namespace

std::vector<double> SolveDisplacements(const TSolverInput& in, TPlaneMode mode,
                                       const TSupports& supports, TSolveMethod method,
                                       TProgress& progress, TSolveReport& report) {
  const auto nodes = static_cast<PetscInt>(in.Nodes.size());
  PetscMPIInt rank = 0;
  ORVANE_PETSC(MPI_Comm_rank(PETSC_COMM_WORLD, &rank) == MPI_SUCCESS ? 0 : PETSC_ERR_MPI);
  const TOwnership own = SplitNodes(nodes);
  const PetscInt local = own.End - own.First;

  progress.Percent("assembling", 0);
  std::vector<PetscInt> inside, outside;
  BlockCounts(in, own, inside, outside);
  TMat a;
  ORVANE_PETSC(MatCreate(PETSC_COMM_WORLD, &a.Object));
  ORVANE_PETSC(MatSetSizes(a.Object, 2 * local, 2 * local, 2 * nodes, 2 * nodes));
  ORVANE_PETSC(MatSetBlockSize(a.Object, 2));
  ORVANE_PETSC(MatSetType(a.Object, MATAIJ));
  ORVANE_PETSC(
      MatXAIJSetPreallocation(a.Object, 2, inside.data(), outside.data(), nullptr, nullptr));
  ORVANE_PETSC(MatSetOption(a.Object, MAT_NEW_NONZERO_ALLOCATION_ERR, PETSC_TRUE));
  TVec f, u;
  ORVANE_PETSC(MatCreateVecs(a.Object, &u.Object, &f.Object));
  ORVANE_PETSC(VecSet(f.Object, 0.0));

  std::vector<std::int32_t> shares(static_cast<std::size_t>(local), 0);
  const std::size_t ne = in.Elements.size();
  TElementMatrix k{};
  TElementVector load{};
  std::vector<TMatrix3> d(in.Materials.size());
  for (std::size_t m = 0; m < d.size(); ++m)
    d[m] = ElasticityMatrix(in.Materials[m], mode);
  for (std::size_t e = 0; e < ne; ++e) {
    if (rank == 0 && (e & 0xFFFF) == 0)
      progress.Percent("assembling",
                       static_cast<int>(100.0 * static_cast<double>(e) / static_cast<double>(ne)));
    const TElement& el = in.Elements[e];
    for (std::int32_t n : el.Nodes)
      if (own.Owns(n))
        ++shares[static_cast<std::size_t>(n - own.First)];
    if (!own.Owns(el.Nodes[0]))
      continue;
    TTriangle6 t;
    std::array<PetscInt, 6> blocks{};
    std::array<PetscInt, 12> dofs{};
    for (int i = 0; i < 6; ++i) {
      const TNode& node = in.Nodes[static_cast<std::size_t>(el.Nodes[i])];
      t.X[i] = node.X;
      t.Y[i] = node.Y;
      blocks[i] = el.Nodes[i];
      dofs[2 * i] = 2 * static_cast<PetscInt>(el.Nodes[i]);
      dofs[2 * i + 1] = dofs[2 * i] + 1;
    }
    const TMaterial& material = in.Materials[static_cast<std::size_t>(el.Material - 1)];
    ElementStiffness(t, d[static_cast<std::size_t>(el.Material - 1)], k);
    BodyForce(t, material.UnitWeight, load);
    for (int j = 0; j < 12; ++j) {
      const auto dof = static_cast<std::size_t>(dofs[j]);
      if (!supports.Held[dof])
        continue;
      const double g = supports.Value[dof];
      for (int i = 0; i < 12; ++i)
        if (!supports.Held[static_cast<std::size_t>(dofs[i])])
          load[i] -= k[12 * i + j] * g;
    }
    for (int j = 0; j < 12; ++j) {
      const auto dof = static_cast<std::size_t>(dofs[j]);
      if (!supports.Held[dof])
        continue;
      const double diagonal = k[12 * j + j];
      for (int i = 0; i < 12; ++i) {
        k[12 * i + j] = 0.0;
        k[12 * j + i] = 0.0;
      }
      k[12 * j + j] = diagonal;
      load[j] = diagonal * supports.Value[dof];
    }
    ORVANE_PETSC(
        MatSetValuesBlocked(a.Object, 6, blocks.data(), 6, blocks.data(), k.data(), ADD_VALUES));
    ORVANE_PETSC(VecSetValues(f.Object, 12, dofs.data(), load.data(), ADD_VALUES));
  }
  // A node that no triangle uses has no stiffness: it keeps its held value
  // or stays at rest.
  for (PetscInt i = 0; i < local; ++i) {
    if (shares[static_cast<std::size_t>(i)] > 0)
      continue;
    const PetscInt block = own.First + i;
    const std::array<PetscScalar, 4> unit{1.0, 0.0, 0.0, 1.0};
    ORVANE_PETSC(MatSetValuesBlocked(a.Object, 1, &block, 1, &block, unit.data(), ADD_VALUES));
    const std::array<PetscInt, 2> dofs{2 * block, 2 * block + 1};
    const std::array<PetscScalar, 2> values{supports.Value[static_cast<std::size_t>(dofs[0])],
                                            supports.Value[static_cast<std::size_t>(dofs[1])]};
    ORVANE_PETSC(VecSetValues(f.Object, 2, dofs.data(), values.data(), ADD_VALUES));
  }
  if (rank == 0)
    for (const TEdgeLoad& edge : in.Traction.EdgeLoads) {
      const std::array<double, 6> forces = EdgeForces(edge, in.Nodes);
      const std::array<std::int32_t, 3> at{edge.A, edge.M, edge.B};
      for (int i = 0; i < 6; ++i) {
        const PetscInt dof = 2 * static_cast<PetscInt>(at[static_cast<std::size_t>(i / 2)]) + i % 2;
        if (supports.Held[static_cast<std::size_t>(dof)])
          continue;
        ORVANE_PETSC(VecSetValue(f.Object, dof, forces[static_cast<std::size_t>(i)], ADD_VALUES));
      }
    }
  ORVANE_PETSC(MatAssemblyBegin(a.Object, MAT_FINAL_ASSEMBLY));
  ORVANE_PETSC(MatAssemblyEnd(a.Object, MAT_FINAL_ASSEMBLY));
  ORVANE_PETSC(VecAssemblyBegin(f.Object));
  ORVANE_PETSC(VecAssemblyEnd(f.Object));
  ORVANE_PETSC(MatSetOption(a.Object, MAT_SYMMETRIC, PETSC_TRUE));
  ORVANE_PETSC(MatSetOption(a.Object, MAT_SPD, PETSC_TRUE));
  progress.Percent("assembling", 100);

  const bool direct =
      method == TSolveMethod::Direct ||
      (method == TSolveMethod::Auto && 2 * static_cast<long>(nodes) <= kDirectLimit);
  report.Method = direct ? "direct" : "iterative";
  TKsp ksp;
  ORVANE_PETSC(KSPCreate(PETSC_COMM_WORLD, &ksp.Object));
  ORVANE_PETSC(KSPSetOperators(ksp.Object, a.Object, a.Object));
  PC pc = nullptr;
  ORVANE_PETSC(KSPGetPC(ksp.Object, &pc));
  TMonitor monitor;
  monitor.Progress = &progress;
  TVec coordinates;
  TNullSpace rigid;
  if (direct) {
    ORVANE_PETSC(KSPSetType(ksp.Object, KSPPREONLY));
    ORVANE_PETSC(PCSetType(pc, PCCHOLESKY));
    ORVANE_PETSC(PCFactorSetMatSolverType(pc, MATSOLVERMUMPS));
  } else {
    // The rigid-body modes guide GAMG's coarse spaces; without them it
    // stalls on bending.
    ORVANE_PETSC(VecDuplicate(u.Object, &coordinates.Object));
    ORVANE_PETSC(VecSetBlockSize(coordinates.Object, 2));
    PetscScalar* c = nullptr;
    ORVANE_PETSC(VecGetArray(coordinates.Object, &c));
    for (PetscInt i = 0; i < local; ++i) {
      c[2 * i] = in.Nodes[static_cast<std::size_t>(own.First + i)].X;
      c[2 * i + 1] = in.Nodes[static_cast<std::size_t>(own.First + i)].Y;
    }
    ORVANE_PETSC(VecRestoreArray(coordinates.Object, &c));
    ORVANE_PETSC(MatNullSpaceCreateRigidBody(coordinates.Object, &rigid.Object));
    ORVANE_PETSC(MatSetNearNullSpace(a.Object, rigid.Object));
    ORVANE_PETSC(KSPSetType(ksp.Object, KSPCG));
    ORVANE_PETSC(PCSetType(pc, PCGAMG));
    ORVANE_PETSC(KSPSetNormType(ksp.Object, KSP_NORM_UNPRECONDITIONED));
    ORVANE_PETSC(KSPSetTolerances(ksp.Object, monitor.Tolerance, 1e-300, PETSC_DEFAULT, 100000));
    ORVANE_PETSC(KSPMonitorSet(ksp.Object, Monitor, &monitor, nullptr));
  }
  ORVANE_PETSC(KSPSetFromOptions(ksp.Object));
  progress.Stage(direct ? "ordering and factorizing" : "preparing the preconditioner");
  ORVANE_PETSC(KSPSetUp(ksp.Object));
  progress.Stage(direct ? "solving" : "iterating");
  ORVANE_PETSC(KSPSolve(ksp.Object, f.Object, u.Object));
  KSPConvergedReason reason = KSP_CONVERGED_ITERATING;
  ORVANE_PETSC(KSPGetConvergedReason(ksp.Object, &reason));
  PetscInt iterations = 0;
  ORVANE_PETSC(KSPGetIterationNumber(ksp.Object, &iterations));
  report.Iterations = static_cast<int>(iterations);
  if (reason < 0)
    throw ESolverError(
        std::string("The linear solver did not converge (") + KSPConvergedReasons[reason] +
        "): the structure may be held too weakly or a material may be nearly incompressible.");

  TScatter scatter;
  TVec whole;
  ORVANE_PETSC(VecScatterCreateToZero(u.Object, &scatter.Object, &whole.Object));
  ORVANE_PETSC(
      VecScatterBegin(scatter.Object, u.Object, whole.Object, INSERT_VALUES, SCATTER_FORWARD));
  ORVANE_PETSC(
      VecScatterEnd(scatter.Object, u.Object, whole.Object, INSERT_VALUES, SCATTER_FORWARD));
  std::vector<double> out;
  if (rank == 0) {
    const PetscScalar* values = nullptr;
    ORVANE_PETSC(VecGetArrayRead(whole.Object, &values));
    out.assign(values, values + 2 * nodes);
    ORVANE_PETSC(VecRestoreArrayRead(whole.Object, &values));
    // Held directions keep their values exactly, whatever the solver's
    // rounding left in them.
    for (std::size_t i = 0; i < out.size(); ++i)
      if (supports.Held[i])
        out[i] = supports.Value[i];
  }
  return out;
}

} // namespace orvanesolve
