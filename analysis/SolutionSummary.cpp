/*
 * Reduces a solution table, one row per compact node, to its pressure and energy ranges and its
 * largest displacement. Any table with a row shorter than the full result width is refused.
 */
#include "SolutionSummary.h"

#include "MeshExport.h"

#include <algorithm>
#include <cmath>

namespace orvane {

std::optional<TSolutionSummary> SummarizeSolution(const T2DFloats& table) {
  if (table.empty())
    return std::nullopt;
  TSolutionSummary s;
  // Seeding from the first row's own values keeps the ranges right for any sign; a short first row
  // is refused by the loop anyway.
  s.MinPressure = s.MaxPressure = table.front().empty() ? 0.0 : table.front()[0];
  s.MinEnergy = s.MaxEnergy = table.front().size() < 2 ? 0.0 : table.front()[1];
  // Below any hypot result, so the first row always sets the node.
  s.MaxDisplacement = -1.0;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const T1DFloats& row = table[k];
    if (row.size() < kFullResultColumns)
      return std::nullopt;
    s.MinPressure = std::min(s.MinPressure, row[0]);
    s.MaxPressure = std::max(s.MaxPressure, row[0]);
    s.MinEnergy = std::min(s.MinEnergy, row[1]);
    s.MaxEnergy = std::max(s.MaxEnergy, row[1]);
    const double size = std::hypot(row[2], row[3]);
    if (size > s.MaxDisplacement) {
      s.MaxDisplacement = size;
      // Row k is compact node k + 1.
      s.MaxDisplacementNode = static_cast<std::int32_t>(k + 1);
    }
  }
  return s;
}

} // namespace orvane
