/*
 * Keeps a viewer's two-dimensional view rectangle in model units and changes it by plain
 * arithmetic. FitView sets the extents, the shape and the rectangle; MatchClientWidth turns that
 * shape into a window width; the zoom steps scale the rectangle about its centre; and DragPress
 * with DragRelease pans it. DragPress must come before DragRelease, because the release moves the
 * rectangle stored at the press.
 */
#include "scene/ViewState.h"

#include <cmath>
#include <limits>

namespace orvane::scene {

namespace {

constexpr double kZoomInShare = 0.8;
constexpr double kZoomOutShare = 1.25;

// Scales the width and height by `share` about the centre. For example, a view from 0 to 10 with
// share 0.8 becomes 1 to 9. The width and height are then taken again from the new edges.
void ZoomBy(TViewState& v, double share) {
  const double half = share * 0.5;
  const double cx = (v.ViewLeft + v.ViewRight) * 0.5;
  const double hw = v.ViewWidth * half;
  v.ViewLeft = cx - hw;
  v.ViewRight = cx + hw;
  const double cy = (v.ViewBottom + v.ViewTop) * 0.5;
  const double hh = v.ViewHeight * half;
  v.ViewBottom = cy - hh;
  v.ViewTop = cy + hh;
  v.ViewWidth = v.ViewRight - v.ViewLeft;
  v.ViewHeight = v.ViewTop - v.ViewBottom;
}

} // namespace

void FitView(TViewState& v, double minX, double maxX, double minY, double maxY,
             std::span<const TViewPoint> points,
             const std::function<void(TViewState&)>& labelOffsets) {
  v.MinX = minX;
  v.MaxX = maxX;
  v.MinY = minY;
  v.MaxY = maxY;
  for (const TViewPoint& p : points) {
    if (p.x > v.MaxX)
      v.MaxX = p.x;
    if (p.x < v.MinX)
      v.MinX = p.x;
    if (p.y > v.MaxY)
      v.MaxY = p.y;
    if (p.y < v.MinY)
      v.MinY = p.y;
  }
  v.ModelWidth = v.MaxX - v.MinX;
  v.ModelHeight = v.MaxY - v.MinY;
  // Model width over model height, times the unit ratio. A model of no height makes this infinite
  // or undefined, and MatchClientWidth guards against that.
  v.AspectRatio = v.ModelWidth / v.ModelHeight * v.XYUnitScaleRatio;
  // The callback runs after the extents and AspectRatio are set and before the rectangle, so it
  // can read both.
  if (labelOffsets)
    labelOffsets(v);
  // Each margin is MarginRatio of the model's size, except the right one, which is twice that.
  v.ViewLeft = v.MinX - v.MarginRatio * v.ModelWidth;
  v.ViewRight = v.MaxX + 2 * v.MarginRatio * v.ModelWidth;
  v.ViewBottom = v.MinY - v.MarginRatio * v.ModelHeight;
  v.ViewTop = v.MaxY + v.MarginRatio * v.ModelHeight;
  v.ViewWidth = v.ViewRight - v.ViewLeft;
  v.ViewHeight = v.ViewTop - v.ViewBottom;
}

std::int32_t MatchClientWidth(const TViewState& v, std::int32_t clientHeight) {
  // For example, a client height of 400 with AspectRatio 1.5 gives a width of 600.
  const double width = std::ceil(clientHeight * v.AspectRatio);
  // A model of no height gives an infinite or undefined ratio; converting
  // that to an integer would be undefined, so the width is kept in range.
  if (!(width >= 1.0))
    return 1;
  if (width > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(width);
}

void ZoomIn(TViewState& v) {
  ZoomBy(v, kZoomInShare);
}

void ZoomOut(TViewState& v) {
  ZoomBy(v, kZoomOutShare);
}

double ZoomFactorIn(double zoom) {
  return zoom / kZoomInShare;
}

double ZoomFactorOut(double zoom) {
  return zoom / kZoomOutShare;
}

void DragPress(TViewState& v, bool leftButton, std::int32_t x, std::int32_t y) {
  if (!leftButton)
    return;
  v.DragActive = true;
  v.DragStartX = x;
  v.DragStartY = y;
  v.DragStartView = {v.ViewLeft, v.ViewRight, v.ViewBottom, v.ViewTop};
}

bool DragRelease(TViewState& v, bool projectOpen, std::int32_t x, std::int32_t y,
                 std::int32_t clientWidth, std::int32_t clientHeight) {
  bool moved = false;
  if (projectOpen && v.DragActive) {
    // Pixels are turned into model units per pixel. A drag of 100 px to the right on a 500 px
    // client with ViewWidth 20 gives dx 4. The stored rectangle moves by minus that amount, so the
    // model follows the pointer.
    const double dx = static_cast<double>(x - v.DragStartX) * v.ViewWidth / clientWidth;
    // Pixel y grows downward, model y upward.
    const double dy = static_cast<double>(v.DragStartY - y) * v.ViewHeight / clientHeight;
    v.ViewLeft = v.DragStartView[0] - dx;
    v.ViewRight = v.DragStartView[1] - dx;
    v.ViewBottom = v.DragStartView[2] - dy;
    v.ViewTop = v.DragStartView[3] - dy;
    moved = true;
  }
  v.DragActive = false;
  return moved;
}

} // namespace orvane::scene
