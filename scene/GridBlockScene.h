#pragma once
// What the grid block viewer draws: one unit square per grid block at its
// column and row, numbered, with the master node numbers at the grid points,
// the grid lines and the selected block; and the text that describes a block.

#include "model/Model.h"
#include "scene/LabelPlacement.h"
#include "scene/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::scene {

inline constexpr TRgba ExistingBlockColour{0.6f, 0.7f, 1.0f, 1.0f};
inline constexpr TRgba DiscardedBlockColour{0.8f, 0.8f, 0.8f, 1.0f};
// The selected block stands out by its hue as well as its lightness: the
// yellow of the main viewer's outline of the same block, and a darker
// mustard when it is discarded.
inline constexpr TRgba SelectedExistingBlockColour{1.0f, 1.0f, 0.4f, 1.0f};
inline constexpr TRgba SelectedDiscardedBlockColour{0.85f, 0.85f, 0.3f, 1.0f};
inline constexpr TRgba BlockNumberColour{0.0f, 0.0f, 0.0f, 1.0f};
// Dark red reads on every fill and on the background, and is told apart
// from the black block numbers.
inline constexpr TRgba MasterNodeNumberColour{0.5f, 0.0f, 0.0f, 1.0f};
inline constexpr TRgba GridLineColour{0.1f, 0.1f, 0.1f, 1.0f};

// The chart's orthographic rectangle: the grid with a margin of 0.15 of its
// width and height on each side.
struct TChartRectangle {
  double left, right, bottom, top;
};
TChartRectangle ChartRectangle(const TModel& m);
// The rectangle narrowed (zoom above 1) or widened (below 1) about its
// centre.
TChartRectangle ZoomedChartRectangle(const TModel& m, double zoom);

// The square of block (i, j), counter-clockwise from the bottom left, at z.
std::vector<float> BlockSquare(std::int32_t i, std::int32_t j, float z);

TScene BuildGridBlockScene(const TModel& m, std::int32_t selectedBlock);
// The same, less the labels that would run into one another on a screen of
// this room: block numbers come first and stay.
TScene BuildGridBlockScene(const TModel& m, std::int32_t selectedBlock, const TLabelRoom& room);

// The lines of the block description of block s, corners in the shaped
// geometry; a Mohr-Coulomb material adds its strength after its values.
std::vector<std::string> BlockInfoLines(const TModel& m, std::int32_t s);

} // namespace orvane::scene
