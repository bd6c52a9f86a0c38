#include "AnalysisCommands.h"

#include "analysis/AnalysisInput.h"
#include "analysis/AnalysisPaths.h"
#include "analysis/ResultCheck.h"
#include "analysis/ResultReaders.h"
#include "model/Model.h"
#include "model/NumberFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <ostream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane::batch {

namespace {

constexpr const char* kSolverName = "stubsolver";

// Runs the solver in its folder, as the program starts it there, and waits
// for it. A child that cannot start reports why through a pipe that closes
// by itself when the exec succeeds.
int RunSolver(const std::string& folder) {
  const std::string shown = folder + kSolverName;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot start " + shown + ": " + std::strerror(errno));
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    throw std::runtime_error("cannot start " + shown + ": " + std::strerror(error));
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string program = std::string("./") + kSolverName;
    char* const argv[] = {program.data(), nullptr};
    if (::chdir(folder.c_str()) == 0)
      ::execv(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t put = ::write(pipeEnds[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  int error = 0;
  ssize_t got = 0;
  do
    got = ::read(pipeEnds[0], &error, sizeof error);
  while (got < 0 && errno == EINTR);
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof error))
    throw std::runtime_error("cannot start " + shown + ": " + std::strerror(error));
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  if (WIFSIGNALED(status))
    throw std::runtime_error(shown + " ended by signal " + std::to_string(WTERMSIG(status)));
  return 1;
}

} // namespace

int Analyze(const TArguments& args, std::ostream&) {
  const bool solve = args.size() == 3 && args[2] == "--solve";
  if (args.size() != 2 && !solve)
    throw EUsage{"analyze FILE.poj WORKDIR [--solve]"};
  OpenForBatch(args[0]);
  const TAnalysisPaths paths = AnalysisPathsUnder(args[1]);
  WriteAnalysisInput(TheModel(), TheNodeFixity(), paths);
  return solve ? RunSolver(paths.SolverFolder) : 0;
}

int Results(const TArguments& args, std::ostream& out) {
  if (args.size() != 1)
    throw EUsage{"results WORKDIR"};
  const TAnalysisPaths paths = AnalysisPathsUnder(args[0]);
  TResultData& data = TheResultData();
  ReadNodeFile(paths.NodeFile, data);
  ReadElementFile(paths.ElementFile, data);
  ReadResultFile(paths.ResultFile, data.ResultValues);
  // The viewer would refuse to draw such a result; so does this summary.
  const std::string mismatch = ResultMismatch(data, 0);
  if (!mismatch.empty())
    throw std::runtime_error(mismatch);
  const std::size_t rows = data.ResultValues.size();
  const std::size_t columns = rows == 0 ? 0 : data.ResultValues.front().size();
  out << "nodes " << data.ResultNodes.size() << '\n';
  out << "elements " << data.ResultElements.size() << '\n';
  out << "rows " << rows << '\n';
  out << "columns " << columns << '\n';
  for (std::size_t k = 0; k < columns; ++k) {
    double low = data.ResultValues.front()[k];
    double high = low;
    for (const T1DFloats& row : data.ResultValues) {
      low = std::min(low, row[k]);
      high = std::max(high, row[k]);
    }
    out << "min_" << k + 1 << ' ' << FormatGeneral(low) << '\n';
    out << "max_" << k + 1 << ' ' << FormatGeneral(high) << '\n';
  }
  return 0;
}

} // namespace orvane::batch
