#include "analysis/SolverWatcher.h"

#include "analysis/SolverDoneLine.h"
#include "analysis/SolverProgress.h"
#include "model/NumberText.h"

#include <chrono>
#include <filesystem>

namespace orvane {

double TSolverWatcher::SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TSolverWatcher::TSolverWatcher(TClock clock) : clock_(std::move(clock)) {}

std::string TSolverWatcher::Start(const std::string& program) {
  program_ = program;
  output_.clear();
  doneMessage_.clear();
  start_ = clock_();
  return "Message: " + std::filesystem::path(program).filename().string() + " started";
}

std::optional<std::string> TSolverWatcher::Line(std::string_view line) {
  if (output_.size() > kSolverOutputLimit) {
    // Cut at a line start, so that the first kept line is a whole one.
    std::size_t cut = output_.size() - kKeptSolverOutput;
    const std::size_t lineStart = output_.find('\n', cut);
    if (lineStart != std::string::npos)
      cut = lineStart + 1;
    output_.erase(0, cut);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  output_ += line;
  output_ += '\n';
  // A safety run ends with its answer, which is what the person waited for;
  // the time it took is in the output kept.
  if (const auto safety = ParseSafetyRunEnd(line)) {
    doneMessage_ = "Message: Factor of safety " + safety->Factor;
    return doneMessage_;
  }
  const auto message = SolverMessageFor(line);
  if (message && line.starts_with(kDoneLead))
    doneMessage_ = *message;
  return message;
}

namespace {

std::string WithoutTrailingBlankLines(std::string text) {
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// The caption first, then what the solver wrote, for the message box.
std::string Report(const std::string& message, const std::string& output) {
  const std::string written = WithoutTrailingBlankLines(output);
  return written.empty() ? message : message + "\n\n" + written;
}

} // namespace

TSolverRunEnd TSolverWatcher::End(int exitCode, bool crashed, bool failedToStart) const {
  if (failedToStart) {
    const std::string reason = "The solver could not be started: " + program_;
    return {"Message: " + reason, reason, reason};
  }
  if (crashed) {
    const std::string reason = "The solver stopped abnormally; the previous result is kept";
    return {"Message: " + reason, Report(reason, output_), "The solver stopped abnormally"};
  }
  if (exitCode != 0) {
    const std::string message = SolverFailureMessage(output_, exitCode);
    return {message,
            Report("The solver failed with exit status " + std::to_string(exitCode), output_),
            message.substr(message.find(' ') + 1)};
  }
  if (!doneMessage_.empty())
    return {doneMessage_, {}, {}};
  // A solver that says nothing, like the stand-in, is timed here.
  return {"Message: Solved in " + FormatFixed2(clock_() - start_) + " s", {}, {}};
}

} // namespace orvane
