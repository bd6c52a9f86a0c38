#pragma once
// What the main viewer draws: the outlines of the existing items of one
// division level with their numbers and coordinates, the selected block and
// the boundaries.

#include "model/DivisionLevel.h"
#include "model/Model.h"
#include "scene/LabelPlacement.h"
#include "scene/Scene.h"
#include "scene/ViewState.h"

#include <cstdint>
#include <optional>

namespace orvane::scene {

enum class TIndexing { None, Node, Piece };

struct TMainSceneSettings {
  TDivisionLevel DivisionLevel = TDivisionLevel::SubElement;
  TIndexing Indexing = TIndexing::Node;
  bool Shaped = true;
  bool Coordinate = false;
  // The user's View > Mesh Lines; none until the user picks it, when the
  // level's outlines are drawn where they lie far enough apart.
  std::optional<bool> MeshLines;
};

inline constexpr TRgba MainOutlineColour{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr TRgba MainNumberColour{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr TRgba MainCoordinateColour{0.0f, 0.6f, 0.0f, 1.0f};
inline constexpr TRgba SelectedBlockColour{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr TRgba TractionColour{0.0f, 0.0f, 0.8f, 1.0f};
inline constexpr TRgba KinematicColour{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr TRgba BackgroundColour{0.8f, 0.8f, 0.8f, 1.0f};

// Layers: outlines at z 0, traction lines 0.1 with the kinematic lines over
// them at 0.15, the selected block 0.2, and every label on top at 0.3, so no
// line hides a number or a coordinate.
inline constexpr float TractionZ = 0.1f;
inline constexpr float KinematicZ = 0.15f;
inline constexpr float MainLabelZ = 0.3f;
// A kinematic line is drawn narrower than a traction line, so where both lie
// on one edge the traction shows on either side of the kinematic line.
inline constexpr float TractionLineWidth = 7.0f;
inline constexpr float KinematicLineWidth = 3.0f;

// Fits the view to the grid's extent and every shaped master node, whatever
// the geometry shown, with the main viewer's label offsets.
void FitMainView(const TModel& m, TViewState& v);

// Outlines (z 0), numbers and coordinates (z 0.3) of the chosen level; with
// a placer, only the labels it keeps.
void AppendLevelPass(const TModel& m, const TMainSceneSettings& s, double labelOffsetX,
                     double labelOffsetY, TScene& scene, TLabelPlacer* placer = nullptr);
// The selected block's outline at z 0.2, when it exists.
void AppendSelectedBlock(const TModel& m, bool shaped, std::int32_t selectedBlock, TScene& scene);
// Traction entries as wide segments at z 0.1, then kinematic entries as
// narrower ones at z 0.15.
void AppendBoundaries(const TModel& m, bool shaped, TScene& scene);

TScene BuildMainScene(const TModel& m, const TMainSceneSettings& s, const TViewState& v,
                      std::int32_t selectedBlock);
// The same, less the labels that would run into one another on a screen of
// this room, and less the level's outlines where the mesh-line rule leaves
// them out; `meshLinesShown`, when given, receives whether they are drawn.
TScene BuildMainScene(const TModel& m, const TMainSceneSettings& s, const TViewState& v,
                      std::int32_t selectedBlock, const TLabelRoom& room,
                      bool* meshLinesShown = nullptr);

} // namespace orvane::scene
