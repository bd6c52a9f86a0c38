#pragma once
// safety.txt, beside the result file: one line per trial of the strength
// reduction, then the factor and its bracket, CR LF lines:
//   F converged steps newton_iterations largest_displacement
//   1 yes 6 21 0.0123
//   ...
//   factor_of_safety 1.39
//   bracket 1.39 1.3925
// Numbers in the shortest form that reads back to the same double. The
// factor is the bracket's lower end, the largest factor that carried the
// loads.

#include "solver/SafetySearch.h"

#include <string>

namespace orvanesolve {

std::string SafetyText(const TSafetySearch& search);

// safety.txt in the folder of `resultFile`.
std::string SafetyFilePath(const std::string& resultFile);

// Written under a temporary name and renamed into place; raises
// ESolverError naming the file when it cannot be written.
void WriteSafetyFile(const std::string& path, const TSafetySearch& search);

// A factor of safety left from an earlier run must not outlive the result
// that an ordinary run replaces; a missing file is fine.
void RemoveSafetyFile(const std::string& resultFile);

} // namespace orvanesolve
