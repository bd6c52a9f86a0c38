/*
 * Builds a two-level multigrid preconditioner for the quadratic triangles' stiffness. The fine
 * level is every node; the coarse level is only the triangles' corner nodes, and each midside node
 * is interpolated halfway between the two corners of its side. NodeLevelsOf records, for each
 * owned node, the rows at its side's ends (none for a corner) and its coordinates.
 * BuildInterpolation numbers the corners across ranks through TCoarseRows and turns those ends
 * into the prolongation P. StartTwoLevel shapes the PCMG before any operator exists, and
 * FinishTwoLevel, once the stiffness K is there, attaches P, the Galerkin coarse matrix and its
 * rigid-body near-null space.
 */
#include "solver/Preconditioner.h"

#include "solver/RankExchange.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace orvanesolve {
namespace {

using TIs = TOwned<IS, ISDestroy>;

// For midside node 3 + m, the positions among an element's first three nodes that are the ends of
// its side.
constexpr std::array<std::array<int, 2>, 3> kSideEnds{{{0, 1}, {1, 2}, {2, 0}}};

// A node with no side ends counts as a corner; so does a node in no triangle, whose Ends stay {-1,
// -1}.
bool IsCorner(const std::array<PetscInt, 2>& ends) {
  return ends[0] < 0;
}

// The coarse block row of each corner that P's rows name: the owned ones
// counted here, the others asked of the ranks that own them.
class TCoarseRows {
public:
  // Numbers the owned corners 0, 1, ... in node order, then the inclusive MPI_Scan turns the
  // counts into a global offset: with 3 corners on rank 0 and 5 on rank 1, rank 0 gets First 0,
  // End 3 and rank 1 gets First 3, End 8. Owned midside nodes keep -1.
  explicit TCoarseRows(const TNodeLevels& levels) : Levels(levels) {
    const PetscInt owned = levels.Owned();
    Local.assign(static_cast<std::size_t>(owned), -1);
    PetscInt corners = 0;
    for (PetscInt i = 0; i < owned; ++i)
      if (IsCorner(levels.Ends[static_cast<std::size_t>(i)]))
        Local[static_cast<std::size_t>(i)] = corners++;
    Owned = corners;
    ORVANE_PETSC(MPI_Scan(&corners, &End, 1, MPIU_INT, MPI_SUM, PETSC_COMM_WORLD) == MPI_SUCCESS
                     ? 0
                     : PETSC_ERR_MPI);
    First = End - corners;
    for (PetscInt& r : Local)
      if (r >= 0)
        r += First;
    // Runs after the offset is added, since other ranks read these global coarse rows.
    AskOthers();
  }

  PetscInt First = 0, End = 0, Owned = 0;

  // The row must be owned here or be one of the side ends gathered into Ghosts; those are the only
  // coarse rows known on this rank.
  PetscInt Of(PetscInt row) const {
    const PetscInt i = row - Levels.FirstRow;
    if (i >= 0 && i < Levels.Owned())
      return Local[static_cast<std::size_t>(i)];
    const auto at = std::lower_bound(Ghosts.begin(), Ghosts.end(), row);
    return GhostCoarse[static_cast<std::size_t>(at - Ghosts.begin())];
  }

private:
  // Gathers the side ends owned by other ranks, sorted and without duplicates so Of can
  // binary-search them. It reads their coarse rows through a scatter from a distributed vector
  // holding each rank's Local entries. The vector is indexed by node row, so node rows must follow
  // the vector's rank-by-rank ownership, starting at FirstRow. Values travel as scalars and are
  // rounded back to integers.
  void AskOthers() {
    for (const auto& ends : Levels.Ends)
      for (PetscInt row : ends)
        if (row >= 0 && (row < Levels.FirstRow || row >= Levels.FirstRow + Levels.Owned()))
          Ghosts.push_back(row);
    std::sort(Ghosts.begin(), Ghosts.end());
    Ghosts.erase(std::unique(Ghosts.begin(), Ghosts.end()), Ghosts.end());
    TVec all, wanted;
    ORVANE_PETSC(VecCreateMPI(PETSC_COMM_WORLD, Levels.Owned(), PETSC_DETERMINE, &all.Object));
    PetscScalar* v = nullptr;
    ORVANE_PETSC(VecGetArray(all.Object, &v));
    for (std::size_t i = 0; i < Local.size(); ++i)
      v[i] = static_cast<PetscScalar>(Local[i]);
    ORVANE_PETSC(VecRestoreArray(all.Object, &v));
    const auto count = static_cast<PetscInt>(Ghosts.size());
    ORVANE_PETSC(VecCreateSeq(PETSC_COMM_SELF, count, &wanted.Object));
    TIs from;
    ORVANE_PETSC(
        ISCreateGeneral(PETSC_COMM_SELF, count, Ghosts.data(), PETSC_USE_POINTER, &from.Object));
    TScatter scatter;
    ORVANE_PETSC(
        VecScatterCreate(all.Object, from.Object, wanted.Object, nullptr, &scatter.Object));
    ORVANE_PETSC(
        VecScatterBegin(scatter.Object, all.Object, wanted.Object, INSERT_VALUES, SCATTER_FORWARD));
    ORVANE_PETSC(
        VecScatterEnd(scatter.Object, all.Object, wanted.Object, INSERT_VALUES, SCATTER_FORWARD));
    const PetscScalar* w = nullptr;
    ORVANE_PETSC(VecGetArrayRead(wanted.Object, &w));
    GhostCoarse.resize(Ghosts.size());
    for (std::size_t i = 0; i < Ghosts.size(); ++i)
      GhostCoarse[i] = static_cast<PetscInt>(std::lround(PetscRealPart(w[i])));
    ORVANE_PETSC(VecRestoreArrayRead(wanted.Object, &w));
  }

