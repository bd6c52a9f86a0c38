/*
 * Writes each event as one flushed line when enabled, and throttles the percentages of each stage
 * so that a line appears only after a rise of at least `step`, or on first reaching 100.
 */
#include "solver/Progress.h"

#include <cstdio>

namespace orvanesolve {

void TProgress::Line(const std::string& line) {
  if (!enabled_)
    return;
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void TProgress::Stage(const std::string& stage) {
  lastStage_ = stage;
  lastPercent_ = -1;
  Line("progress: " + stage);
}

void TProgress::Percent(const std::string& stage, int percent, int step) {
  if (percent < 0)
    percent = 0;
  if (percent > 100)
    percent = 100;
  if (stage != lastStage_) {
    lastStage_ = stage;
    lastPercent_ = -1;
  }
  // With step 10 and 40 last written, 45 is skipped and 50 written; 100 is written even after 95,
  // but a second 100 is not.
  if (lastPercent_ >= 0 && percent < lastPercent_ + step && !(percent == 100 && lastPercent_ < 100))
    return;
  lastPercent_ = percent;
  Line("progress: " + stage + " " + std::to_string(percent) + "%");
}

void TProgress::Done(const std::string& text) {
  Line("done: " + text);
}
void TProgress::Error(const std::string& text) {
  Line("error: " + text);
}

} // namespace orvanesolve
