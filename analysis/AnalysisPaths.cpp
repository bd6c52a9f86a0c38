/*
 * Builds each analysis file path by appending a fixed suffix to the start-up directory string.
 */
#include "AnalysisPaths.h"

namespace orvane {

TAnalysisPaths AnalysisPathsUnder(const std::string& startupDirectory) {
  const std::string& d = startupDirectory;
  return {d + "/in/data.iel",    d + "/in/data.nnd",  d + "/in/data.mt0", d + "/in/data.tr0",
          d + "/Analyze/in.txt", d + "/out/data.plr", d + "/Analyze/"};
}

} // namespace orvane
