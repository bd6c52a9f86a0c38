// stubsolver: stands in for the structural solver. Reads the run description
// in.txt from the working directory and writes a result file of the expected
// shape filled with pseudo-random numbers.

#include "stubsolver/StubSolver.h"

#include <csignal>
#include <unistd.h>

int main() {
  // A console that went away must end in a failure report and status 1, not
  // in a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  return stubsolver::RunStubSolver(stubsolver::kRunDescriptionName, stubsolver::CurrentUtcTimeOfDay,
                                   STDOUT_FILENO);
}
