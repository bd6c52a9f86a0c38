#pragma once
// orvane-batch solve: the whole road from a project to a solution with the
// real solver, for a person at a terminal or a script.

#include "BatchCommands.h"

namespace orvane::batch {

// solve FILE.poj WORKDIR [--np N]: creates WORKDIR's folders in, out and
// Analyze, writes the solver input there, runs the orvanesolve installed
// beside orvane-batch (or, in the build tree, in ../solver beside it) in
// WORKDIR/Analyze, through "mpirun -np N" with --np, and prints nodes,
// elements, seconds, max_displacement with its node, and the ranges of p
// and Energy. The solver's own output goes to standard error.
int Solve(const TArguments& args, std::ostream& out);

} // namespace orvane::batch
