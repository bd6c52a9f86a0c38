/*
 * Thins out labels so none overlaps another on screen. Each label's anchor is scaled to device
 * pixels by the room, and its box is sized from its count of drawable glyphs and the glyph scale.
 * A label stays only if its box meets no box kept before it and no clear area. Kept boxes are
 * filed by the 64-pixel cells they touch, so each test looks only at nearby boxes. A room with
 * unknown pixels per unit keeps every label; a known view rectangle also drops labels anchored
 * outside it.
 */
#include "scene/LabelPlacement.h"

#include "scene/LabelGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orvane::scene {

namespace {

// Glyphs that draw something: the renderer leaves the other bytes out.
std::size_t DrawnLength(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= FirstLabelCode && code <= LastLabelCode;
  }));
}

// Boxes are filed in square cells of this many pixels, so a label is
// compared only with its neighbours.
constexpr double kCell = 64.0;

std::int64_t CellKey(std::int64_t cx, std::int64_t cy) {
  // Folds a cell's column and row into one key of the cell map.
  return cx * 2000003 + cy;
}

} // namespace

TLabelRoom LabelRoom(double viewWidth, double viewHeight, double deviceWidth, double deviceHeight,
                     int scale) {
  TLabelRoom room;
  // A scale below 1 counts as 1. Pixels per unit stay zero unless all four sizes are positive; a
  // view 20 units wide over 800 device pixels gives 40 pixels per unit.
  room.scale = std::max(scale, 1);
  if (viewWidth > 0 && viewHeight > 0 && deviceWidth > 0 && deviceHeight > 0) {
    room.pixelsPerUnitX = deviceWidth / viewWidth;
    room.pixelsPerUnitY = deviceHeight / viewHeight;
  }
  return room;
}

TLabelRoom LabelRoom(const TViewState& v, double deviceWidth, double deviceHeight, int scale) {
  // Only this overload sets the view rectangle; the other leaves it all zero, which turns culling
  // off.
  TLabelRoom room = LabelRoom(v.ViewWidth, v.ViewHeight, deviceWidth, deviceHeight, scale);
  room.viewLeft = v.ViewLeft;
  room.viewRight = v.ViewRight;
  room.viewBottom = v.ViewBottom;
  room.viewTop = v.ViewTop;
  return room;
}

namespace {

bool Known(const TLabelRoom& room) {
  return room.pixelsPerUnitX > 0 && room.pixelsPerUnitY > 0 && std::isfinite(room.pixelsPerUnitX) &&
         std::isfinite(room.pixelsPerUnitY);
}

// The box in pixels of a label with `n` drawn glyphs anchored at pixel (x, y).
TLabelPlacer::TBox PixelBox(double x, double y, std::size_t n, double s) {
  // With 3 glyphs at scale 1 the box runs from x to x + 24, one advance more than the text, and
  // from y - 3 to y + 9, one row beyond the descent and the ascent.
  return {x, y - (LabelGlyphDescent + 1) * s,
          x + static_cast<double>(n + 1) * LabelGlyphAdvance * s, y + (LabelGlyphAscent + 1) * s};
}

} // namespace

TClearArea LabelArea(const TLabelOp& label, const TLabelRoom& room) {
  if (!Known(room))
    return {};
  const TLabelPlacer::TBox b =
      PixelBox(label.x * room.pixelsPerUnitX, label.y * room.pixelsPerUnitY,
               DrawnLength(label.text), std::max(room.scale, 1));
  // Dividing the pixel box by pixels per unit turns it back into model units.
  return {b.left / room.pixelsPerUnitX, b.bottom / room.pixelsPerUnitY,
          b.right / room.pixelsPerUnitX, b.top / room.pixelsPerUnitY};
}

