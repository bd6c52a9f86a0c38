/*
 * Turns solver output lines into message-line captions. Both functions strip CR and LF line ends
 * first, so CR LF and LF endings read the same.
 */
#include "SolverProgress.h"

namespace orvane {

namespace {

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

} // namespace

std::optional<std::string> SolverMessageFor(std::string_view line) {
  line = WithoutLineEnd(line);
  if (line.starts_with(kProgressLead)) {
    const std::string_view rest = line.substr(kProgressLead.size());
    // A bare "progress: " with nothing after it leaves the message line unchanged.
    if (rest.empty())
      return std::nullopt;
    return "Message: " + std::string(rest);
  }
  if (line.starts_with(kSolvedLead))
    return "Message: Solved in " + std::string(line.substr(kSolvedLead.size()));
  // The solver's last line says what it solved, then how long it took.
  if (line.starts_with(kDoneLead)) {
    // rfind takes the last "solved in"; e.g. "done: 9 nodes, solved in 0.4 s" gives "Message:
    // Solved in 0.4 s".
    const std::size_t solved = line.rfind(kSolvedLead);
    if (solved != std::string_view::npos)
      return "Message: Solved in " + std::string(line.substr(solved + kSolvedLead.size()));
    return std::nullopt;
  }
  if (line.starts_with(kErrorLead) && line.size() > kErrorLead.size())
    return "Message: " + std::string(line.substr(kErrorLead.size()));
  return std::nullopt;
}

std::string SolverFailureMessage(std::string_view errorOutput, int exitStatus) {
  std::string_view rest = errorOutput;
  // Walks backwards one line at a time. Stripping line ends first stops a trailing newline from
  // passing for an empty last line, and blank or bare "error: " lines are skipped.
  while (!rest.empty()) {
    rest = WithoutLineEnd(rest);
    const std::size_t start = rest.find_last_of('\n');
    std::string_view line = start == std::string_view::npos ? rest : rest.substr(start + 1);
    rest = start == std::string_view::npos ? std::string_view{} : rest.substr(0, start);
    line = WithoutLineEnd(line);
    if (line.starts_with(kErrorLead))
      line.remove_prefix(kErrorLead.size());
    if (line.find_first_not_of(" \t") != std::string_view::npos)
      return "Message: " + std::string(line);
  }
  return "Message: The solver failed with exit status " + std::to_string(exitStatus);
}

} // namespace orvane
