/*
 * Checks that a result set's node, element and value tables agree before one is indexed by
 * another, and returns the first mismatch as a message. Rows are compared with nodes first, then
 * columns, then every element's six node numbers; QuantityMismatch only turns a quantity into its
 * column need.
 */
#include "ResultCheck.h"

#include <algorithm>

namespace orvane {

namespace {

std::string Count(std::size_t n) {
  return std::to_string(n);
}

} // namespace

std::string ResultMismatch(const TResultData& data, std::int32_t columnsNeeded) {
  const std::size_t nodes = data.ResultNodes.size();
  const std::size_t rows = data.ResultValues.size();
  if (rows < nodes)
    return "The result file has " + Count(rows) + " rows for " + Count(nodes) + " nodes";
  // Every row is as long as the first, the reader makes them so; still, a
  // table filled elsewhere may be ragged.
  std::size_t columns = rows == 0 ? 0 : data.ResultValues.front().size();
  for (const T1DFloats& row : data.ResultValues)
    columns = std::min(columns, row.size());
  // Without nodes nothing is looked up, whatever the columns.
  if (nodes > 0 && columnsNeeded > 0 && columns < static_cast<std::size_t>(columnsNeeded))
    return "The result file has " + Count(columns) + " columns, fewer than the " +
           std::to_string(columnsNeeded) + " needed";
  // This check runs even when no columns are needed, as for None.
  for (std::size_t e = 0; e < data.ResultElements.size(); ++e) {
    const TResultElement& t = data.ResultElements[e];
    for (const std::int32_t n : {t.Corner1, t.Corner2, t.Corner3, t.Mid12, t.Mid23, t.Mid31})
      if (n < 1 || static_cast<std::size_t>(n) > nodes)
        return "Element " + Count(e + 1) + " of the element file names node " + std::to_string(n) +
               ", but the node file has " + Count(nodes) + " nodes";
  }
  return {};
}

std::string QuantityMismatch(const TResultData& data, TResultQuantityId quantity) {
  if (quantity == TResultQuantityId::None)
    return ResultMismatch(data, 0);
  const TResultQuantity* q = FindResultQuantity(quantity);
  if (q == nullptr)
    return "There is no result quantity " + std::to_string(static_cast<std::int32_t>(quantity));
  return ResultMismatch(data, static_cast<std::int32_t>(q->ColumnsNeeded));
}

} // namespace orvane
