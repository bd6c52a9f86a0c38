#pragma once
// The job read for many ranks: rank 0 reads the files record by record, with
// the same checks and messages as ReadSolverInput, and sends each record in
// bounded rounds to its home, the rank whose even share of the file's
// numbers holds it. The ranks then split the triangles by place, give each
// node's row to the lowest rank whose triangles name it (solver/Partition),
// and gather their halos, edge loads and nodes from the homes. No rank
// holds the whole mesh.
//
// One reader keeps a faulty file's first fault, and the order of the files'
// faults, the one-rank ones; parsing is a small part of a solve.

#include "solver/LocalJob.h"

#include <string>

namespace orvanesolve {

// Collective. This rank's share; on one rank, the share ShareOf gives.
// Every rank raises the same ESolverError when a file is refused.
TLocalJob ReadLocalJob(const std::string& runDescriptionPath);

} // namespace orvanesolve
