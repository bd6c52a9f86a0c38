#pragma once
// orvane-batch solve: the whole road from a project to a solution with the
// real solver, for a person at a terminal or a script.

#include "BatchCommands.h"

#include "analysis/AnalysisPaths.h"

#include <string>
#include <vector>

namespace orvane::batch {

// solve FILE.poj WORKDIR [--np N]: creates WORKDIR's folders in, out and
// Analyze, writes the solver input there, runs the orvanesolve installed
// beside orvane-batch (or, in the build tree, in ../solver beside it) in
// WORKDIR/Analyze, through "mpirun -np N" with --np, and prints nodes,
// elements, seconds, max_displacement with its node, and the ranges of p
// and Energy. An elasto-plastic solve (a project with a Mohr-Coulomb
// material) adds the load factor reached, its steps, the integration points
// that yielded of all, and the largest plastic strain. The solver's own
// output goes to standard error.
int Solve(const TArguments& args, std::ostream& out);

// What a finished run of the solver leaves for its command to report.
struct TSolverJob {
  TAnalysisPaths Paths;
  double Seconds = 0.0;
  // The solver's last "done: " line, less its line end; empty when it wrote
  // none.
  std::string DoneLine;
};

// The road that every command running orvanesolve takes: reads
// FILE.poj WORKDIR [--np N] (EUsage with `usage` otherwise), finds the
// solver, opens and checks the project before anything is written, lays
// WORKDIR out, writes the input and runs the solver there with `options`
// after its name. Raises with the solver's message and exit status when it
// fails.
TSolverJob RunSolverJob(const TArguments& args, const std::string& usage,
                        const std::vector<std::string>& options);

} // namespace orvane::batch
