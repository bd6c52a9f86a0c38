#pragma once
// Reading a whole result set: the node, element and result files that one
// analysis left under its work folder, read into a set of their own and
// checked to fit together before anyone may draw or summarise them.

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultData.h"
#include "analysis/ResultQuantities.h"

namespace orvane {

// The three files under `paths`, read and checked to fit for `quantity`
// (None: the mesh and a row per node alone). Nothing the caller already
// holds is touched, so whoever keeps a previous set keeps it whole when this
// fails. Raises EInOutError for a file that cannot be read or holds a token
// that is not a number, and EProjectError for a table beyond the memory
// limit or for files that do not fit together (the message says how).
// The factor of safety comes along when the result is a safety run's
// (FactorOfSafetyFor); a safety file that does not read leaves it out.
TResultData LoadResultSet(const TAnalysisPaths& paths,
                          TResultQuantityId quantity = TResultQuantityId::None);

} // namespace orvane
