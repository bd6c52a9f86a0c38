#include "scene/LabelPlacement.h"

#include "scene/LabelGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orvane::scene {

namespace {

struct TBox {
  double left, bottom, right, top;
  bool Meets(const TBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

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
  return cx * 2000003 + cy;
}

} // namespace

TLabelRoom LabelRoom(double viewWidth, double viewHeight, double deviceWidth, double deviceHeight,
                     int scale) {
  TLabelRoom room;
  room.scale = std::max(scale, 1);
  if (viewWidth > 0 && viewHeight > 0 && deviceWidth > 0 && deviceHeight > 0) {
    room.pixelsPerUnitX = deviceWidth / viewWidth;
    room.pixelsPerUnitY = deviceHeight / viewHeight;
  }
  return room;
}

TLabelRoom LabelRoom(const TViewState& v, double deviceWidth, double deviceHeight, int scale) {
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
TBox PixelBox(double x, double y, std::size_t n, double s) {
  return {x, y - (LabelGlyphDescent + 1) * s,
          x + static_cast<double>(n + 1) * LabelGlyphAdvance * s, y + (LabelGlyphAscent + 1) * s};
}

} // namespace

TClearArea LabelArea(const TLabelOp& label, const TLabelRoom& room) {
  if (!Known(room))
    return {};
  const TBox b = PixelBox(label.x * room.pixelsPerUnitX, label.y * room.pixelsPerUnitY,
                          DrawnLength(label.text), std::max(room.scale, 1));
  return {b.left / room.pixelsPerUnitX, b.bottom / room.pixelsPerUnitY,
          b.right / room.pixelsPerUnitX, b.top / room.pixelsPerUnitY};
}

void SkipOverlappingLabels(TScene& scene, const TLabelRoom& room,
                           std::span<const TClearArea> keepClear) {
  if (!Known(room))
    return;
  const double s = std::max(room.scale, 1);
  // One pixel of slack: a label the view might still draw is never culled.
  const bool culls = room.viewRight > room.viewLeft && room.viewTop > room.viewBottom;
  const double slackX = 1.0 / room.pixelsPerUnitX, slackY = 1.0 / room.pixelsPerUnitY;
  std::vector<TBox> kept;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells;
  const auto cellRange = [](double a, double b) {
    return std::pair{static_cast<std::int64_t>(std::floor(a / kCell)),
                     static_cast<std::int64_t>(std::floor(b / kCell))};
  };
  const auto meetsKept = [&](const TBox& box) {
    const auto [cx0, cx1] = cellRange(box.left, box.right);
    const auto [cy0, cy1] = cellRange(box.bottom, box.top);
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
      for (std::int64_t cy = cy0; cy <= cy1; ++cy)
        if (const auto found = cells.find(CellKey(cx, cy)); found != cells.end())
          for (const std::size_t k : found->second)
            if (kept[k].Meets(box))
              return true;
    return false;
  };
  const auto keep = [&](const TBox& box) {
    kept.push_back(box);
    const auto [cx0, cx1] = cellRange(box.left, box.right);
    const auto [cy0, cy1] = cellRange(box.bottom, box.top);
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
      for (std::int64_t cy = cy0; cy <= cy1; ++cy)
        cells[CellKey(cx, cy)].push_back(kept.size() - 1);
  };
  const auto inReach = [](double x, double y) {
    return std::isfinite(x) && std::isfinite(y) && std::abs(x) <= 1e12 && std::abs(y) <= 1e12;
  };
  for (const TClearArea& a : keepClear) {
    const TBox box{a.left * room.pixelsPerUnitX, a.bottom * room.pixelsPerUnitY,
                   a.right * room.pixelsPerUnitX, a.top * room.pixelsPerUnitY};
    if (inReach(box.left, box.bottom) && inReach(box.right, box.top))
      keep(box);
  }
  std::erase_if(scene.ops, [&](const TSceneOp& op) {
    const auto* label = std::get_if<TLabelOp>(&op);
    if (!label)
      return false;
    if (culls && (label->x < room.viewLeft - slackX || label->x > room.viewRight + slackX ||
                  label->y < room.viewBottom - slackY || label->y > room.viewTop + slackY))
      return true;
    const std::size_t n = DrawnLength(label->text);
    if (n == 0)
      return false;
    const double x = label->x * room.pixelsPerUnitX;
    const double y = label->y * room.pixelsPerUnitY;
    // Beyond the reach of the cells the label is far off screen: keep it.
    if (!inReach(x, y))
      return false;
    const TBox box = PixelBox(x, y, n, s);
    if (meetsKept(box))
      return true;
    keep(box);
    return false;
  });
}

} // namespace orvane::scene
