#pragma once
// The run description in.txt: the sizes of the problem and where the solver
// finds its input and puts its result.

#include "model/Model.h"

#include <string>

namespace orvane {

// Six lines: "nodes elements 2 6 0 materials", then the node, element,
// material, traction and result file paths, each as given. Creates or
// truncates `path`; raises EInOutError.
void WriteRunDescription(const TModel& m, const std::string& path, const std::string& nodeFile,
                         const std::string& elementFile, const std::string& materialFile,
                         const std::string& tractionFile, const std::string& resultFile);

} // namespace orvane
