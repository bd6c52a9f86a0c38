#pragma once
// The section window's plot, laid out in pixels of its drawing area: one
// result quantity along a line through the mesh, the distance from the
// line's start on the horizontal axis. Everything the window draws is here
// (the frame of the data area, the ticks with their labels, the titles and
// the polylines), so the window only replays it and a test reads it without
// pixels. Where the line leaves the mesh the curve stops: each run of
// samples inside the mesh is a polyline of its own.

#include "analysis/ResultQuantities.h"
#include "analysis/ResultSection.h"

#include <string>
#include <vector>

namespace orvane::scene {

// Pixels of the drawing area; y grows downwards.
struct TPlotPoint {
  double X = 0.0;
  double Y = 0.0;
};

struct TPlotTick {
  double Value = 0.0;
  double Pixel = 0.0; // x of an x tick, y of a y tick
  std::string Label;
};

// What the window's font measures: the advance of a digit and the distance
// between text lines.
struct TPlotMetrics {
  int CharWidth = 7;
  int LineHeight = 15;
};

inline constexpr const char* kSectionDistanceTitle = "Distance from the start";
// Length in pixels of a tick mark outside the data area.
inline constexpr int kPlotTickLength = 4;

struct TSectionPlot {
  // The data area.
  double Left = 0.0, Top = 0.0, Right = 0.0, Bottom = 0.0;
  // The values at the area's edges: distance on x, the quantity on y.
  double XMin = 0.0, XMax = 1.0, YMin = 0.0, YMax = 1.0;
  std::vector<TPlotTick> XTicks;
  std::vector<TPlotTick> YTicks;
  // The quantity and the line: "Stress Y from (0, 0) to (10, 5)".
  std::string Title;
  std::string XTitle = kSectionDistanceTitle;
  // One polyline per run of samples inside the mesh, in pixels; a run of
  // one sample is a single point.
  std::vector<std::vector<TPlotPoint>> Runs;
};

// Tick values k * step inside [low, high], the step 1, 2 or 5 times a power
// of ten chosen so that about `count` steps span the range. Empty for a
// range that is not finite or not increasing.
std::vector<double> NiceTicks(double low, double high, int count);

// The plot of `quantity` along the section in a drawing area of `width` x
// `height` pixels. The distance axis spans the whole line; the value axis
// spans the values inside the mesh widened to whole ticks (a constant value
// gets a range around it). The quantity must be one the samples' columns
// carry.
TSectionPlot LayoutSectionPlot(const TSection& section, TResultQuantityId quantity, int width,
                               int height, const TPlotMetrics& metrics);

} // namespace orvane::scene
