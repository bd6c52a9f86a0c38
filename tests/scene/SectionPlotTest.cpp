// The section plot's layout: tick values, the value axis widened to whole
// ticks, the curve broken where the line leaves the mesh, pixels placed by
// the axes' ranges.

#include "scene/SectionPlot.h"

#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvane::scene {
namespace {

TEST(NiceTicks, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    double low, high;
    int count;
    std::vector<double> ticks;
  } cases[] = {
      {0, 10, 5, {0, 2, 4, 6, 8, 10}},
      {0, 1, 4, {0, 0.5, 1}},
      {-3, 7, 5, {-2, 0, 2, 4, 6}},
      {0.1, 0.3, 2, {0.1, 0.2, 0.30000000000000004}}, // the end tick survives rounding
      {1000.1, 1000.35, 3, {1000.1, 1000.2, 1000.3}},
      {-1e-6, 1e-6, 2, {-1e-6, 0, 1e-6}},
      {1, 1, 5, {}},
      {2, 1, 5, {}},
      {0, NAN, 5, {}},
      {1e20, std::nextafter(1e20, 1e21), 5, {}}, // a step below the values' precision
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
    const std::vector<double> ticks = NiceTicks(c.low, c.high, c.count);
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i)
      EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12 * std::max(1.0, std::abs(c.ticks[i])));
  }
  EXPECT_FALSE(std::signbit(NiceTicks(-0.4, 1, 2)[0])) << "a zero tick is +0, never \"-0\"";
}

// Samples every unit from 0 to 10 along the x axis, Pressure = the
// distance; those listed in `outside` lie outside the mesh.
TSection Line(std::vector<int> outside = {}, double value = NAN) {
  TSection section{0, 0, 10, 0, {}};
  for (int d = 0; d <= 10; ++d) {
    TSectionSample sample{double(d), double(d), 0, true, {std::isnan(value) ? d : value, 0.5}};
    for (const int o : outside)
      if (o == d) {
        sample.Inside = false;
        sample.Columns.clear();
      }
    section.Samples.push_back(sample);
  }
  return section;
}

const TPlotMetrics kMetrics{7, 15};

TEST(SectionPlot, TheCurveRunsFromCornerToCornerOfTheDataArea) {
  const TSectionPlot plot =
      LayoutSectionPlot(Line(), TResultQuantityId::Pressure, 500, 300, kMetrics);
  EXPECT_EQ(plot.Title, "Pressure from (0, 0) to (10, 0)");
  EXPECT_EQ(plot.XTitle, "Distance from the start");
  EXPECT_EQ(plot.XMin, 0.0);
  EXPECT_EQ(plot.XMax, 10.0);
  EXPECT_EQ(plot.YMin, 0.0);
  EXPECT_EQ(plot.YMax, 10.0);
  // The data area inside the picture, room left for the labels.
  EXPECT_GT(plot.Left, 2.0 * kMetrics.CharWidth);
  EXPECT_LT(plot.Right, 500);
  EXPECT_GE(plot.Top, kMetrics.LineHeight);
  EXPECT_LE(plot.Bottom, 300 - 2 * kMetrics.LineHeight);
  ASSERT_EQ(plot.Runs.size(), 1u);
  ASSERT_EQ(plot.Runs[0].size(), 11u);
  EXPECT_DOUBLE_EQ(plot.Runs[0].front().X, plot.Left);
  EXPECT_DOUBLE_EQ(plot.Runs[0].front().Y, plot.Bottom);
  EXPECT_DOUBLE_EQ(plot.Runs[0].back().X, plot.Right);
  EXPECT_DOUBLE_EQ(plot.Runs[0].back().Y, plot.Top);
  EXPECT_DOUBLE_EQ(plot.Runs[0][5].X, (plot.Left + plot.Right) / 2);
  EXPECT_DOUBLE_EQ(plot.Runs[0][5].Y, (plot.Top + plot.Bottom) / 2);
}

TEST(SectionPlot, TicksAreLabelledAndPlacedOnTheirAxes) {
  const TSectionPlot plot =
      LayoutSectionPlot(Line(), TResultQuantityId::Pressure, 500, 300, kMetrics);
  ASSERT_GE(plot.XTicks.size(), 3u);
  ASSERT_GE(plot.YTicks.size(), 3u);
  EXPECT_EQ(plot.XTicks.front().Label, "0");
  EXPECT_DOUBLE_EQ(plot.XTicks.front().Pixel, plot.Left);
  EXPECT_EQ(plot.YTicks.front().Label, "0");
  EXPECT_DOUBLE_EQ(plot.YTicks.front().Pixel, plot.Bottom);
  EXPECT_EQ(plot.YTicks.back().Label, "10");
  EXPECT_DOUBLE_EQ(plot.YTicks.back().Pixel, plot.Top);
  for (const auto* ticks : {&plot.XTicks, &plot.YTicks})
    for (const TPlotTick& tick : *ticks) {
      double value = 0;
      ASSERT_TRUE(orvane::ParseReal(tick.Label, value)) << tick.Label;
      EXPECT_EQ(value, tick.Value);
    }
  for (std::size_t i = 1; i < plot.XTicks.size(); ++i)
    EXPECT_GT(plot.XTicks[i].Pixel, plot.XTicks[i - 1].Pixel);
  for (std::size_t i = 1; i < plot.YTicks.size(); ++i)
    EXPECT_LT(plot.YTicks[i].Pixel, plot.YTicks[i - 1].Pixel) << "values grow upwards";
}

