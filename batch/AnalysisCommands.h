#pragma once
// The analysis subcommands of orvane-batch: write what entering analysis
// mode writes, optionally run the solver, and summarise a result as the
// result viewer reads it.

#include "BatchCommands.h"

namespace orvane::batch {

// analyze FILE.poj WORKDIR [--solve]: WORKDIR stands for the start-up
// directory; its folders in, out and Analyze are not created. With --solve,
// runs WORKDIR/Analyze/orvanesolve there when it can be run, else
// WORKDIR/Analyze/stubsolver, waits, and returns its status.
int Analyze(const TArguments& args, std::ostream& out);

// results WORKDIR: nodes, elements, rows, columns, then min_k and max_k of
// every column k; for the real solver's eight columns also the largest
// displacement, max_displacement.
int Results(const TArguments& args, std::ostream& out);

} // namespace orvane::batch
