/*
 * Fills a fresh TResultData from the node, element and result files in turn, checks it against the
 * quantity, then adds the factor of safety.
 */
#include "analysis/ResultLoad.h"

#include "analysis/ResultCheck.h"
#include "analysis/ResultReaders.h"
#include "analysis/SafetyResult.h"
#include "model/InOutError.h"

namespace orvane {

TResultData LoadResultSet(const TAnalysisPaths& paths, TResultQuantityId quantity) {
  TResultData data;
  ReadNodeFile(paths.NodeFile, data);
  ReadElementFile(paths.ElementFile, data);
  ReadResultFile(paths.ResultFile, data.ResultValues);
  // Any non-empty message means the files do not fit, and it is raised as it stands.
  if (const std::string mismatch = QuantityMismatch(data, quantity); !mismatch.empty())
    throw EProjectError(mismatch);
  data.FactorOfSafety = FactorOfSafetyFor(paths);
  return data;
}

} // namespace orvane
