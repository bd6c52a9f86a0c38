// The two-level preconditioner's interpolation from the corner nodes to all
// nodes, built on every rank's share of the rows: it carries any linear
// displacement field over exactly, with u and v apart, also where a
// mid-side node's corners belong to another rank, and it keeps a node that
// no triangle uses as a coarse node of its own.

#include "solver/Preconditioner.h"
#include "SolverJob.h"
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

TEST(TwoLevel, InterpolationCarriesLinearFieldsExactly) {
  for (const TCase& c : {TCase{1, 1, 0.0, 0}, TCase{6, 5, 0.3, 0}, TCase{3, 7, 0.2, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.Nx << " x " << c.Ny << ", unused " << c.Unused);
    const TSolverInput in = JobOf(c);
    PetscInt local = PETSC_DECIDE, nodes = static_cast<PetscInt>(in.Nodes.size());
    ASSERT_EQ(PetscSplitOwnership(PETSC_COMM_WORLD, &local, &nodes), 0);
    PetscInt end = 0;
    MPI_Scan(&local, &end, 1, MPIU_INT, MPI_SUM, PETSC_COMM_WORLD);
    const TNodeLevels levels = NodeLevelsOf(in, end - local, end);
    ASSERT_EQ(levels.Owned(), local);

    TMat p;
    BuildInterpolation(levels, p);
    PetscInt rows = 0, columns = 0;
    ASSERT_EQ(MatGetSize(p.Object, &rows, &columns), 0);
    EXPECT_EQ(rows, 2 * nodes);
    EXPECT_EQ(columns, 2 * ((c.Nx + 1) * (c.Ny + 1) + c.Unused)) << "one coarse node per corner";

    // The coarse values in the coarse rows' order: the owned corners in the
    // order of their rows, rank by rank.
    TVec coarse, fine;
    ASSERT_EQ(MatCreateVecs(p.Object, &coarse.Object, &fine.Object), 0);
    PetscScalar* v = nullptr;
    ASSERT_EQ(VecGetArray(coarse.Object, &v), 0);
    PetscInt at = 0;
    for (std::size_t i = 0; i < levels.Ends.size(); ++i)
      if (levels.Ends[i][0] < 0) {
        v[at++] = FieldU(levels.X[i], levels.Y[i]);
        v[at++] = FieldV(levels.X[i], levels.Y[i]);
      }
    PetscInt owned = 0;
    ASSERT_EQ(VecGetLocalSize(coarse.Object, &owned), 0);
    EXPECT_EQ(at, owned);
    ASSERT_EQ(VecRestoreArray(coarse.Object, &v), 0);

    ASSERT_EQ(MatMult(p.Object, coarse.Object, fine.Object), 0);
    const PetscScalar* u = nullptr;
    ASSERT_EQ(VecGetArrayRead(fine.Object, &u), 0);
    for (PetscInt i = 0; i < local; ++i) {
      const TNode& n = in.Nodes[static_cast<std::size_t>(levels.FirstRow + i)];
      EXPECT_NEAR(u[2 * i], FieldU(n.X, n.Y), 1e-12) << "u at node " << levels.FirstRow + i;
      EXPECT_NEAR(u[2 * i + 1], FieldV(n.X, n.Y), 1e-12) << "v at node " << levels.FirstRow + i;
    }
    ASSERT_EQ(VecRestoreArrayRead(fine.Object, &u), 0);
  }
}

} // namespace
} // namespace orvanesolve::testing
