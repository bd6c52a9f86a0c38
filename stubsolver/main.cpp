// stubsolver: stands in for the structural solver. Reads the run description
// in.txt from the working directory and writes a result file of the expected
// shape filled with pseudo-random numbers.

#include "stubsolver/StubSolver.h"

#include "OrvaneVersion.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

constexpr const char* kUsage = "usage: stubsolver [--help | --version]\n";

// Orvane starts the program without arguments; these are for a person at a
// console, and anything else is refused rather than run by mistake.
int AnswerArguments(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << ORVANE_VERSION_LINE("stubsolver");
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kUsage
              << "Stands in for the solver: reads the run description in.txt from the working\n"
                 "folder and writes one line of two pseudo-random numbers per node into the\n"
                 "result file that it names. Nothing is printed on success; a failure is\n"
                 "reported on standard output with exit status 1. See stubsolver(1).\n";
    return 0;
  }
  std::cerr << kUsage;
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 1)
    return AnswerArguments(argc, argv);
  // A console that went away must end in a failure report and status 1, not
  // in a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  return stubsolver::RunStubSolver(stubsolver::kRunDescriptionName, stubsolver::CurrentUtcTimeOfDay,
                                   STDOUT_FILENO);
}
