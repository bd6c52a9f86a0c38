#pragma once
// What the program keeps of one run of the solver while it runs: the tail
// of its output, the caption of its last line, and when it began. The
// window that started the solver hands it the process's lines and end and
// shows the captions it answers; nothing here knows of windows or
// processes, so a run can be replayed line by line.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Past this much kept output only the last kKeptSolverOutput characters
// stay: a failure report needs the last lines, and a chatty solver must not
// grow the program without bound.
inline constexpr std::size_t kSolverOutputLimit = 65536;
inline constexpr std::size_t kKeptSolverOutput = 4096;

// How a run ended, as the message line and, for a failure, a message box
// show it.
struct TSolverRunEnd {
  std::string Message;
  // The failure with everything the solver wrote about it; empty when the
  // run succeeded.
  std::string FailureReport;
  // The failure in one line, for what the results of the run are then
  // called; empty when the run succeeded.
  std::string FailureReason;
};

class TSolverWatcher {
public:
  // Seconds on a clock that never goes back.
  using TClock = std::function<double()>;
  static double SteadySeconds();

  explicit TSolverWatcher(TClock clock = SteadySeconds);

  // A run of `program` begins; the caption that announces it.
  std::string Start(const std::string& program);
  // One line of output, its line end gone or not; the caption it brings,
  // or nothing when the message line stays as it is. A safety run's trial
  // lines show as they stand ("Message: F = 1.35: converged in 8 steps"),
  // its last line as "Message: Factor of safety 1.39".
  std::optional<std::string> Line(std::string_view line);
  TSolverRunEnd End(int exitCode, bool crashed, bool failedToStart) const;

  // The output kept so far, each line ended by '\n'.
  const std::string& Output() const { return output_; }

private:
  TClock clock_;
  std::string program_;
  std::string output_;
  std::string doneMessage_;
  double start_ = 0;
};

} // namespace orvane
