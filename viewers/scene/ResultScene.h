#pragma once
// What the analysis result viewer draws: the mesh that went to the solver,
// as read back from the node and element files, each triangle filled through
// the colour ramp by one result quantity per node, the six-node outlines
// over the fills and the numbers over both. It draws from the result arrays
// only, never from the structure model.

#include "analysis/ResultData.h"
#include "viewers/scene/MainScene.h"
#include "viewers/scene/Scene.h"
#include "viewers/scene/ViewState.h"

#include <array>
#include <cstdint>
#include <string>

namespace orvane::viewers {

// RGBA bytes per entry.
using TColourRamp = std::array<std::array<std::uint8_t, 4>, 256>;

// Green (entry 0) through yellow (entries 127 and 128) to red (entry 255).
TColourRamp MakeColourRamp();

inline constexpr TRgba ResultOutlineColour{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr TRgba ResultLabelColour{0.0f, 0.0f, 1.0f, 1.0f};

// The depth layers: outlines over fills, numbers over both.
inline constexpr float ResultFillZ = 0.0f;
inline constexpr float ResultOutlineZ = 0.1f;
inline constexpr float ResultLabelZ = 0.2f;

// The range of the shown quantity over all nodes.
struct TValueRange {
  double ValueMin = 0.0;
  double ValueMax = 0.0;
};

// Empty when the arrays can be fitted and drawn for `quantity` (1 Pressure,
// 2 Energy); otherwise what does not fit, as a message for the user.
std::string ResultSceneMismatch(const TResultData& data, std::int32_t quantity);

// Extents and value range from the nodes and the quantity's column, then the
// view rectangle with the margins of every viewer and label offsets of 1/75
// of the mesh's width and height. A mesh without width or height (one node,
// nodes on one line, no nodes) is given one: the other extent, or 1 when
// both are missing, centred on the nodes. Throws std::out_of_range when the
// arrays do not fit (ResultSceneMismatch).
void FitResultView(const TResultData& data, std::int32_t quantity, TViewState& v,
                   TValueRange& range);

// The ramp's texture coordinate of a value: the value divided by the range,
// the minimum not subtracted, so that the texture's clamping makes values at
// or above the range red and negative values green. Equal values have no
// range to divide by and all take entry 0.
float RampCoordinate(double value, const TValueRange& range);

// Outlines at z 0.1, ramp-textured fills at z 0 and the node or element
// numbers at z 0.2. Throws std::out_of_range when the arrays do not fit.
TScene BuildResultScene(const TResultData& data, std::int32_t quantity, TIndexing indexing,
                        const TViewState& v, const TValueRange& range, const TColourRamp& ramp);

} // namespace orvane::viewers
