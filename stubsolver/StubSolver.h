#pragma once
// The stub solver's run: read the run description, seed the generator from
// the time of day and write the result file.

#include "RandomGenerator.h"
#include "TextInput.h"

#include <cstdint>
#include <string>

namespace stubsolver {

inline constexpr const char* kRunDescriptionName = "in.txt";

struct TRunDescription {
  std::int32_t nodeCount = 0; // the first integer of the first line
  std::string resultPath;     // the sixth line, taken whole
};

// Six integers, then the rest of that line is skipped, then five lines; only
// the first integer and the last line are kept. Raises EInOutError.
TRunDescription ReadRunDescription(TTextInput& input);
TRunDescription ReadRunDescription(const std::string& path);

// The whole run. Failures are reported on `consoleFd`, which also receives
// the result lines when the result path is empty. Returns the exit status:
// 0 on success, 1 after a failure.
int RunStubSolver(const std::string& runDescriptionPath, const TTimeSource& timeSource,
                  int consoleFd);

} // namespace stubsolver