  const TNodeLevels& Levels;
  std::vector<PetscInt> Local; // per owned node, its coarse row or -1
  std::vector<PetscInt> Ghosts, GhostCoarse;
};

// A matrix's rows in compressed form. On one rank the matrix is made on
// these very arrays, which then live as long as it does.
struct TCsr {
  std::vector<PetscInt> Starts, Columns;
  std::vector<PetscScalar> Values;
};

} // namespace

// Here the ends are global node numbers used as rows, and the nodes in [first, end) are owned.
// Corners are flagged in a first pass so the second never gives a corner side ends. A node on a
// side shared by two triangles is written twice with the same two ends.
TNodeLevels NodeLevelsOf(const TSolverInput& in, PetscInt first, PetscInt end) {
  TNodeLevels levels;
  levels.FirstRow = first;
  const auto owned = static_cast<std::size_t>(end - first);
  levels.Ends.assign(owned, {-1, -1});
  levels.X.resize(owned);
  levels.Y.resize(owned);
  std::vector<char> corner(owned, 0);
  auto local = [&](std::int32_t n) {
    return n >= first && n < end ? static_cast<std::size_t>(n - first) : owned;
  };
  for (const TElement& e : in.Elements)
    for (int c = 0; c < 3; ++c)
      if (const std::size_t i = local(e.Nodes[static_cast<std::size_t>(c)]); i < owned)
        corner[i] = 1;
  for (const TElement& e : in.Elements)
    for (int m = 0; m < 3; ++m) {
      const std::size_t i = local(e.Nodes[static_cast<std::size_t>(3 + m)]);
      if (i == owned || corner[i] != 0)
        continue;
      const auto& side = kSideEnds[static_cast<std::size_t>(m)];
      levels.Ends[i] = {e.Nodes[static_cast<std::size_t>(side[0])],
                        e.Nodes[static_cast<std::size_t>(side[1])]};
    }
  for (std::size_t i = 0; i < owned; ++i) {
    const TNode& node = in.Nodes[static_cast<std::size_t>(first) + i];
    levels.X[i] = node.X;
    levels.Y[i] = node.Y;
  }
  return levels;
}

// The same levels built from a rank's local job. Local indices below Owned() are the owned nodes,
// and side ends are turned into global rows through NodeRow, so they may belong to other ranks.
TNodeLevels NodeLevelsOf(const TLocalJob& job) {
  TNodeLevels levels;
  levels.FirstRow = static_cast<PetscInt>(job.FirstRow);
  const auto owned = static_cast<std::size_t>(job.Owned());
  levels.Ends.assign(owned, {-1, -1});
  levels.X.resize(owned);
  levels.Y.resize(owned);
  std::vector<char> corner(owned, 0);
  for (const TElement& e : job.Elements)
    for (int c = 0; c < 3; ++c)
      if (const auto i = static_cast<std::size_t>(e.Nodes[static_cast<std::size_t>(c)]); i < owned)
        corner[i] = 1;
  for (const TElement& e : job.Elements)
    for (int m = 0; m < 3; ++m) {
      const auto i = static_cast<std::size_t>(e.Nodes[static_cast<std::size_t>(3 + m)]);
      if (i >= owned || corner[i] != 0)
        continue;
      const auto& side = kSideEnds[static_cast<std::size_t>(m)];
      levels.Ends[i] = {
          static_cast<PetscInt>(
              job.NodeRow[static_cast<std::size_t>(e.Nodes[static_cast<std::size_t>(side[0])])]),
          static_cast<PetscInt>(
              job.NodeRow[static_cast<std::size_t>(e.Nodes[static_cast<std::size_t>(side[1])])])};
    }
  for (std::size_t i = 0; i < owned; ++i) {
    levels.X[i] = job.Nodes[i].X;
    levels.Y[i] = job.Nodes[i].Y;
  }
  return levels;
}

