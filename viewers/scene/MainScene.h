#pragma once
// What the main viewer draws: the outlines of the existing items of one
// division level with their numbers and coordinates, the selected block and
// the boundaries.

#include "model/Model.h"
#include "viewers/scene/Scene.h"
#include "viewers/scene/ViewState.h"

#include <cstdint>

namespace orvane::viewers {

enum class TDivisionLevel { Master, Element, SubElement };
enum class TIndexing { None, Node, Piece };

struct TMainSceneSettings {
  TDivisionLevel DivisionLevel = TDivisionLevel::SubElement;
  TIndexing Indexing = TIndexing::Node;
  bool Shaped = true;
  bool Coordinate = false;
};

inline constexpr TRgba MainOutlineColour{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr TRgba MainNumberColour{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr TRgba MainCoordinateColour{0.0f, 0.6f, 0.0f, 1.0f};
inline constexpr TRgba SelectedBlockColour{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr TRgba TractionColour{0.0f, 0.0f, 0.8f, 1.0f};
inline constexpr TRgba KinematicColour{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr TRgba BackgroundColour{0.8f, 0.8f, 0.8f, 1.0f};

// Fits the view to the grid's extent and every shaped master node, whatever
// the geometry shown, with the main viewer's label offsets.
void FitMainView(const TModel& m, TViewState& v);

// Outlines (z 0), numbers and coordinates of the chosen level.
void AppendLevelPass(const TModel& m, const TMainSceneSettings& s, double labelOffsetX,
                     double labelOffsetY, TScene& scene);
// The selected block's outline at z 0.2, when it exists.
void AppendSelectedBlock(const TModel& m, bool shaped, std::int32_t selectedBlock, TScene& scene);
// Traction, then kinematic entries as width-5 segments at z 0.1.
void AppendBoundaries(const TModel& m, bool shaped, TScene& scene);

TScene BuildMainScene(const TModel& m, const TMainSceneSettings& s, const TViewState& v,
                      std::int32_t selectedBlock);

} // namespace orvane::viewers
