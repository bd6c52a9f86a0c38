// Two pieces of the iterative solve's set-up on a real job, each timed in
// turns against the way it was done before, in one process:
//  - the interpolation P from its rows in one piece (BuildInterpolation)
//    against one MatSetValues per row, the two matrices compared;
//  - the fine smoother's eigenvalue estimate, five CG steps against ten.
// Run it in the folder of a job from orvane_solver_bench_job, one rank:
//
//   orvane_preconditioner_bench [ROUNDS]            (default 3)

#include "solver/Assembly.h"
#include "solver/DistributedInput.h"
#include "solver/JobChecks.h"
#include "solver/LocalJob.h"
#include "solver/Preconditioner.h"
#include "solver/Progress.h"

#include <petscksp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace orvanesolve;
using TClock = std::chrono::steady_clock;

double Since(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// The interpolation as it was made before, for one rank: coarse rows are
// the corners counted in row order.
void OneCallPerRow(const TNodeLevels& levels, TMat& p) {
  const PetscInt owned = levels.Owned();
  std::vector<PetscInt> coarse(static_cast<std::size_t>(owned), -1);
  PetscInt corners = 0;
  for (PetscInt i = 0; i < owned; ++i)
    if (levels.Ends[static_cast<std::size_t>(i)][0] < 0)
      coarse[static_cast<std::size_t>(i)] = corners++;
  std::vector<PetscInt> perRow(static_cast<std::size_t>(2 * owned));
  for (PetscInt i = 0; i < 2 * owned; ++i)
    perRow[static_cast<std::size_t>(i)] =
        levels.Ends[static_cast<std::size_t>(i / 2)][0] < 0 ? 1 : 2;
  Mat& m = p.Object;
  ORVANE_PETSC(MatCreate(PETSC_COMM_WORLD, &m));
  ORVANE_PETSC(MatSetSizes(m, 2 * owned, 2 * corners, PETSC_DETERMINE, PETSC_DETERMINE));
  ORVANE_PETSC(MatSetBlockSizes(m, 2, 2));
  ORVANE_PETSC(MatSetType(m, MATAIJ));
  ORVANE_PETSC(MatSeqAIJSetPreallocation(m, 0, perRow.data()));
  ORVANE_PETSC(MatSetOption(m, MAT_NEW_NONZERO_ALLOCATION_ERR, PETSC_TRUE));
  for (PetscInt i = 0; i < owned; ++i) {
    const auto& ends = levels.Ends[static_cast<std::size_t>(i)];
    for (PetscInt k = 0; k < 2; ++k) {
      const PetscInt row = 2 * i + k;
      if (ends[0] < 0) {
        ORVANE_PETSC(
            MatSetValue(m, row, 2 * coarse[static_cast<std::size_t>(i)] + k, 1.0, INSERT_VALUES));
        continue;
      }
      const PetscInt cols[2] = {2 * coarse[static_cast<std::size_t>(ends[0])] + k,
                                2 * coarse[static_cast<std::size_t>(ends[1])] + k};
      const PetscScalar half[2] = {0.5, 0.5};
      ORVANE_PETSC(MatSetValues(m, 1, &row, 2, cols, half, INSERT_VALUES));
    }
  }
  ORVANE_PETSC(MatAssemblyBegin(m, MAT_FINAL_ASSEMBLY));
  ORVANE_PETSC(MatAssemblyEnd(m, MAT_FINAL_ASSEMBLY));
}

// Seconds of the fine smoother's set-up (the estimate) with `steps` CG
// steps and the upper end stretched by `stretch`.
double EstimateSeconds(Mat k, PetscInt steps, double stretch) {
  TKsp smoother;
  ORVANE_PETSC(KSPCreate(PETSC_COMM_WORLD, &smoother.Object));
  ORVANE_PETSC(KSPSetOperators(smoother.Object, k, k));
  ORVANE_PETSC(KSPSetType(smoother.Object, KSPCHEBYSHEV));
  ORVANE_PETSC(KSPChebyshevEstEigSet(smoother.Object, 0.0, 0.1, 0.0, stretch));
  KSP estimate = nullptr;
  ORVANE_PETSC(KSPChebyshevEstEigGetKSP(smoother.Object, &estimate));
  ORVANE_PETSC(KSPSetTolerances(estimate, PETSC_DEFAULT, PETSC_DEFAULT, PETSC_DEFAULT, steps));
  ORVANE_PETSC(KSPSetTolerances(smoother.Object, PETSC_DEFAULT, PETSC_DEFAULT, PETSC_DEFAULT, 1));
  PC jacobi = nullptr;
  ORVANE_PETSC(KSPGetPC(smoother.Object, &jacobi));
  ORVANE_PETSC(PCSetType(jacobi, PCJACOBI));
  const auto start = TClock::now();
  ORVANE_PETSC(KSPSetUp(smoother.Object));
  return Since(start);
}

} // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  int petscArgc = 1;
  if (PetscInitialize(&petscArgc, &argv, nullptr, nullptr) != 0)
    return 1;
  {
    const TLocalJob job = ReadLocalJob("in.txt");
    const TSupports supports = LocalSupports(job);
    TProgress progress(false);
    TStiffnessSystem system;
    CreateSystem(job, system);
    AssembleTriangles(job, TPlaneMode::Strain, supports, system, progress);
    AddEdgeLoads(job, supports, system);
    FinishAssembly(system);
    const TNodeLevels levels = NodeLevelsOf(job);
    double before = 0.0, now = 0.0, ten = 0.0, five = 0.0;
    for (int round = 0; round < rounds; ++round) {
      TMat a, b;
      auto start = TClock::now();
      OneCallPerRow(levels, a);
      const double ta = Since(start);
      start = TClock::now();
      BuildInterpolation(levels, b);
      const double tb = Since(start);
      PetscBool same = PETSC_FALSE;
      ORVANE_PETSC(MatEqual(a.Object, b.Object, &same));
      if (same != PETSC_TRUE) {
        std::fputs("the two interpolations differ\n", stderr);
        return 1;
      }
      const double te = EstimateSeconds(system.K.Object, 10, 1.1);
      const double tf = EstimateSeconds(system.K.Object, 5, 1.15);
      std::printf("round %d: P one call per row %.3f s, in one piece %.3f s (ratio %.2f); "
                  "estimate 10 steps %.3f s, 5 steps %.3f s (ratio %.2f)\n",
                  round, ta, tb, tb / ta, te, tf, tf / te);
      before += ta;
      now += tb;
      ten += te;
      five += tf;
    }
    std::printf("all rounds: P %.3f s against %.3f s (ratio %.2f); estimate %.3f s against %.3f s "
                "(ratio %.2f)\n",
                now, before, now / before, five, ten, five / ten);
  }
  PetscFinalize();
  return 0;
}
