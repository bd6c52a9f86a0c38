#include "solver/Assembly.h"

#include "solver/EdgeLoad.h"
#include "solver/HeldDirections.h"
#include "solver/Triangle6.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvanesolve {
namespace {

PetscMPIInt Rank() {
  PetscMPIInt rank = 0;
  ORVANE_PETSC(MPI_Comm_rank(PETSC_COMM_WORLD, &rank) == MPI_SUCCESS ? 0 : PETSC_ERR_MPI);
  return rank;
}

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
  const auto local = static_cast<std::size_t>(own.Count());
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

void CreateSystem(const TSolverInput& in, TStiffnessSystem& system) {
  const auto nodes = static_cast<PetscInt>(in.Nodes.size());
  system.Nodes = nodes;
  system.Own = SplitNodes(nodes);
  const PetscInt local = system.Own.Count();
  std::vector<PetscInt> inside, outside;
  BlockCounts(in, system.Own, inside, outside);
  Mat& k = system.K.Object;
  ORVANE_PETSC(MatCreate(PETSC_COMM_WORLD, &k));
  ORVANE_PETSC(MatSetSizes(k, 2 * local, 2 * local, 2 * nodes, 2 * nodes));
  ORVANE_PETSC(MatSetBlockSize(k, 2));
  ORVANE_PETSC(MatSetType(k, MATAIJ));
  ORVANE_PETSC(MatXAIJSetPreallocation(k, 2, inside.data(), outside.data(), nullptr, nullptr));
  ORVANE_PETSC(MatSetOption(k, MAT_NEW_NONZERO_ALLOCATION_ERR, PETSC_TRUE));
  ORVANE_PETSC(MatCreateVecs(k, &system.U.Object, &system.F.Object));
  ORVANE_PETSC(VecSet(system.F.Object, 0.0));
}

void AssembleTriangles(const TSolverInput& in, TPlaneMode mode, const TSupports& supports,
                       TStiffnessSystem& system, TProgress& progress) {
  const TOwnership& own = system.Own;
  const bool reports = Rank() == 0;
  std::vector<std::int32_t> shares(static_cast<std::size_t>(own.Count()), 0);
  const std::size_t ne = in.Elements.size();
  TElementMatrix k{};
  TElementVector load{};
  std::vector<TMatrix3> d(in.Materials.size());
  for (std::size_t m = 0; m < d.size(); ++m)
    d[m] = ElasticityMatrix(in.Materials[m], mode);
  for (std::size_t e = 0; e < ne; ++e) {
    if (reports && (e & 0xFFFF) == 0)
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
    HoldElementDirections(el.Nodes, supports, k, load);
    ORVANE_PETSC(MatSetValuesBlocked(system.K.Object, 6, blocks.data(), 6, blocks.data(), k.data(),
                                     ADD_VALUES));
    ORVANE_PETSC(VecSetValues(system.F.Object, 12, dofs.data(), load.data(), ADD_VALUES));
  }
  // A node that no triangle uses has no stiffness: it keeps its held value
  // or stays at rest.
  for (PetscInt i = 0; i < own.Count(); ++i) {
    if (shares[static_cast<std::size_t>(i)] > 0)
      continue;
    const PetscInt block = own.First + i;
    const std::array<PetscScalar, 4> unit{1.0, 0.0, 0.0, 1.0};
    ORVANE_PETSC(
        MatSetValuesBlocked(system.K.Object, 1, &block, 1, &block, unit.data(), ADD_VALUES));
    const std::array<PetscInt, 2> dofs{2 * block, 2 * block + 1};
    const std::array<PetscScalar, 2> values{supports.Value[static_cast<std::size_t>(dofs[0])],
                                            supports.Value[static_cast<std::size_t>(dofs[1])]};
    ORVANE_PETSC(VecSetValues(system.F.Object, 2, dofs.data(), values.data(), ADD_VALUES));
  }
}

void AddEdgeLoads(const TSolverInput& in, const TSupports& supports, TStiffnessSystem& system) {
  if (Rank() != 0)
    return;
  for (const TEdgeLoad& edge : in.Traction.EdgeLoads) {
    const std::array<double, 6> forces = EdgeForces(edge, in.Nodes);
    const std::array<std::int32_t, 3> at{edge.A, edge.M, edge.B};
    for (int i = 0; i < 6; ++i) {
      const PetscInt dof = 2 * static_cast<PetscInt>(at[static_cast<std::size_t>(i / 2)]) + i % 2;
      if (supports.Held[static_cast<std::size_t>(dof)])
        continue;
      ORVANE_PETSC(
          VecSetValue(system.F.Object, dof, forces[static_cast<std::size_t>(i)], ADD_VALUES));
    }
  }
}

void FinishAssembly(TStiffnessSystem& system) {
  ORVANE_PETSC(MatAssemblyBegin(system.K.Object, MAT_FINAL_ASSEMBLY));
  ORVANE_PETSC(MatAssemblyEnd(system.K.Object, MAT_FINAL_ASSEMBLY));
  ORVANE_PETSC(VecAssemblyBegin(system.F.Object));
  ORVANE_PETSC(VecAssemblyEnd(system.F.Object));
  ORVANE_PETSC(MatSetOption(system.K.Object, MAT_SYMMETRIC, PETSC_TRUE));
  ORVANE_PETSC(MatSetOption(system.K.Object, MAT_SPD, PETSC_TRUE));
}

} // namespace orvanesolve
