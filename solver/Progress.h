#pragma once
// Progress on standard output, one line per event, flushed at once so a
// watching program can show the latest line:
//   progress: STAGE
//   progress: STAGE NN%
//   done: TEXT         (last line of a run that wrote its result)
//   error: TEXT        (last line of a run that failed)
// Only one process of a parallel run reports.

#include <string>

namespace orvanesolve {

class TProgress {
public:
  explicit TProgress(bool enabled) : enabled_(enabled) {}
  void Stage(const std::string& stage);
  // Reports only when the whole percentage grew by `step` or more since the
  // last report of this stage, and always 100.
  void Percent(const std::string& stage, int percent, int step = 10);
  void Done(const std::string& text);
  void Error(const std::string& text);

private:
  void Line(const std::string& line);
  bool enabled_;
  std::string lastStage_;
  int lastPercent_ = -1;
};

} // namespace orvanesolve
