#include "scene/BlockPick.h"

#include <algorithm>
#include <cmath>

namespace orvane::scene {

namespace {

// The unit cells 1..count whose span (k - 1, k) overlaps (low, high): the
// first and the last, or none when first > last.
struct TCellRange {
  double first, last;
};

TCellRange OverlappedCells(double low, double high, std::int32_t count) {
  return {std::max(1.0, std::floor(low) + 1.0),
          std::min(static_cast<double>(count), std::ceil(high))};
}

} // namespace

std::int32_t PickBlock(const TChartRectangle& shown, std::int32_t ncol, std::int32_t nrow, double x,
                       double y, double clientWidth, double clientHeight) {
  if (ncol < 1 || nrow < 1 || !(clientWidth > 0) || !(clientHeight > 0))
    return 0;
  const double unitsPerPixelX = (shown.right - shown.left) / clientWidth;
  const double unitsPerPixelY = (shown.top - shown.bottom) / clientHeight;
  // The chart's y grows upward from the foot of the client area.
  const double cx = shown.left + x * unitsPerPixelX;
  const double cy = shown.bottom + (clientHeight - y) * unitsPerPixelY;
  const TCellRange columns =
      OverlappedCells(cx - 0.5 * unitsPerPixelX, cx + 0.5 * unitsPerPixelX, ncol);
  const TCellRange rows =
      OverlappedCells(cy - 0.5 * unitsPerPixelY, cy + 0.5 * unitsPerPixelY, nrow);
  // Not a number (an empty chart rectangle) fails these comparisons too.
  if (!(columns.first == columns.last) || !(rows.first == rows.last))
    return 0;
  const auto i = static_cast<std::int32_t>(columns.first);
  const auto j = static_cast<std::int32_t>(rows.first);
  return (i - 1) * nrow + j;
}

} // namespace orvane::scene
