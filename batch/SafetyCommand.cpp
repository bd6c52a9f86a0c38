/*
 * Runs the solver with --safety along the same road as solve. It then reads the safety file that
 * run left beside the result set, and prints figures from both as "name value" lines.
 */
#include "SafetyCommand.h"

#include "SolveCommand.h"

#include "analysis/ResultLoad.h"
#include "analysis/SafetyResult.h"
#include "model/NumberText.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace orvane::batch {

namespace {

constexpr const char* kUsage = "safety FILE.poj WORKDIR [--np N]";

// Formats a real with AppendShortestReal, so the factor and its bracket print with only the digits
// they need.
std::string Shortest(double value) {
  std::string text;
  AppendShortestReal(text, value);
  return text;
}

} // namespace

int Safety(const TArguments& args, std::ostream& out) {
  const TSolverJob job = RunSolverJob(args, kUsage, {"--safety"});
  const std::string safetyFile = SafetyFileFor(job.Paths);
  // A safety file older than the result was left by an earlier run: this
  // run's factor is not in it.
  if (!FactorOfSafetyFor(job.Paths) && std::filesystem::exists(safetyFile) &&
      std::filesystem::last_write_time(safetyFile) <
          std::filesystem::last_write_time(job.Paths.ResultFile))
    throw std::runtime_error(safetyFile + " is older than " + job.Paths.ResultFile +
                             ": the solver did not write this run's factor of safety");
  const TSafetyResult safety = ReadSafetyFile(safetyFile);
  const TResultData data = LoadResultSet(job.Paths);
  out << "nodes " << data.ResultNodes.size() << '\n';
  out << "elements " << data.ResultElements.size() << '\n';
  out << "seconds " << FormatFixed2(job.Seconds) << '\n';
  out << "factor_of_safety " << Shortest(safety.Factor) << '\n';
  out << "bracket " << Shortest(safety.BracketLow) << ' ' << Shortest(safety.BracketHigh) << '\n';
  out << "trials " << safety.Trials.size() << '\n';
  return 0;
}

} // namespace orvane::batch
