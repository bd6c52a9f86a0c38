#pragma once
// The shape and held checks of solver/JobChecks on a job that the ranks
// hold in shares. Every rank calls them (they are collective over
// PETSC_COMM_WORLD); when the whole job fails a check, every rank raises
// ESolverError with the message the check on the whole job gives, and when
// it passes, none does. No rank gathers the mesh: the held check gathers a
// graph of parts on rank 0, which decides.

#include "solver/Elasticity.h"
#include "solver/LocalJob.h"

namespace orvanesolve {

// The materials that some triangle of any rank uses.
void CheckMaterialsOnRanks(const TLocalJob& job, TPlaneMode mode);
void CheckTrianglesOnRanks(const TLocalJob& job);
void CheckHeldOnRanks(const TLocalJob& job);

} // namespace orvanesolve
