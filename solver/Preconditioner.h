#pragma once
// The two-level preconditioner of the iterative solve. The 6-node
// triangle's displacements contain the 3-node triangle's on the same mesh:
// a corner node keeps its value and a mid-side node takes the mean of its
// side's two corners. That interpolation P is exact and very sparse, so the
// coarse operator P^T K P on the corner nodes alone costs little to form,
// and the algebraic multigrid, which dominates the set-up, works on a
// problem several times smaller. The fine level is smoothed with a few
// matrix products per iteration.
//
// The builder needs only, per owned node, whether it is a corner and, for
// a mid-side node, the block rows of its side's two corners, so that a rank
// holding only its share of the mesh can supply it.

#include "solver/LocalJob.h"
#include "solver/PetscObjects.h"
#include "solver/SolverInput.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvanesolve {

// The owned nodes' part in the two levels.
struct TNodeLevels {
  PetscInt FirstRow = 0; // block row of the first owned node
  // Per owned node: {-1, -1} for a corner (or a node no triangle uses),
  // else the block rows of the two corners its side joins.
  std::vector<std::array<PetscInt, 2>> Ends;
  std::vector<double> X, Y; // per owned node, for the coarse rigid-body modes

  PetscInt Owned() const { return static_cast<PetscInt>(Ends.size()); }
};

// The levels of the owned block rows [first, end) of a job every rank holds
// whole. Nodes 0-2 of a triangle are corners; 3 lies on side 0-1, 4 on 1-2,
// 5 on 2-0. A node that is a corner of any triangle stays a corner.
TNodeLevels NodeLevelsOf(const TSolverInput& in, PetscInt first, PetscInt end);

// The same from a rank's share of the mesh. An owned node that only other
// ranks' triangles name stays a coarse node of its own: the rank cannot
// tell whether it is a corner, and an extra coarse node costs little.
TNodeLevels NodeLevelsOf(const TLocalJob& job);

// The interpolation from the corner nodes' displacements to all nodes', a
// matrix of 2 x 2 identity blocks (halves on mid-side rows). Coarse block
// rows are numbered rank by rank in the order of the fine rows. Collective.
void BuildInterpolation(const TNodeLevels& levels, TMat& p);

// Makes pc a two-level multigrid for k (block size 2, rows owned as levels
// says): one Chebyshev/Jacobi sweep on the fine level (cheaper per unit of
// convergence than more sweeps or SOR), one GAMG cycle with the rigid-body
// modes of the corner nodes on the coarse level. Configures only;
// FinishTwoLevel forms the coarse operator once the options database has
// had its word, and does nothing if the preconditioner is no longer a
// two-level PCMG.
void StartTwoLevel(PC pc);
void FinishTwoLevel(PC pc, Mat k, const TNodeLevels& levels);

} // namespace orvanesolve
