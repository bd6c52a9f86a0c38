#pragma once
// What a factor-of-safety run of orvanesolve leaves beside its result file:
// safety.txt, one line per trial factor and then the factor and its
// bracket. The result file of such a run holds the state at the factor, so
// the two are shown together, but only while they belong together.

#include "analysis/AnalysisPaths.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

inline constexpr const char* kSafetyFileName = "safety.txt";
inline constexpr const char* kSafetyHeader =
    "F converged steps newton_iterations largest_displacement";

struct TSafetyTrial {
  double Factor = 0.0;
  bool Converged = false;
  std::int32_t Steps = 0;
  std::int32_t NewtonIterations = 0;
  double LargestDisplacement = 0.0;
};

struct TSafetyResult {
  std::vector<TSafetyTrial> Trials;
  // The bracket's converged (lower) end.
  double Factor = 0.0;
  double BracketLow = 0.0;
  double BracketHigh = 0.0;
};

// safety.txt in the folder of the result file.
std::string SafetyFileFor(const TAnalysisPaths& paths);

// Reads the file: the header line, trial lines "F yes|no steps iterations
// displacement", then "factor_of_safety F" and "bracket LOW HIGH", blank
// lines aside. Raises EInOutError when it cannot be read and EProjectError,
// naming the file and the line, for anything else, a factor that is not the
// bracket's lower end included.
TSafetyResult ReadSafetyFile(const std::string& path);
TSafetyResult ParseSafetyText(const std::string& text, const std::string& path);

// The factor of safety of the result under `paths`: nothing unless
// safety.txt is there, reads and is not older than the result file. An older
// one was left by an earlier run and says nothing of the result beside it.
std::optional<double> FactorOfSafetyFor(const TAnalysisPaths& paths);

} // namespace orvane