TLabelPlacer::TLabelPlacer(const TLabelRoom& room, std::span<const TClearArea> keepClear)
    : room_(room), known_(Known(room)), scale_(std::max(room.scale, 1)) {
  if (!known_)
    return;
  // Culling needs a view rectangle of positive width and height.
  culls_ = room.viewRight > room.viewLeft && room.viewTop > room.viewBottom;
  for (const TClearArea& a : keepClear) {
    const TBox box{a.left * room.pixelsPerUnitX, a.bottom * room.pixelsPerUnitY,
                   a.right * room.pixelsPerUnitX, a.top * room.pixelsPerUnitY};
    // A clear area is filed only when both corners are in reach, so its cells can be counted.
    if (InReach(box.left, box.bottom) && InReach(box.right, box.top))
      Remember(box);
  }
}

bool TLabelPlacer::InReach(double x, double y) {
  // The limit keeps floor(a / 64) inside the range of std::int64_t before the cast.
  return std::isfinite(x) && std::isfinite(y) && std::abs(x) <= 1e12 && std::abs(y) <= 1e12;
}

std::pair<std::int64_t, std::int64_t> TLabelPlacer::Cells(double a, double b) {
  // Gives the first and last cell an interval touches on one axis: left -10 and right 70 give
  // cells -1 to 1.
  return {static_cast<std::int64_t>(std::floor(a / kCell)),
          static_cast<std::int64_t>(std::floor(b / kCell))};
}

void TLabelPlacer::Remember(const TBox& box) {
  kept_.push_back(box);
  const auto [cx0, cx1] = Cells(box.left, box.right);
  const auto [cy0, cy1] = Cells(box.bottom, box.top);
  // A box goes into every cell it touches, so a later box finds it from any of them.
  for (std::int64_t cx = cx0; cx <= cx1; ++cx)
    for (std::int64_t cy = cy0; cy <= cy1; ++cy)
      cells_[CellKey(cx, cy)].push_back(kept_.size() - 1);
}

bool TLabelPlacer::MeetsKept(const TBox& box) const {
  const auto [cx0, cx1] = Cells(box.left, box.right);
  const auto [cy0, cy1] = Cells(box.bottom, box.top);
  // Meets uses strict comparisons, so boxes that only share an edge do not collide. A box filed in
  // several cells may be tested more than once.
  for (std::int64_t cx = cx0; cx <= cx1; ++cx)
    for (std::int64_t cy = cy0; cy <= cy1; ++cy)
      if (const auto found = cells_.find(CellKey(cx, cy)); found != cells_.end())
        for (const std::size_t k : found->second)
          if (kept_[k].Meets(box))
            return true;
  return false;
}

bool TLabelPlacer::Keep(float x, float y, std::size_t glyphs) {
  if (!known_)
    return true;
  // One pixel of slack: a label the view might still draw is never culled.
  const double slackX = 1.0 / room_.pixelsPerUnitX, slackY = 1.0 / room_.pixelsPerUnitY;
  if (culls_ && (x < room_.viewLeft - slackX || x > room_.viewRight + slackX ||
                 y < room_.viewBottom - slackY || y > room_.viewTop + slackY))
    return false;
  // A label with no drawable glyph draws nothing, so it stays without a box.
  if (glyphs == 0)
    return true;
  const double px = x * room_.pixelsPerUnitX;
  const double py = y * room_.pixelsPerUnitY;
  // Beyond the reach of the cells the label is far off screen: keep it.
  if (!InReach(px, py))
    return true;
  const TBox box = PixelBox(px, py, glyphs, scale_);
  if (MeetsKept(box))
    return false;
  Remember(box);
  return true;
}

bool TLabelPlacer::Keep(const TLabelOp& label) {
  return Keep(label.x, label.y, DrawnLength(label.text));
}

void SkipOverlappingLabels(TScene& scene, const TLabelRoom& room,
                           std::span<const TClearArea> keepClear) {
  if (!Known(room))
    return;
  TLabelPlacer placer(room, keepClear);
  // erase_if walks the ops in order, so a label earlier in the scene wins; other ops are never
  // removed.
  std::erase_if(scene.ops, [&](const TSceneOp& op) {
    const auto* label = std::get_if<TLabelOp>(&op);
    return label && !placer.Keep(*label);
  });
}

} // namespace orvane::scene
