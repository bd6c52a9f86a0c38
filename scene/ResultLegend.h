#pragma once
// The result viewer's legend: a band at the right of the picture with the
// quantity's name, the colour bar and the values along it; and the marks of
// the nodes with the smallest and the largest value. Both are laid out in
// pixels and placed through the current view rectangle, so they keep their
// size and place whatever the zoom and pan.

#include "scene/LabelGlyphs.h"
#include "scene/ResultScene.h"
#include "scene/Scene.h"
#include "scene/ViewState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::scene {

// The band's width as a share of the picture's height: the window keeps its
// shape with the band added to its aspect ratio.
inline constexpr double kLegendBand = 0.5;

inline constexpr TRgba LegendPanelColour{0.8f, 0.8f, 0.8f, 1.0f};
inline constexpr TRgba LegendTextColour{0.0f, 0.0f, 0.0f, 1.0f};
// Over everything of the plot, so that a zoomed or panned mesh passes under it.
inline constexpr float LegendPanelZ = 0.5f;
inline constexpr float LegendBarZ = 0.55f;
inline constexpr float LegendTextZ = 0.6f;

// Pixel layout, following the label font: distance between text lines, how
// far a value's baseline sits under its tick, the bar's width and margins.
inline constexpr int kLegendLine = LabelFontHeight + 6;
inline constexpr int kLegendTextDrop = (LabelFontHeight + 1) / 2;
inline constexpr int kLegendMargin = 4;
inline constexpr int kLegendBarWidth = 10;
inline constexpr int kLegendTick = 3;
inline constexpr int kMarkArm = 4;

// Pixels to model coordinates through a view rectangle shown in a picture
// of the given size; pixel y grows upward from the bottom edge.
struct TPixelFrame {
  TViewState View;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  double X(double px) const { return View.ViewLeft + px * View.ViewWidth / Width; }
  double Y(double py) const { return View.ViewBottom + py * View.ViewHeight / Height; }
  double UnitsPerPixelX() const { return View.ViewWidth / Width; }
  double UnitsPerPixelY() const { return View.ViewHeight / Height; }
};

// Adds the legend band at the right of a fitted view: the picture grows by
// kLegendBand times its height, the view rectangle by as many model units
// as those pixels show, so the plot keeps its scale and place.
void WidenForLegend(TViewState& v);

// The band's left edge in pixels in a picture of this size.
std::int32_t LegendLeft(std::int32_t width, std::int32_t height);

// The user's text for a fixed range: two reals separated by blanks, the
// minimum below the maximum, sets it; an empty text or blanks clear it.
// False, leaving `range` alone, for anything else.
bool ParseFixedRange(const std::string& text, std::optional<TValueRange>& range);
// The same reading, saying what is wrong with a text it refuses: a word
// that is not a number, a count of numbers other than two, or a minimum not
// below the maximum. Empty when the text was read.
inline constexpr const char* kFixedRangeNeedsTwo =
    "A fixed range is two numbers, the minimum and the maximum, or nothing";
inline constexpr const char* kFixedRangeOutOfOrder = "The minimum must be below the maximum";
std::string FixedRangeProblem(const std::string& text, std::optional<TValueRange>& range);
// The range as ParseFixedRange reads it; empty for none.
std::string FixedRangeText(const std::optional<TValueRange>& range);

struct TLegendContent {
  std::string Title;
  TValueRange Range;
  // A range of the user's; Clamped when some values lie outside it.
  bool Fixed = false;
  bool Clamped = false;
  // Stated when the mesh is drawn deformed.
  std::optional<double> DeformationScale;
  // Stated when the result is the state at a factor of safety.
  std::optional<double> FactorOfSafety;
};

// The lines under the title, in order: the factor of safety, the fixed
// range and whether it clamps, and the deformation scale.
std::vector<std::string> LegendNotes(const TLegendContent& content);

// The panel over the band, the title and notes from the top, the bar with
// the ramp from the minimum at its foot to the maximum at its head, and
// five values along it (the minimum, three between, the maximum); a range
// without spread gives a bar of one colour and its single value. Empty when
// the picture has no size.
TScene BuildResultLegend(const TLegendContent& content, const TPixelFrame& frame);

// A cross on the node with the smallest and on the node with the largest
// value (the first such node in node order), each with "Min " or "Max " and
// its value beside it; equal values give one cross with the value alone.
// The text stands right of and above its cross, and moves to the left or
// below where it would run past the plot's right edge (`plotRight` pixels
// from the left, the picture's width when 0) or its top.
TScene BuildExtremeMarks(const std::vector<TViewPoint>& at, const std::vector<double>& values,
                         const TPixelFrame& frame, std::int32_t plotRight = 0);

} // namespace orvane::scene
