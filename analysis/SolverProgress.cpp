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
    if (rest.empty())
      return std::nullopt;
    return "Message: " + std::string(rest);
  }
  if (line.starts_with(kSolvedLead))
    return "Message: Solved in " + std::string(line.substr(kSolvedLead.size()));
  return std::nullopt;
}

} // namespace orvane
