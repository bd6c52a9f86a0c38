#pragma once
// The two-dimensional view of a viewer: fitting to the model with margins,
// keeping the window's shape, zoom and drag pan. Plain arithmetic, so the
// figures can be tested without a window.

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace orvane::scene {

struct TViewPoint {
  double x = 0.0;
  double y = 0.0;
};

struct TViewState {
  double MinX = 0.0, MaxX = 0.0, MinY = 0.0, MaxY = 0.0;
  double ModelWidth = 0.0, ModelHeight = 0.0;
  double MarginRatio = 0.1;
  double XYUnitScaleRatio = 1.0;
  double AspectRatio = 1.0;
  double ViewLeft = 0.0, ViewRight = 0.0, ViewBottom = 0.0, ViewTop = 0.0;
  double ViewWidth = 0.0, ViewHeight = 0.0;
  double LabelOffsetX = 0.0, LabelOffsetY = 0.0;
  bool DragActive = false;
  std::int32_t DragStartX = 0, DragStartY = 0;
  std::array<double, 4> DragStartView{};
  std::int32_t PreviousClientHeight = 0;
};

// Sets the extents, AspectRatio, the label offsets (by the window's own
// formula) and the view rectangle.
void FitView(TViewState& v, double minX, double maxX, double minY, double maxY,
             std::span<const TViewPoint> points,
             const std::function<void(TViewState&)>& labelOffsets);

// The client width that keeps the fitted shape at this client height.
std::int32_t MatchClientWidth(const TViewState& v, std::int32_t clientHeight);

// One zoom step narrows the view about its centre to 0.8 of its width and
// height (in) or widens it 1.25 times (out).
void ZoomIn(TViewState& v);
void ZoomOut(TViewState& v);
// The same steps for a view kept as a zoom factor (1 unzoomed, above 1
// larger): the factor after one step in or out.
double ZoomFactorIn(double zoom);
double ZoomFactorOut(double zoom);

// A press starts a drag only for the left button.
void DragPress(TViewState& v, bool leftButton, std::int32_t x, std::int32_t y);
// True when the view moved and must be redrawn; the drag ends in every case.
bool DragRelease(TViewState& v, bool projectOpen, std::int32_t x, std::int32_t y,
                 std::int32_t clientWidth, std::int32_t clientHeight);

} // namespace orvane::scene
