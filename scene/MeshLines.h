#pragma once
// Whether a viewer draws its mesh lines. Lines closer together than a few
// pixels cover every colour under them and show a black square, so they are
// left out until the user asks for them; the user's choice then stands
// whatever the zoom.

#include "scene/LabelPlacement.h"
#include "scene/Scene.h"

#include <optional>
#include <span>

namespace orvane::scene {

// Lines closer together than this many device pixels are left out by default.
inline constexpr double kMeshLineSpacing = 4.0;

// How far apart the lines of these closed loops lie on the screen, in
// device pixels: the median over the loops of the smaller side of a loop's
// bounding box. Zero without loops or without a known room (nothing known of
// the screen), which keeps the lines.
double MeshLineSpacing(int verticesPerLoop, std::span<const float> xyz, const TLabelRoom& room);

// The user's choice when there is one; otherwise lines are drawn unless
// they are known to lie closer together than kMeshLineSpacing.
bool MeshLinesShown(std::optional<bool> choice, double spacing);

// Applies the rule to a scene whose first line loops are its mesh lines:
// they are removed when not shown. Returns whether they are shown; a scene
// without loops has nothing to hide and counts as shown.
bool ApplyMeshLines(TScene& scene, std::optional<bool> choice, const TLabelRoom& room);

} // namespace orvane::scene
