#include "solver/Assembly.h"

#include "solver/EdgeLoad.h"
#include "solver/HeldDirections.h"
#include "solver/Triangle6.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvanesolve {

namespace {

// Node blocks per owned block row, inside and outside the owned range.
void BlockCounts(const TLocalJob& job, std::vector<PetscInt>& inside,
                 std::vector<PetscInt>& outside) {
  const auto local = static_cast<std::size_t>(job.Owned());
  std::vector<std::int64_t> start(local + 1, 0);
  const auto owned = [&](std::int32_t n) { return n < job.Owned(); };
  ForEachTouchingTriangle(job, [&](const TElement& e, std::int32_t, std::size_t) {
    for (std::int32_t n : e.Nodes)
      if (owned(n))
        ++start[static_cast<std::size_t>(n) + 1];
  });
  for (std::size_t i = 0; i < local; ++i)
    start[i + 1] += start[i];
  std::vector<const TElement*> elementsOf(static_cast<std::size_t>(start[local]));
  std::vector<std::int64_t> fill(start.begin(), start.end() - 1);
  ForEachTouchingTriangle(job, [&](const TElement& e, std::int32_t, std::size_t) {
    for (std::int32_t n : e.Nodes)
      if (owned(n))
        elementsOf[static_cast<std::size_t>(fill[static_cast<std::size_t>(n)]++)] = &e;
  });
  inside.assign(local, 0);
  outside.assign(local, 0);
  std::vector<std::int64_t> around;
  for (std::size_t i = 0; i < local; ++i) {
    around.clear();
    around.push_back(job.NodeRow[i]);
    for (std::int64_t k = start[i]; k < start[i + 1]; ++k)
      for (std::int32_t n : elementsOf[static_cast<std::size_t>(k)]->Nodes)
        around.push_back(job.NodeRow[static_cast<std::size_t>(n)]);
    std::sort(around.begin(), around.end());
    around.erase(std::unique(around.begin(), around.end()), around.end());
    for (std::int64_t row : around)
      ++(row >= job.FirstRow && row < job.EndRow ? inside[i] : outside[i]);
  }
}

} // namespace

