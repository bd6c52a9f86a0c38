#include "SolverChoice.h"

#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

std::string SolverProgramIn(const std::string& solverFolder) {
  const std::string path = solverFolder + kRealSolverName;
  struct stat info {};
  // A folder of that name is "executable" too, but cannot be started.
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      ::access(path.c_str(), X_OK) == 0)
    return kRealSolverName;
  return kStubSolverName;
}

} // namespace orvane
