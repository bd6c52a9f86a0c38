#pragma once
// Where the analysis files lie: fixed suffixes under the start-up directory,
// joined by plain concatenation.

#include <string>

namespace orvane {

struct TAnalysisPaths {
  std::string ElementFile;
  std::string NodeFile;
  std::string MaterialFile;
  std::string TractionFile;
  std::string RunDescription;
  std::string ResultFile;
  std::string SolverFolder;
};

// `startupDirectory` without a trailing separator; one that has one gives a
// doubled separator, which the file system accepts.
TAnalysisPaths AnalysisPathsUnder(const std::string& startupDirectory);

} // namespace orvane
