#pragma once
// Starting a program in its folder and waiting for it, as Analyze Mode
// starts a solver there (but without waiting).

#include <string>
#include <vector>

namespace orvane::batch {

// Runs argv[0] (a path, or a name looked up on PATH when `searchPath`) with
// `argv` in `folder` and returns its exit status. Raises std::runtime_error
// "cannot start SHOWN: reason" when the program cannot be started, and when
// it is ended by a signal. `shown` names the program in those messages.
//
// With `errorMessage`, the program's standard output is passed on to
// standard error line by line, so that this process's own standard output
// carries only its report; a solver's last line "error: MESSAGE" is held
// back instead and MESSAGE stored there, for the caller to print once.
// With `doneLine` as well, the last line beginning "done: " is stored there
// (less its line end) besides being passed on: its figures are the run's.
int RunInFolder(const std::string& folder, const std::vector<std::string>& argv,
                const std::string& shown, bool searchPath = false,
                std::string* errorMessage = nullptr, std::string* doneLine = nullptr);

// The folder that holds this program's executable, without a trailing
// separator.
std::string OwnFolder();

} // namespace orvane::batch
