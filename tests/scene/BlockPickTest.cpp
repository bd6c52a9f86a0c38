/*
 * Checks PickBlock against a table of pixels, each case with its own chart size, client area and
 * zoom. Each case builds a model with only `ncol` and `nrow` set, takes `ZoomedChartRectangle` at
 * the case's zoom, and expects a block number. Blocks are numbered column by column, (column − 1)
 * · nrow + row, with row 1 at the bottom because pixel y grows downward. 0 means no block: a grid
 * line, a corner, the margin, a pixel outside the client area, a grid with no blocks, or a client
 * area of zero size.
 */
#include "scene/BlockPick.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvane::scene {
namespace {

// One pixel query: grid size, zoom, client size in pixels, the pixel, and the block PickBlock must
// return.
struct TPickCase {
  const char* what;
  std::int32_t ncol, nrow;
  double zoom;
  double clientWidth, clientHeight;
  double x, y;
  std::int32_t block;
};

// A 2 x 2 chart in 260 x 260 pixels spans -0.3 .. 2.3 both ways, 0.01 a
// pixel: the grid lines lie at pixels 30, 130 and 230. A 3 x 2 chart in
// 300 x 200 pixels spans -0.45 .. 3.45 by -0.3 .. 2.3, 0.013 a pixel.
const TPickCase kCases[] = {
    {"column 2, row 1", 2, 2, 1.0, 260, 260, 180, 180, 3},
    {"column 1, row 2", 2, 2, 1.0, 260, 260, 80, 80, 2},
    {"column 1, row 1", 2, 2, 1.0, 260, 260, 80, 180, 1},
    {"column 2, row 2", 2, 2, 1.0, 260, 260, 180, 80, 4},
    {"on the line between columns", 2, 2, 1.0, 260, 260, 130, 80, 0},
    {"on the line between rows", 2, 2, 1.0, 260, 260, 80, 130, 0},
    {"on the corner of four blocks", 2, 2, 1.0, 260, 260, 130, 130, 0},
    {"on the chart's outer edge", 2, 2, 1.0, 260, 260, 230, 230, 3},
    {"just beyond the right edge", 2, 2, 1.0, 260, 260, 231, 80, 0},
    {"just beyond the top edge", 2, 2, 1.0, 260, 260, 80, 29, 0},
    {"in the margin", 2, 2, 1.0, 260, 260, 10, 10, 0},
    {"outside the client area", 2, 2, 1.0, 260, 260, -50, 400, 0},
    {"zoomed in: right of and below the centre", 2, 2, 1.5625, 260, 260, 200, 200, 3},
    {"zoomed in: left of and above the centre", 2, 2, 1.5625, 260, 260, 60, 60, 2},
    {"zoomed in: the centre", 2, 2, 1.5625, 260, 260, 130, 130, 0},
    {"zoomed in: the margin has left the screen", 2, 2, 1.5625, 260, 260, 2, 258, 1},
    {"zoomed out: the margin is wider", 2, 2, 0.8, 260, 260, 40, 130, 0},
    {"zoomed out: block 1", 2, 2, 0.8, 260, 260, 70, 170, 1},
    {"a pixel wider than a block covers two", 2, 2, 0.001, 260, 260, 130, 130, 0},
    {"wider than high: column 3, row 2", 3, 2, 1.0, 300, 200, 250, 50, 6},
    {"wider than high: column 1, row 1", 3, 2, 1.0, 300, 200, 100, 150, 1},
    {"wider than high: column 2, row 1", 3, 2, 1.0, 300, 200, 150, 150, 3},
    {"a grid without blocks", 0, 0, 1.0, 260, 260, 130, 130, 0},
    {"a client area without pixels", 2, 2, 1.0, 0, 0, 0, 0, 0},
};

// Every case runs even after a failure, and the case's text names the failing one.
TEST(BlockPick, PicksTheOneBlockUnderThePixel) {
  for (const TPickCase& c : kCases) {
    TModel m;
    m.ncol = c.ncol;
    m.nrow = c.nrow;
    const TChartRectangle shown = ZoomedChartRectangle(m, c.zoom);
    EXPECT_EQ(PickBlock(shown, c.ncol, c.nrow, c.x, c.y, c.clientWidth, c.clientHeight), c.block)
        << c.what;
  }
}

} // namespace
} // namespace orvane::scene
