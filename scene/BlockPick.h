#pragma once
// Which block of the grid block viewer's chart lies under a click: the
// chart is a regular grid of unit squares, so this is plain view arithmetic.

#include "scene/GridBlockScene.h"

#include <cstdint>

namespace orvane::scene {

// The block under the client pixel (x, y), y growing downward, in a client
// area of clientWidth x clientHeight pixels that shows `shown` (the chart
// rectangle at its zoom). The click covers one pixel centred on (x, y); a
// block counts when its square overlaps that pixel. Exactly one block picks
// it; 0 when the pixel lies beside the chart or on the line between two
// blocks (it overlaps both). Discarded blocks are picked like the others.
std::int32_t PickBlock(const TChartRectangle& shown, std::int32_t ncol, std::int32_t nrow, double x,
                       double y, double clientWidth, double clientHeight);

} // namespace orvane::scene