void CreateSystem(const TLocalJob& job, TStiffnessSystem& system) {
  const auto nodes = static_cast<PetscInt>(job.NodeCount);
  system.Nodes = nodes;
  system.Own = {static_cast<PetscInt>(job.FirstRow), static_cast<PetscInt>(job.EndRow)};
  const PetscInt local = system.Own.Count();
  std::vector<PetscInt> inside, outside;
  BlockCounts(job, inside, outside);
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

void AssembleTriangles(const TLocalJob& job, TPlaneMode mode, const TSupports& supports,
                       TStiffnessSystem& system, TProgress& progress) {
  ORVANE_PETSC(MatSetOption(system.K.Object, MAT_NO_OFF_PROC_ENTRIES, PETSC_TRUE));
  const bool reports = Rank() == 0;
  const std::int32_t owned = job.Owned();
  std::vector<std::int32_t> shares(static_cast<std::size_t>(owned), 0);
  const std::size_t ne = job.Elements.size() + job.HaloElements.size();
  std::size_t done = 0;
  TElementMatrix k{};
  TElementVector load{};
  std::array<PetscScalar, 144> rowsOfK{};
  std::vector<TMatrix3> d(job.Materials.size());
  for (std::size_t m = 0; m < d.size(); ++m)
    d[m] = ElasticityMatrix(job.Materials[m], mode);
  ForEachTouchingTriangle(job, [&](const TElement& el, std::int32_t, std::size_t) {
    if (reports && (done & 0xFFFF) == 0)
      progress.Percent("assembling", static_cast<int>(100.0 * static_cast<double>(done) /
                                                      static_cast<double>(ne)));
    ++done;
    TTriangle6 t;
    std::array<PetscInt, 6> blocks{};
    std::array<PetscInt, 6> ownBlocks{};
    std::array<PetscInt, 12> ownDofs{};
    std::array<PetscScalar, 12> ownLoad{};
    std::array<int, 6> ownAt{};
    int mine = 0;
    for (int i = 0; i < 6; ++i) {
      const auto n = static_cast<std::size_t>(el.Nodes[i]);
      t.X[i] = job.Nodes[n].X;
      t.Y[i] = job.Nodes[n].Y;
      blocks[i] = static_cast<PetscInt>(job.NodeRow[n]);
      if (el.Nodes[i] < owned) {
        ++shares[n];
        ownAt[mine] = i;
        ownBlocks[mine++] = blocks[i];
      }
    }
    const TMaterial& material = job.Materials[static_cast<std::size_t>(el.Material - 1)];
    ElementStiffness(t, d[static_cast<std::size_t>(el.Material - 1)], k);
    BodyForce(t, material.UnitWeight, load);
    HoldElementDirections(el.Nodes, supports, k, load);
    // Only the owned rows: each row's owner sums it over all its triangles.
    for (int r = 0; r < mine; ++r)
      for (int c = 0; c < 2; ++c) {
        const int from = 2 * ownAt[r] + c;
        std::copy_n(&k[static_cast<std::size_t>(12 * from)], 12, &rowsOfK[12 * (2 * r + c)]);
        ownDofs[2 * r + c] = 2 * ownBlocks[r] + c;
        ownLoad[2 * r + c] = load[static_cast<std::size_t>(from)];
      }
    ORVANE_PETSC(MatSetValuesBlocked(system.K.Object, mine, ownBlocks.data(), 6, blocks.data(),
                                     rowsOfK.data(), ADD_VALUES));
    ORVANE_PETSC(
        VecSetValues(system.F.Object, 2 * mine, ownDofs.data(), ownLoad.data(), ADD_VALUES));
  });
  // A node that no triangle uses has no stiffness: it keeps its held value
  // or stays at rest.
  for (std::int32_t i = 0; i < owned; ++i) {
    if (shares[static_cast<std::size_t>(i)] > 0)
      continue;
    const auto block = static_cast<PetscInt>(job.NodeRow[static_cast<std::size_t>(i)]);
    const std::array<PetscScalar, 4> unit{1.0, 0.0, 0.0, 1.0};
    ORVANE_PETSC(
        MatSetValuesBlocked(system.K.Object, 1, &block, 1, &block, unit.data(), ADD_VALUES));
    const std::array<PetscInt, 2> dofs{2 * block, 2 * block + 1};
    const std::array<PetscScalar, 2> values{supports.Value[2 * static_cast<std::size_t>(i)],
                                            supports.Value[2 * static_cast<std::size_t>(i) + 1]};
    ORVANE_PETSC(VecSetValues(system.F.Object, 2, dofs.data(), values.data(), ADD_VALUES));
  }
}

void AddEdgeLoads(const TLocalJob& job, const TSupports& supports, TStiffnessSystem& system) {
  for (const TEdgeLoad& edge : job.EdgeLoads) {
    const std::array<double, 6> forces = EdgeForces(edge, job.Nodes);
    const std::array<std::int32_t, 3> at{edge.A, edge.M, edge.B};
    for (int i = 0; i < 6; ++i) {
      const std::int32_t node = at[static_cast<std::size_t>(i / 2)];
      const std::size_t dof = 2 * static_cast<std::size_t>(node) + static_cast<std::size_t>(i % 2);
      if (node >= job.Owned() || supports.Held[dof])
        continue;
      const PetscInt row =
          2 * static_cast<PetscInt>(job.NodeRow[static_cast<std::size_t>(node)]) + i % 2;
      ORVANE_PETSC(
          VecSetValue(system.F.Object, row, forces[static_cast<std::size_t>(i)], ADD_VALUES));
    }
  }
}

void ScatterToLocal(const TLocalJob& job, Vec from, TVec& here, TScatter& scatter) {
  const std::size_t nodes = job.Nodes.size();
  std::vector<PetscInt> rows(2 * nodes);
  for (std::size_t n = 0; n < nodes; ++n) {
    rows[2 * n] = 2 * static_cast<PetscInt>(job.NodeRow[n]);
    rows[2 * n + 1] = rows[2 * n] + 1;
  }
  TIs wanted;
  ORVANE_PETSC(ISCreateGeneral(PETSC_COMM_SELF, static_cast<PetscInt>(rows.size()), rows.data(),
                               PETSC_COPY_VALUES, &wanted.Object));
  ORVANE_PETSC(VecCreateSeq(PETSC_COMM_SELF, static_cast<PetscInt>(rows.size()), &here.Object));
  ORVANE_PETSC(VecScatterCreate(from, wanted.Object, here.Object, nullptr, &scatter.Object));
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