TEST(SectionPlot, TheCurveStopsWhereTheLineLeavesTheMesh) {
  const TSectionPlot plot =
      LayoutSectionPlot(Line({0, 4, 5, 6, 9}), TResultQuantityId::Pressure, 500, 300, kMetrics);
  ASSERT_EQ(plot.Runs.size(), 3u);
  EXPECT_EQ(plot.Runs[0].size(), 3u); // 1 2 3
  EXPECT_EQ(plot.Runs[1].size(), 2u); // 7 8
  EXPECT_EQ(plot.Runs[2].size(), 1u); // 10, a single point
  // The distance axis spans the whole line, the value axis the values inside.
  EXPECT_EQ(plot.XMin, 0.0);
  EXPECT_EQ(plot.XMax, 10.0);
  EXPECT_LE(plot.YMin, 1.0);
  EXPECT_GE(plot.YMin, 0.0);
  EXPECT_GT(plot.Runs[0].front().X, plot.Left);
}

TEST(SectionPlot, TheValueAxisWidensToWholeTicks) {
  TSection section = Line();
  for (TSectionSample& s : section.Samples)
    s.Columns[0] = 0.13 + s.Distance * 0.0871; // 0.13 .. 1.001
  const TSectionPlot plot =
      LayoutSectionPlot(section, TResultQuantityId::Pressure, 500, 300, kMetrics);
  EXPECT_LT(plot.YMin, 0.13);
  EXPECT_GT(plot.YMax, 1.001);
  EXPECT_EQ(plot.YTicks.front().Value, plot.YMin);
  EXPECT_EQ(plot.YTicks.back().Value, plot.YMax);
  for (const auto& run : plot.Runs)
    for (const TPlotPoint& p : run) {
      EXPECT_GE(p.Y, plot.Top);
      EXPECT_LE(p.Y, plot.Bottom);
    }
}

TEST(SectionPlot, AConstantValueLiesInTheMiddleOfItsAxis) {
  for (const double value : {0.0, -250.0}) {
    SCOPED_TRACE(value);
    const TSectionPlot plot =
        LayoutSectionPlot(Line({}, value), TResultQuantityId::Pressure, 500, 300, kMetrics);
    EXPECT_LT(plot.YMin, value);
    EXPECT_GT(plot.YMax, value);
    ASSERT_EQ(plot.Runs.size(), 1u);
    for (const TPlotPoint& p : plot.Runs[0])
      EXPECT_NEAR(p.Y, (plot.Top + plot.Bottom) / 2, 1e-9);
  }
}

// A quantity computed from several columns (here von Mises from the
// solver's eight) is plotted, not a raw column.
TEST(SectionPlot, TheQuantityIsComputedFromTheColumns) {
  TSection section{0, 0, 1, 0, {}};
  section.Samples.push_back({0, 0, 0, true, {0, 0, 0, 0, 1, 0, 0, 0}});
  section.Samples.push_back({1, 1, 0, true, {0, 0, 0, 0, 2, 0, 0, 0}});
  const TSectionPlot plot =
      LayoutSectionPlot(section, TResultQuantityId::VonMisesStress, 400, 200, kMetrics);
  EXPECT_EQ(plot.Title, "von Mises Stress from (0, 0) to (1, 0)");
  ASSERT_EQ(plot.Runs.size(), 1u);
  EXPECT_LE(plot.YMin, 1.0);
  EXPECT_GE(plot.YMax, 2.0);
  EXPECT_GT(plot.Runs[0][0].Y, plot.Runs[0][1].Y);
}

// A picture too small for its margins still gives an area of one pixel at
// least, and no tick outside it.
TEST(SectionPlot, ATinyPictureKeepsAnArea) {
  const TSectionPlot plot =
      LayoutSectionPlot(Line(), TResultQuantityId::Pressure, 10, 10, kMetrics);
  EXPECT_GT(plot.Right, plot.Left);
  EXPECT_GT(plot.Bottom, plot.Top);
  for (const auto& run : plot.Runs)
    for (const TPlotPoint& p : run)
      EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
}

} // namespace
} // namespace orvane::scene