void BuildInterpolation(const TNodeLevels& levels, TMat& p) {
  const TCoarseRows coarse(levels);
  const PetscInt owned = levels.Owned();
  // The rows handed over whole: set one call at a time they took 0.45 s
  // at 1.3 million unknowns, made in place on one rank 0.2 s.
  auto csr = std::make_unique<TCsr>();
  // Each node has two rows, x then y (row 2i + k), and each row holds at most two entries, hence
  // room for 4 per node.
  csr->Starts.assign(static_cast<std::size_t>(2 * owned + 1), 0);
  csr->Columns.reserve(static_cast<std::size_t>(4 * owned));
  csr->Values.reserve(static_cast<std::size_t>(4 * owned));
  for (PetscInt i = 0; i < owned; ++i) {
    const auto& ends = levels.Ends[static_cast<std::size_t>(i)];
    std::array<PetscInt, 2> at{coarse.Of(levels.FirstRow + i), -1};
    PetscScalar weight = 1.0;
    if (!IsCorner(ends)) {
      at = {coarse.Of(ends[0]), coarse.Of(ends[1])};
      // Each row's columns ascending, as the CSR hand-over needs them.
      if (at[1] < at[0])
        std::swap(at[0], at[1]);
      weight = 0.5;
    }
    // Component k of a corner with coarse row c is column 2c + k with weight 1, and a midside node
    // averages its two ends. For example, ends with coarse rows 9 and 4 become {4, 9}: row 2i gets
    // columns 8 and 18, and row 2i + 1 gets columns 9 and 19, each with weight 0.5. A corner's -1
    // slot adds no entry.
    for (PetscInt k = 0; k < 2; ++k) {
      for (PetscInt c : at)
        if (c >= 0) {
          csr->Columns.push_back(2 * c + k);
          csr->Values.push_back(weight);
        }
      csr->Starts[static_cast<std::size_t>(2 * i + k + 1)] =
          static_cast<PetscInt>(csr->Columns.size());
    }
  }
  Mat& m = p.Object;
  // The columns are the rank's own corners, two per corner, as TCoarseRows numbered them. On one
  // rank the matrix is built directly on the CSR arrays, so KeepWith ties their lifetime to it; on
  // several ranks the arrays only feed preallocation and are freed on return.
  if (Ranks() == 1) {
    ORVANE_PETSC(MatCreateSeqAIJWithArrays(PETSC_COMM_WORLD, 2 * owned, 2 * coarse.Owned,
                                           csr->Starts.data(), csr->Columns.data(),
                                           csr->Values.data(), &m));
    ORVANE_PETSC(MatSetBlockSizes(m, 2, 2));
    KeepWith(m, std::move(csr));
    return;
  }
  ORVANE_PETSC(MatCreate(PETSC_COMM_WORLD, &m));
  ORVANE_PETSC(MatSetSizes(m, 2 * owned, 2 * coarse.Owned, PETSC_DETERMINE, PETSC_DETERMINE));
  ORVANE_PETSC(MatSetBlockSizes(m, 2, 2));
  ORVANE_PETSC(MatSetType(m, MATMPIAIJ));
  ORVANE_PETSC(
      MatMPIAIJSetPreallocationCSR(m, csr->Starts.data(), csr->Columns.data(), csr->Values.data()));
}

