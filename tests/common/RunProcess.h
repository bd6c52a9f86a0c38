#pragma once
// Runs a program as a real process, without a shell, and gathers what it
// printed and how it ended.

#include <string>
#include <vector>

namespace orvane::testing {

struct TProcessResult {
  int status = -1; // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

// `workingDir` empty: the test's own working folder.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workingDir = {});

} // namespace orvane::testing
