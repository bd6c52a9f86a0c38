#include "scene/SectionPlot.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace orvane::scene {

namespace {

// More ticks than this could only come from a range far below the value's
// own precision; they would be unreadable anyway.
constexpr std::size_t kMostTicks = 50;

std::vector<TPlotTick> PlaceTicks(const std::vector<double>& values, double low, double high,
                                  double pixelLow, double pixelHigh) {
  std::vector<TPlotTick> ticks;
  for (const double value : values) {
    const double share = (value - low) / (high - low);
    ticks.push_back({value, pixelLow + share * (pixelHigh - pixelLow), FormatGeneral(value)});
  }
  return ticks;
}

std::string PointText(double x, double y) {
  return "(" + FormatLegendNumber(x) + ", " + FormatLegendNumber(y) + ")";
}

} // namespace

std::vector<double> NiceTicks(double low, double high, int count) {
  if (!std::isfinite(low) || !std::isfinite(high) || !(low < high) || count < 1)
    return {};
  const double raw = (high - low) / count;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double ratio = raw / magnitude;
  const double nice = ratio <= 1.0 ? 1.0 : ratio <= 2.0 ? 2.0 : ratio <= 5.0 ? 5.0 : 10.0;
  const double step = nice * magnitude;
  // A step lost against the values' size (1E20 + 1) would never move on.
  if (!(step > 0.0) || low + step == low || high - step == high)
    return {};
  // A range that ends on a tick keeps it, whatever the rounding of the
  // division (0.3 / 0.1 is 2.9999999999999996).
  const double first = std::ceil(low / step - 1e-9);
  const double last = std::floor(high / step + 1e-9);
  std::vector<double> ticks;
  for (double k = first; k <= last && ticks.size() < kMostTicks; k += 1.0)
    ticks.push_back(k * step + 0.0); // never "-0"
  return ticks;
}

TSectionPlot LayoutSectionPlot(const TSection& section, TResultQuantityId quantity, int width,
                               int height, const TPlotMetrics& metrics) {
  TSectionPlot plot;
  const TResultQuantity* named = FindResultQuantity(quantity);
  plot.Title = std::string(named ? named->Caption : "") + " from " +
               PointText(section.X1, section.Y1) + " to " + PointText(section.X2, section.Y2);

  // The values inside the mesh, and their range.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  std::vector<double> values(section.Samples.size(), 0.0);
  for (std::size_t i = 0; i < section.Samples.size(); ++i) {
    const TSectionSample& sample = section.Samples[i];
    if (!sample.Inside)
      continue;
    values[i] = QuantityValue(quantity, sample.Columns);
    low = std::min(low, values[i]);
    high = std::max(high, values[i]);
  }
  if (!(low <= high)) {
    low = 0.0;
    high = 1.0;
  } else if (low == high) {
    // A constant value sits in the middle of a range of its own size.
    const double half = low == 0.0 ? 1.0 : std::abs(low) * 0.1;
    low -= half;
    high += half;
  }

  const double length = std::hypot(section.X2 - section.X1, section.Y2 - section.Y1);
  plot.XMin = 0.0;
  plot.XMax = length > 0.0 ? length : 1.0;

  // The value axis is widened to whole ticks, so its ends are labelled.
  const int line = std::max(metrics.LineHeight, 1);
  const int charWidth = std::max(metrics.CharWidth, 1);
  plot.Top = 2.0 * line;
  plot.Bottom = std::max(plot.Top + 1.0, height - 2.5 * line);
  const int yCount = std::clamp(static_cast<int>((plot.Bottom - plot.Top) / (2.5 * line)), 2, 10);
  std::vector<double> yValues = NiceTicks(low, high, yCount);
  if (yValues.size() >= 2) {
    const double step =
        (yValues.back() - yValues.front()) / static_cast<double>(yValues.size() - 1);
    if (yValues.front() > low)
      yValues.insert(yValues.begin(), yValues.front() - step);
    if (yValues.back() < high)
      yValues.push_back(yValues.back() + step);
    low = yValues.front();
    high = yValues.back();
  }
  plot.YMin = low;
  plot.YMax = high;

  // The left margin holds the widest value label.
  std::size_t widest = 1;
  for (const double value : yValues)
    widest = std::max(widest, FormatGeneral(value).size());
  plot.Left =
      static_cast<double>((widest + 1) * static_cast<std::size_t>(charWidth)) + kPlotTickLength;
  plot.Right = std::max(plot.Left + 1.0, width - 4.0 * charWidth);
  plot.YTicks = PlaceTicks(yValues, plot.YMin, plot.YMax, plot.Bottom, plot.Top);

  // A distance label is about eight characters wide; leave room between them.
  const int xCount =
      std::clamp(static_cast<int>((plot.Right - plot.Left) / (10.0 * charWidth)), 1, 10);
  plot.XTicks = PlaceTicks(NiceTicks(plot.XMin, plot.XMax, xCount), plot.XMin, plot.XMax, plot.Left,
                           plot.Right);
  // 0 is a nice tick in every range that starts there.
  if (plot.XTicks.empty() || plot.XTicks.front().Value != 0.0)
    plot.XTicks.insert(plot.XTicks.begin(), {0.0, plot.Left, "0"});

  bool open = false;
  for (std::size_t i = 0; i < section.Samples.size(); ++i) {
    const TSectionSample& sample = section.Samples[i];
    if (!sample.Inside) {
      open = false;
      continue;
    }
    if (!open)
      plot.Runs.emplace_back();
    open = true;
    const double x = plot.Left + (sample.Distance - plot.XMin) / (plot.XMax - plot.XMin) *
                                     (plot.Right - plot.Left);
    const double y =
        plot.Bottom - (values[i] - plot.YMin) / (plot.YMax - plot.YMin) * (plot.Bottom - plot.Top);
    plot.Runs.back().push_back({x, y});
  }
  return plot;
}

} // namespace orvane::scene