// Only shapes the preconditioner. The interpolation and the coarse operator come from
// FinishTwoLevel, which needs the assembled stiffness. In PCMG, level 1 is the fine level and
// level 0 the coarse one.
void StartTwoLevel(PC pc) {
  ORVANE_PETSC(PCSetType(pc, PCMG));
  ORVANE_PETSC(PCMGSetLevels(pc, 2, nullptr));
  ORVANE_PETSC(PCMGSetType(pc, PC_MG_MULTIPLICATIVE));
  ORVANE_PETSC(PCMGSetCycleType(pc, PC_MG_CYCLE_V));
  KSP smoother = nullptr;
  ORVANE_PETSC(PCMGGetSmoother(pc, 1, &smoother));
  ORVANE_PETSC(KSPSetType(smoother, KSPCHEBYSHEV));
  // The largest eigenvalue of the Jacobi-scaled operator from five CG
  // steps instead of PETSc's ten: each step is a product with the fine
  // matrix. Five steps come out about 4% lower (3.20 against 3.35 at 1.3
  // million unknowns, 3.39 after fifty), so the upper end is stretched
  // by 1.15 instead of 1.1 and the sweep keeps the damping of ten steps
  // (30 iterations either way there, 32 at 8 million).
  // -mg_levels_1_esteig_ksp_max_it and -mg_levels_1_ksp_chebyshev_esteig
  // still choose otherwise.
  ORVANE_PETSC(KSPChebyshevEstEigSet(smoother, 0.0, 0.1, 0.0, 1.15));
  // The five-step limit is set only when an estimating KSP is returned.
  KSP estimate = nullptr;
  ORVANE_PETSC(KSPChebyshevEstEigGetKSP(smoother, &estimate));
  if (estimate != nullptr)
    ORVANE_PETSC(KSPSetTolerances(estimate, PETSC_DEFAULT, PETSC_DEFAULT, PETSC_DEFAULT, 5));
  // One Jacobi-preconditioned Chebyshev iteration for each smoothing.
  ORVANE_PETSC(KSPSetTolerances(smoother, PETSC_DEFAULT, PETSC_DEFAULT, PETSC_DEFAULT, 1));
  PC smooth = nullptr;
  ORVANE_PETSC(KSPGetPC(smoother, &smooth));
  ORVANE_PETSC(PCSetType(smooth, PCJACOBI));
  // The coarse level applies GAMG once, with no Krylov iterations of its own.
  KSP coarse = nullptr;
  ORVANE_PETSC(PCMGGetCoarseSolve(pc, &coarse));
  ORVANE_PETSC(KSPSetType(coarse, KSPPREONLY));
  PC amg = nullptr;
  ORVANE_PETSC(KSPGetPC(coarse, &amg));
  ORVANE_PETSC(PCSetType(amg, PCGAMG));
}

// Returns without change unless pc is still a two-level PCMG, so options that changed the type or
// the level count are left in force.
void FinishTwoLevel(PC pc, Mat k, const TNodeLevels& levels) {
  PetscBool mg = PETSC_FALSE;
  ORVANE_PETSC(PetscObjectTypeCompare(reinterpret_cast<PetscObject>(pc), PCMG, &mg));
  PetscInt count = 0;
  if (mg == PETSC_TRUE)
    ORVANE_PETSC(PCMGGetLevels(pc, &count));
  if (count != 2)
    return;
  TMat p, coarse;
  BuildInterpolation(levels, p);
  ORVANE_PETSC(PCMGSetInterpolation(pc, 1, p.Object));
  // The Galerkin coarse operator P^T K P over the corner unknowns, marked symmetric and positive
  // definite for GAMG.
  ORVANE_PETSC(MatPtAP(k, p.Object, MAT_INITIAL_MATRIX, PETSC_DEFAULT, &coarse.Object));
  ORVANE_PETSC(MatSetBlockSizes(coarse.Object, 2, 2));
  ORVANE_PETSC(MatSetOption(coarse.Object, MAT_SYMMETRIC, PETSC_TRUE));
  ORVANE_PETSC(MatSetOption(coarse.Object, MAT_SPD, PETSC_TRUE));

  // The corners' rigid-body modes guide GAMG's coarse spaces.
  TVec coordinates;
  // The coarse vector's owned entries follow the owned corners in node order, the same order
  // TCoarseRows numbered them. Walking the owned nodes and skipping midside ones therefore writes
  // x, y pairs in coarse-row order.
  ORVANE_PETSC(MatCreateVecs(coarse.Object, &coordinates.Object, nullptr));
  ORVANE_PETSC(VecSetBlockSize(coordinates.Object, 2));
  PetscScalar* c = nullptr;
  ORVANE_PETSC(VecGetArray(coordinates.Object, &c));
  std::size_t at = 0;
  for (std::size_t i = 0; i < levels.Ends.size(); ++i)
    if (IsCorner(levels.Ends[i])) {
      c[at++] = levels.X[i];
      c[at++] = levels.Y[i];
    }
  ORVANE_PETSC(VecRestoreArray(coordinates.Object, &c));
  TNullSpace rigid;
  ORVANE_PETSC(MatNullSpaceCreateRigidBody(coordinates.Object, &rigid.Object));
  ORVANE_PETSC(MatSetNearNullSpace(coarse.Object, rigid.Object));

  // StartTwoLevel gave the coarse KSP no operator; GAMG builds its hierarchy from this one.
  KSP solve = nullptr;
  ORVANE_PETSC(PCMGGetCoarseSolve(pc, &solve));
  ORVANE_PETSC(KSPSetOperators(solve, coarse.Object, coarse.Object));
}

} // namespace orvanesolve
