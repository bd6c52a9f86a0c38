#pragma once
// Starting a solver program in its folder and waiting for it, as Analyze
// Mode starts it there (but without waiting).

#include <string>
#include <vector>

namespace orvane::batch {

// Runs argv[0] (a path, or a name looked up on PATH when `searchPath`) with
// `argv` in `folder` and returns its exit status. When `outputToErr`, the
// program's standard output goes to standard error, so that this process's
// own standard output carries only its report. Raises std::runtime_error
// "cannot start SHOWN: reason" when the program cannot be started, and when
// it is ended by a signal. `shown` names the program in those messages.
int RunInFolder(const std::string& folder, const std::vector<std::string>& argv,
                const std::string& shown, bool searchPath = false, bool outputToErr = false);

// The folder that holds this program's executable, without a trailing
// separator.
std::string OwnFolder();

} // namespace orvane::batch
