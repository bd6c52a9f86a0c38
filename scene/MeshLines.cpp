/*
 * Decides whether a scene's mesh lines are drawn. MeshLineSpacing measures how large the loops
 * look on screen, MeshLinesShown weighs that against kMeshLineSpacing unless the user has chosen,
 * and ApplyMeshLines runs both on a scene and erases its first line-loops op when the lines are to
 * be hidden.
 */
#include "scene/MeshLines.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane::scene {

double MeshLineSpacing(int verticesPerLoop, std::span<const float> xyz, const TLabelRoom& room) {
  if (verticesPerLoop <= 0 || !(room.pixelsPerUnitX > 0) || !(room.pixelsPerUnitY > 0))
    return 0.0;
  // Each loop takes verticesPerLoop xyz triples; a trailing partial loop fails the loop test and
  // is skipped.
  const auto perLoop = static_cast<std::size_t>(verticesPerLoop) * 3;
  std::vector<double> sides;
  sides.reserve(xyz.size() / perLoop);
  for (std::size_t first = 0; first + perLoop <= xyz.size(); first += perLoop) {
    double left = xyz[first], right = left, bottom = xyz[first + 1], top = bottom;
    for (std::size_t k = first + 3; k < first + perLoop; k += 3) {
      left = std::min<double>(left, xyz[k]);
      right = std::max<double>(right, xyz[k]);
      bottom = std::min<double>(bottom, xyz[k + 1]);
      top = std::max<double>(top, xyz[k + 1]);
    }
    const double side =
        std::min((right - left) * room.pixelsPerUnitX, (top - bottom) * room.pixelsPerUnitY);
    // A box that comes out NaN or infinite is left out rather than spoil the median.
    if (std::isfinite(side))
      sides.push_back(side);
  }
  if (sides.empty())
    return 0.0;
  // With an even count this takes the upper middle: sides 2, 3, 9, 10 give 9.
  const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
  std::nth_element(sides.begin(), middle, sides.end());
  return *middle;
}

bool MeshLinesShown(std::optional<bool> choice, double spacing) {
  if (choice)
    return *choice;
  // Zero or NaN means nothing is known and keeps the lines; 3.5 pixels hides them, 4 shows them.
  return !(spacing > 0.0) || spacing >= kMeshLineSpacing;
}

bool ApplyMeshLines(TScene& scene, std::optional<bool> choice, const TLabelRoom& room) {
  const auto loops = std::find_if(scene.ops.begin(), scene.ops.end(), [](const TSceneOp& op) {
    return std::holds_alternative<TLineLoopsOp>(op);
  });
  if (loops == scene.ops.end())
    return true;
  const auto& op = std::get<TLineLoopsOp>(*loops);
  // The spacing is only worth its time when there is no choice to follow.
  const bool shown =
      choice ? *choice
             : MeshLinesShown(std::nullopt, MeshLineSpacing(op.verticesPerLoop, op.xyz, room));
  if (!shown)
    scene.ops.erase(loops);
  return shown;
}

} // namespace orvane::scene
