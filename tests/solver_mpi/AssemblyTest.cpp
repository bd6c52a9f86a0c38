// The stiffness matrix and load vector as every rank assembles them are,
// entry for entry and bit for bit, what adding each touching triangle's
// owned rows to a plain PETSc matrix in the element file's order gives; and
// the pattern-only matrix takes a tangent added triangle by triangle from
// the owning ranks.

#include "solver/Assembly.h"
#include "SolverJob.h"
#include "solver/Elasticity.h"
#include "solver/HeldDirections.h"
#include "solver/LocalJob.h"
#include "solver/SolverInput.h"
#include "solver/Triangle6.h"

#include <gtest/gtest.h>
#include <petscmat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <random>

namespace orvanesolve::testing {
namespace {

struct TCase {
  int Nx, Ny;
  TPlaneMode Mode;
  unsigned Seed; // shuffles the node numbers and the element file's order
};

// Irregular on purpose: nodes numbered at random (so a rank's rows meet
// other ranks' rows before and after its own), triangles in a shuffled
// order (so the owned and the halo triangles interleave), three materials
// with weight, held and prescribed directions, edge loads, and two nodes no
// triangle uses, one of them held at a prescribed value.
TSolverInput JobOf(const TCase& c) {
  const TGrid g{c.Nx, c.Ny, 3.0, 2.0};
  TJob job = GridJob(g);
  Distort(job, g, 0.3, c.Seed);
  std::mt19937 random(c.Seed);
  const std::size_t gridNodes = job.Nodes.size();
  const std::size_t all = gridNodes + 2;
  std::vector<std::int32_t> number(all);
  std::iota(number.begin(), number.end(), 0);
  std::shuffle(number.begin(), number.end(), random);
  TSolverInput in;
  in.Nodes.resize(all);
  for (std::size_t n = 0; n < gridNodes; ++n) {
    const TJobNode& node = job.Nodes[n];
    in.Nodes[static_cast<std::size_t>(number[n])] = {node.X, node.Y, 1, 1};
  }
  in.Nodes[static_cast<std::size_t>(number[gridNodes])] = {7.0, -1.0, 1, 1};
  in.Nodes[static_cast<std::size_t>(number[gridNodes + 1])] = {8.0, -2.0, 0, 0};
  in.Traction.Prescribed.push_back({number[gridNodes + 1], 0.125, -0.375});
  for (int i = 0; i < g.Columns(); ++i) {
    TNode& base =
        in.Nodes[static_cast<std::size_t>(number[static_cast<std::size_t>(g.Node(i, 0))])];
    base.CodeY = 0;
    if (i == 0)
      base.CodeX = 0;
  }
  const std::int32_t pulled = number[static_cast<std::size_t>(g.Node(g.Columns() - 1, 0))];
  in.Nodes[static_cast<std::size_t>(pulled)].CodeX = 0;
  in.Traction.Prescribed.push_back({pulled, 0.01, -0.02});
  std::vector<std::size_t> order(job.Elements.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  for (std::size_t e : order) {
    const auto& t = job.Elements[e];
    TElement el;
    for (std::size_t i = 0; i < 6; ++i)
      el.Nodes[i] = number[static_cast<std::size_t>(t[i])];
    el.Material = static_cast<std::int32_t>(e % 3) + 1;
    in.Elements.push_back(el);
  }
  in.Materials = {{1000.0, 0.3, 20.0, {}}, {250.0, 0.45, 0.0, {}}, {4000.0, 0.1, 7.5, {}}};
  const int top = g.Rows() - 1;
  for (int i = 0; i + 2 < g.Columns(); i += 2) {
    const auto node = [&](int x) { return number[static_cast<std::size_t>(g.Node(x, top))]; };
    in.Traction.EdgeLoads.push_back({node(i + 2), node(i + 1), node(i), 1, 5.0, -1.5});
  }
  return in;
}

// The same sums taken the plain way: each touching triangle's owned rows
// added to a generously preallocated matrix, one triangle at a time.
void PlainAssembly(const TLocalJob& job, TPlaneMode mode, const TSupports& supports,
                   TStiffnessSystem& plain) {
  const auto local = static_cast<PetscInt>(job.Owned());
  const PetscInt n = 2 * static_cast<PetscInt>(job.NodeCount);
  Mat& k = plain.K.Object;
  ASSERT_EQ(MatCreate(PETSC_COMM_WORLD, &k), 0);
  ASSERT_EQ(MatSetSizes(k, 2 * local, 2 * local, n, n), 0);
  ASSERT_EQ(MatSetType(k, MATAIJ), 0);
  ASSERT_EQ(MatSeqAIJSetPreallocation(k, 64, nullptr), 0);
  ASSERT_EQ(MatMPIAIJSetPreallocation(k, 64, nullptr, 64, nullptr), 0);
  ASSERT_EQ(MatCreateVecs(k, &plain.U.Object, &plain.F.Object), 0);
  ASSERT_EQ(VecSet(plain.F.Object, 0.0), 0);
  const auto rowOf = [&](std::int32_t node, int c) {
    return 2 * static_cast<PetscInt>(job.NodeRow[static_cast<std::size_t>(node)]) + c;
  };
  std::vector<bool> used(job.Nodes.size(), false);
  ForEachTouchingTriangle(job, [&](const TElement& el, std::int32_t, std::size_t) {
    TTriangle6 t;
    std::array<PetscInt, 12> columns{};
    for (std::size_t i = 0; i < 6; ++i) {
      t.X[i] = job.Nodes[static_cast<std::size_t>(el.Nodes[i])].X;
      t.Y[i] = job.Nodes[static_cast<std::size_t>(el.Nodes[i])].Y;
      columns[2 * i] = rowOf(el.Nodes[i], 0);
      columns[2 * i + 1] = rowOf(el.Nodes[i], 1);
      used[static_cast<std::size_t>(el.Nodes[i])] = true;
    }
    const TMaterial& material = job.Materials[static_cast<std::size_t>(el.Material - 1)];
    TElementMatrix ke{};
    TElementVector load{};
    ElementStiffness(t, ElasticityMatrix(material, mode), ke);
    BodyForce(t, material.UnitWeight, load);
    HoldElementDirections(el.Nodes, supports, ke, load);
    for (std::size_t i = 0; i < 12; ++i) {
      if (el.Nodes[i / 2] >= job.Owned())
        continue;
      const PetscInt row = columns[i];
      ASSERT_EQ(MatSetValues(k, 1, &row, 12, columns.data(), &ke[12 * i], ADD_VALUES), 0);
      ASSERT_EQ(VecSetValue(plain.F.Object, row, load[i], ADD_VALUES), 0);
    }
  });
  for (std::int32_t node = 0; node < job.Owned(); ++node) {
    if (used[static_cast<std::size_t>(node)])
      continue;
    const std::array<PetscInt, 2> rows{rowOf(node, 0), rowOf(node, 1)};
    const std::array<PetscScalar, 4> unit{1.0, 0.0, 0.0, 1.0};
    ASSERT_EQ(MatSetValues(k, 2, rows.data(), 2, rows.data(), unit.data(), ADD_VALUES), 0);
    for (std::size_t c = 0; c < 2; ++c)
      ASSERT_EQ(VecSetValue(plain.F.Object, rows[c],
                            supports.Value[2 * static_cast<std::size_t>(node) + c], ADD_VALUES),
                0);
  }
  AddEdgeLoads(job, supports, plain);
  FinishAssembly(plain);
}

// The entries of the owned rows of `a` that differ from `b` by more than
// `tolerance` (0: in any bit), or sit in other columns, on all ranks
// together; `first` tells this rank's first one.
long DifferingEntries(Mat a, Mat b, double tolerance, std::string& first) {
  long differ = 0;
  const auto note = [&](const std::string& text) {
    if (differ++ == 0)
      first = text;
  };
  PetscInt begin = 0, end = 0;
  MatGetOwnershipRange(a, &begin, &end);
  for (PetscInt row = begin; row < end; ++row) {
    PetscInt na = 0, nb = 0;
    const PetscInt *ca = nullptr, *cb = nullptr;
    const PetscScalar *va = nullptr, *vb = nullptr;
    MatGetRow(a, row, &na, &ca, &va);
    MatGetRow(b, row, &nb, &cb, &vb);
    const std::string at = "row " + std::to_string(row) + ", ";
    if (na != nb)
      note(at + std::to_string(na) + " entries against " + std::to_string(nb));
    for (PetscInt i = 0; i < std::min(na, nb); ++i) {
      const std::string entry = at + "column " + std::to_string(ca[i]) + ": " +
                                std::to_string(va[i]) + " against " + std::to_string(vb[i]);
      if (ca[i] != cb[i])
        note(at + "column " + std::to_string(ca[i]) + " against " + std::to_string(cb[i]));
      else if (tolerance == 0.0
                   ? std::bit_cast<std::uint64_t>(va[i]) != std::bit_cast<std::uint64_t>(vb[i])
                   : !(std::abs(va[i] - vb[i]) <= tolerance))
        note(entry);
    }
    MatRestoreRow(a, row, &na, &ca, &va);
    MatRestoreRow(b, row, &nb, &cb, &vb);
  }
  long all = 0;
  MPI_Allreduce(&differ, &all, 1, MPI_LONG, MPI_SUM, PETSC_COMM_WORLD);
  return all;
}

class AssemblyTest : public ::testing::TestWithParam<TCase> {
protected:
  void SetUp() override {
    int rank = 0, ranks = 1;
    MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
    MPI_Comm_size(PETSC_COMM_WORLD, &ranks);
    job = ShareOf(JobOf(GetParam()), rank, ranks);
    supports = LocalSupports(job);
  }

  // K and f as the solver assembles them, edge loads if asked.
  void Assemble(TStiffnessSystem& system, bool edgeLoads) const {
    TProgress quiet(false);
    CreateSystem(job, system);
    AssembleTriangles(job, GetParam().Mode, supports, system, quiet);
    if (edgeLoads)
      AddEdgeLoads(job, supports, system);
    FinishAssembly(system);
  }

  TLocalJob job;
  TSupports supports;
};

TEST_P(AssemblyTest, SumsAsAddingTriangleByTriangleDoes) {
  TStiffnessSystem system;
  Assemble(system, true);
  TStiffnessSystem plain;
  PlainAssembly(job, GetParam().Mode, supports, plain);
  ASSERT_FALSE(HasFatalFailure());

  std::string first;
  EXPECT_EQ(DifferingEntries(system.K.Object, plain.K.Object, 0.0, first), 0) << "K, " << first;
  // The same layout: the rows of both are the owned nodes'.
  PetscInt size = 0;
  VecGetLocalSize(system.F.Object, &size);
  const PetscScalar *f = nullptr, *plainF = nullptr;
  VecGetArrayRead(system.F.Object, &f);
  VecGetArrayRead(plain.F.Object, &plainF);
  long differ = 0;
  for (PetscInt i = 0; i < size; ++i)
    if (std::bit_cast<std::uint64_t>(f[i]) != std::bit_cast<std::uint64_t>(plainF[i]) &&
        differ++ == 0)
      first = "local row " + std::to_string(i) + ": " + std::to_string(f[i]) + " against " +
              std::to_string(plainF[i]);
  VecRestoreArrayRead(system.F.Object, &f);
  VecRestoreArrayRead(plain.F.Object, &plainF);
  long all = 0;
  MPI_Allreduce(&differ, &all, 1, MPI_LONG, MPI_SUM, PETSC_COMM_WORLD);
  EXPECT_EQ(all, 0) << "f, " << first;
}

// The elasto-plastic solver fills a matrix of CreateSystem with whole
// triangles, each from the rank that owns it, rows of other ranks included.
TEST_P(AssemblyTest, PatternTakesWholeTrianglesFromTheirOwners) {
  TStiffnessSystem elastic;
  Assemble(elastic, false);

  TStiffnessSystem tangent;
  CreateSystem(job, tangent);
  PetscInt bs = 0;
  ASSERT_EQ(MatGetBlockSize(tangent.K.Object, &bs), 0);
  EXPECT_EQ(bs, 2);
  ASSERT_EQ(MatZeroEntries(tangent.K.Object), 0);
  std::vector<bool> used(job.Nodes.size(), false);
  ForEachTouchingTriangle(job, [&](const TElement& el, std::int32_t, std::size_t) {
    for (std::int32_t n : el.Nodes)
      used[static_cast<std::size_t>(n)] = true;
  });
  for (const TElement& el : job.Elements) {
    TTriangle6 t;
    std::array<PetscInt, 6> blocks{};
    for (std::size_t i = 0; i < 6; ++i) {
      const auto n = static_cast<std::size_t>(el.Nodes[i]);
      t.X[i] = job.Nodes[n].X;
      t.Y[i] = job.Nodes[n].Y;
      blocks[i] = static_cast<PetscInt>(job.NodeRow[n]);
    }
    const TMaterial& material = job.Materials[static_cast<std::size_t>(el.Material - 1)];
    TElementMatrix ke{};
    TElementVector load{};
    ElementStiffness(t, ElasticityMatrix(material, GetParam().Mode), ke);
    HoldElementDirections(el.Nodes, supports, ke, load);
    ASSERT_EQ(MatSetValuesBlocked(tangent.K.Object, 6, blocks.data(), 6, blocks.data(), ke.data(),
                                  ADD_VALUES),
              0);
  }
  for (std::int32_t node = 0; node < job.Owned(); ++node)
    if (!used[static_cast<std::size_t>(node)]) {
      const auto block = static_cast<PetscInt>(job.NodeRow[static_cast<std::size_t>(node)]);
      const std::array<PetscScalar, 4> unit{1.0, 0.0, 0.0, 1.0};
      ASSERT_EQ(
          MatSetValuesBlocked(tangent.K.Object, 1, &block, 1, &block, unit.data(), ADD_VALUES), 0);
    }
  ASSERT_EQ(MatAssemblyBegin(tangent.K.Object, MAT_FINAL_ASSEMBLY), 0);
  ASSERT_EQ(MatAssemblyEnd(tangent.K.Object, MAT_FINAL_ASSEMBLY), 0);
  // Summed in another order across ranks, so equal to rounding only.
  PetscReal largest = 0.0;
  ASSERT_EQ(MatNorm(elastic.K.Object, NORM_MAX, &largest), 0);
  std::string first;
  EXPECT_EQ(DifferingEntries(tangent.K.Object, elastic.K.Object, 1e-13 * largest, first), 0)
      << first;
}

INSTANTIATE_TEST_SUITE_P(Jobs, AssemblyTest,
                         ::testing::Values(TCase{1, 1, TPlaneMode::Strain, 3},
                                           TCase{5, 4, TPlaneMode::Strain, 11},
                                           TCase{6, 3, TPlaneMode::Stress, 29},
                                           TCase{3, 7, TPlaneMode::Strain, 5}));

} // namespace
} // namespace orvanesolve::testing
