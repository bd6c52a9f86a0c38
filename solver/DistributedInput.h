#pragma once
// The job read for many ranks: rank 0 reads the files record by record, with
// the same checks and messages as ReadSolverInput, and sends each record to
// the ranks that need it in bounded rounds; then every rank asks the owners
// for the nodes it holds as ghosts. No rank holds the whole mesh.
//
// One reader keeps a faulty file's first fault, and the order of the files'
// faults, the one-rank ones; parsing is a small part of a solve.

#include "solver/LocalJob.h"

#include <string>

namespace orvanesolve {

// Collective. This rank's share, the one ShareOf gives from the whole job.
// Every rank raises the same ESolverError when a file is refused.
TLocalJob ReadLocalJob(const std::string& runDescriptionPath);

} // namespace orvanesolve
