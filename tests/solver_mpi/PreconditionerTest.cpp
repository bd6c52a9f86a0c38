// The two-level preconditioner's interpolation from the corner nodes to all
// nodes, built on every rank's share of the rows: it carries any linear
// displacement field over exactly, with u and v apart, also where a
// mid-side node's corners belong to another rank, and it keeps a node that
// no triangle uses as a coarse node of its own.

#include "solver/Preconditioner.h"
#include "SolverJob.h"
#include "solver/LocalJob.h"
#include "solver/SolverInput.h"

#include <gtest/gtest.h>
#include <petscmat.h>

#include <cmath>

namespace orvanesolve::testing {
namespace {

struct TCase {
  int Nx, Ny;
  double Distortion;
  int Unused; // nodes appended that no triangle names
};

TSolverInput JobOf(const TCase& c) {
  const TGrid g{c.Nx, c.Ny, 3.0, 2.0};
  TJob job = GridJob(g);
  // Straight sides keep every mid-side node halfway between its corners, so
  // a linear field is exact in both spaces.
  if (c.Distortion > 0.0)
    Distort(job, g, c.Distortion, 5, true);
  TSolverInput in;
  for (const TJobNode& n : job.Nodes)
    in.Nodes.push_back({n.X, n.Y, n.CodeX, n.CodeY});
  for (int k = 0; k < c.Unused; ++k)
    in.Nodes.push_back({7.0 + k, -1.5 * k, 1, 1});
  for (const auto& e : job.Elements)
    in.Elements.push_back({{e[0], e[1], e[2], e[3], e[4], e[5]}, e[6]});
  in.Materials = {{1000.0, 0.3, 0.0, {}}};
  return in;
}

double FieldU(double x, double y) {
  return 0.5 + 2.0 * x - 3.0 * y;
}
double FieldV(double x, double y) {
  return -1.0 + 0.25 * x + 5.0 * y;
}

// P applied to the linear fields at the coarse nodes, against the fields at
// every owned node; returns P's number of columns.
PetscInt ExpectLinearFieldsCarried(const TSolverInput& in, const TNodeLevels& levels) {
  TMat p;
  BuildInterpolation(levels, p);
  PetscInt rows = 0, columns = 0;
  EXPECT_EQ(MatGetSize(p.Object, &rows, &columns), 0);
  EXPECT_EQ(rows, 2 * static_cast<PetscInt>(in.Nodes.size()));

  // The coarse values in the coarse rows' order: the owned corners in the
  // order of their rows, rank by rank.
  TVec coarse, fine;
  EXPECT_EQ(MatCreateVecs(p.Object, &coarse.Object, &fine.Object), 0);
  PetscScalar* v = nullptr;
  EXPECT_EQ(VecGetArray(coarse.Object, &v), 0);
  PetscInt at = 0;
  for (std::size_t i = 0; i < levels.Ends.size(); ++i)
    if (levels.Ends[i][0] < 0) {
      v[at++] = FieldU(levels.X[i], levels.Y[i]);
      v[at++] = FieldV(levels.X[i], levels.Y[i]);
    }
  PetscInt owned = 0;
  EXPECT_EQ(VecGetLocalSize(coarse.Object, &owned), 0);
  EXPECT_EQ(at, owned);
  EXPECT_EQ(VecRestoreArray(coarse.Object, &v), 0);

  EXPECT_EQ(MatMult(p.Object, coarse.Object, fine.Object), 0);
  const PetscScalar* u = nullptr;
  EXPECT_EQ(VecGetArrayRead(fine.Object, &u), 0);
  for (PetscInt i = 0; i < levels.Owned(); ++i) {
    const TNode& n = in.Nodes[static_cast<std::size_t>(levels.FirstRow + i)];
    EXPECT_NEAR(u[2 * i], FieldU(n.X, n.Y), 1e-12) << "u at node " << levels.FirstRow + i;
    EXPECT_NEAR(u[2 * i + 1], FieldV(n.X, n.Y), 1e-12) << "v at node " << levels.FirstRow + i;
  }
  EXPECT_EQ(VecRestoreArrayRead(fine.Object, &u), 0);
  return columns;
}

const TCase kCases[] = {{1, 1, 0.0, 0}, {6, 5, 0.3, 0}, {3, 7, 0.2, 2}};

TEST(TwoLevel, InterpolationCarriesLinearFieldsExactly) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.Nx << " x " << c.Ny << ", unused " << c.Unused);
    const TSolverInput in = JobOf(c);
    PetscInt local = PETSC_DECIDE, nodes = static_cast<PetscInt>(in.Nodes.size());
    ASSERT_EQ(PetscSplitOwnership(PETSC_COMM_WORLD, &local, &nodes), 0);
    PetscInt end = 0;
    MPI_Scan(&local, &end, 1, MPIU_INT, MPI_SUM, PETSC_COMM_WORLD);
    const TNodeLevels levels = NodeLevelsOf(in, end - local, end);
    ASSERT_EQ(levels.Owned(), local);
    EXPECT_EQ(ExpectLinearFieldsCarried(in, levels), 2 * ((c.Nx + 1) * (c.Ny + 1) + c.Unused))
        << "one coarse node per corner";
  }
}

// From a rank's share, an owned mid-side node that only other ranks'
// triangles name becomes a coarse node: more coarse nodes on several ranks,
// the same exactness.
TEST(TwoLevel, InterpolationFromAShareCarriesLinearFieldsExactly) {
  int rank = 0, ranks = 1;
  MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
  MPI_Comm_size(PETSC_COMM_WORLD, &ranks);
  for (const TCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.Nx << " x " << c.Ny << ", unused " << c.Unused);
    const TSolverInput in = JobOf(c);
    const TNodeLevels levels = NodeLevelsOf(ShareOf(in, rank, ranks));
    const PetscInt corners = 2 * ((c.Nx + 1) * (c.Ny + 1) + c.Unused);
    const PetscInt columns = ExpectLinearFieldsCarried(in, levels);
    if (ranks == 1)
      EXPECT_EQ(columns, corners);
    else
      EXPECT_GE(columns, corners);
  }
}

} // namespace
} // namespace orvanesolve::testing
