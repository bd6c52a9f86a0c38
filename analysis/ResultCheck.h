#pragma once
// Whether the three result files fit together well enough to be drawn. The
// readers do not compare the files; a result from another run, a partial
// result or a result with too few columns must be refused before anything
// indexes one array by another.

#include "ResultData.h"
#include "ResultQuantities.h"

#include <cstdint>
#include <string>

namespace orvane {

// Empty when every element's six node numbers lie in 1..nodes, the result
// has at least a row per node and, when there are nodes, at least
// `columnsNeeded` columns in every row; otherwise the first problem found,
// as a message for the user.
std::string ResultMismatch(const TResultData& data, std::int32_t columnsNeeded);

// ResultMismatch with the columns that `quantity` needs; None needs none.
std::string QuantityMismatch(const TResultData& data, TResultQuantityId quantity);

} // namespace orvane
