#pragma once
// The figures an engineer looks at first in a solution of the real solver:
// the largest displacement and the ranges of pressure and energy.

#include "model/ModelTypes.h"

#include <cstdint>
#include <optional>

namespace orvane {

struct TSolutionSummary {
  double MaxDisplacement = 0.0;         // largest sqrt(u^2 + v^2)
  std::int32_t MaxDisplacementNode = 0; // its compact node number; the first on a tie
  double MinPressure = 0.0, MaxPressure = 0.0;
  double MinEnergy = 0.0, MaxEnergy = 0.0;
};

// Nothing when the table has no rows or a row with fewer than the eight
// columns p, Energy, u, v, sx, sy, txy, sz.
std::optional<TSolutionSummary> SummarizeSolution(const T2DFloats& table);

} // namespace orvane
