#pragma once
// orvane-batch safety: the factor of safety of a project by strength
// reduction, for a person at a terminal or a script.

#include "BatchCommands.h"

namespace orvane::batch {

// safety FILE.poj WORKDIR [--np N]: lays WORKDIR out and runs orvanesolve
// --safety there as solve runs the solver, then prints nodes, elements,
// seconds, factor_of_safety F, bracket LOW HIGH and trials T from the
// out/safety.txt the run wrote. The result file holds the state at F.
int Safety(const TArguments& args, std::ostream& out);

} // namespace orvane::batch
