#pragma once
// Lines of equal value of the shown quantity, traced through the quadratic
// field of the six-node triangles: each triangle is cut into sub-triangles
// whose corners take their values from the shape functions, and each
// sub-triangle is cut by a level as a linear triangle would be (marching
// triangles). The points on a triangle's side are computed from that side's
// three nodes alone, in the same order from either neighbour, so both
// neighbours find the very same crossing and a line runs on across the side
// without a gap.

#include "analysis/ResultData.h"
#include "scene/LabelPlacement.h"
#include "scene/Scene.h"
#include "scene/ViewState.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::scene {

// Each side of a triangle is cut into this many pieces, the triangle into
// its square of sub-triangles.
inline constexpr int kContourDivisions = 4;

inline constexpr TRgba ContourLineColour{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr TRgba ContourLabelColour{0.0f, 0.0f, 0.0f, 1.0f};
// Over the mesh lines, under the node numbers' layer.
inline constexpr float ContourLineZ = 0.12f;
inline constexpr float ContourLabelZ = 0.2f;

// Labels along a line: one for every this many pixels of its length, and
// none on a line shorter than its text with this much line to either side.
inline constexpr double kContourLabelSpacing = 250.0;
inline constexpr double kContourLabelClearance = 20.0;

// The values lines are drawn at. A count of 0 gives the legend's ticks over
// [low, high]: low, three between and high, or the one value when the range
// has no spread. A positive count gives that many levels evenly spaced
// strictly inside the range (none when it has no spread).
std::vector<double> ContourLevels(double low, double high, std::int32_t count);

// One level's lines. A line is a run of points; a line that closes on
// itself repeats its first point at its end.
struct TContourLevel {
  double Value = 0.0;
  std::vector<std::vector<TViewPoint>> Lines;
};

// The lines of every level, in the order of `levels`. `at` holds where each
// node is drawn and `values` the quantity at each node; the elements' node
// numbers must lie in range. A point counts as above a level when its value
// is at least the level: a level at the field's lowest value gives no line,
// one at its highest a line only where the field keeps that value along a
// side, and a level touched at single points nothing there.
std::vector<TContourLevel> TraceContours(const std::vector<TResultElement>& elements,
                                         const std::vector<TViewPoint>& at,
                                         const std::vector<double>& values,
                                         std::span<const double> levels,
                                         int divisions = kContourDivisions);

// The lines as segments in the line colour at ContourLineZ.
TScene ContourLineScene(const std::vector<TContourLevel>& contours);

// Each level's value (the legend's number form) along its lines where the
// picture has room: on a line long enough, at even distances along it, the
// text centred on the line. `placer` decides, together with the labels it
// kept before, which stay. Nothing without a known room.
TScene ContourLabelScene(const std::vector<TContourLevel>& contours, const TLabelRoom& room,
                         TLabelPlacer& placer);

} // namespace orvane::scene
