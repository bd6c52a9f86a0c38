#include "scene/ContourLines.h"
#include "tests/scene/GridResult.h"
#include "tests/scene/SceneOps.h"

#include "model/NumberText.h"
#include "scene/LabelGlyphs.h"
#include "scene/ResultLegend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace orvane::scene {
namespace {

using testing::All;
using testing::GridResult;

struct TField {
  std::vector<TViewPoint> at;
  std::vector<double> values;
};

TField FieldOf(const TResultData& data) {
  TField f;
  for (std::size_t i = 0; i < data.ResultNodes.size(); ++i) {
    f.at.push_back({data.ResultNodes[i].X, data.ResultNodes[i].Y});
    f.values.push_back(data.ResultValues[i][0]);
  }
  return f;
}

std::vector<TContourLevel> Trace(const TResultData& data, std::vector<double> levels) {
  const TField f = FieldOf(data);
  return TraceContours(data.ResultElements, f.at, f.values, levels);
}

bool Closed(const std::vector<TViewPoint>& line) {
  return line.size() > 2 && line.front().x == line.back().x && line.front().y == line.back().y;
}

TEST(ContourLevels, LegendTicksOrEvenlySpacedInside) {
  const struct {
    double low, high;
    std::int32_t count;
    std::vector<double> levels;
  } cases[] = {
      {0, 1, 0, {0, 0.25, 0.5, 0.75, 1}},
      {-2, 2, 0, {-2, -1, 0, 1, 2}},
      {3, 3, 0, {3}},
      {0, 4, 3, {1, 2, 3}},
      {0, 1, 1, {0.5}},
      {3, 3, 5, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContourLevels(c.low, c.high, c.count), c.levels) << c.low << " " << c.count;
}

TEST(ContourLevels, TheDefaultLevelsAreTheValuesTheLegendWrites) {
  // A range whose quarters do not add up exactly in floating point.
  for (const TValueRange range : {TValueRange{0.1, 0.7}, TValueRange{-3.3e-5, 1.9e-4}}) {
    TLegendContent content;
    content.Range = range;
    TViewState v;
    v.ViewRight = v.ViewWidth = 10;
    v.ViewTop = v.ViewHeight = 10;
    const TScene legend = BuildResultLegend(content, {v, 400, 300});
    std::vector<std::string> written;
    for (const TLabelOp& label : All<TLabelOp>(legend))
      written.push_back(label.text);
    written.erase(written.begin()); // the title
    std::vector<std::string> levels;
    for (const double level : ContourLevels(range.ValueMin, range.ValueMax, 0))
      levels.push_back(FormatLegendNumber(level));
    EXPECT_EQ(levels, written);
  }
}

// A linear field is carried exactly, so its lines are straight and lie
// where the field equals the level; each crosses the whole mesh as one run.
TEST(ContourLines, OfALinearFieldAreStraightAndWholeAtTheirPlace) {
  const struct {
    const char* name;
    std::function<double(double, double)> f;
    std::vector<double> levels;
  } cases[] = {
      {"x", [](double x, double) { return x; }, {0.3, 1.7, 2.9}},
      // Through a column of nodes: the line runs along the sub-triangles' sides.
      {"x through nodes", [](double x, double) { return x; }, {1.0, 1.5}},
      {"slanted", [](double x, double y) { return x + 0.5 * y; }, {0.8, 1.6, 2.4}},
      {"falling", [](double x, double y) { return 2 - 0.5 * x + 0.25 * y; }, {0.9, 1.7}},
  };
  for (const auto& c : cases) {
    const TResultData data = GridResult(3, 2, 1.0, [&](double x, double y) {
      return std::vector<double>{c.f(x, y), 0};
    });
    const auto contours = Trace(data, c.levels);
    ASSERT_EQ(contours.size(), c.levels.size()) << c.name;
    for (const TContourLevel& level : contours) {
      ASSERT_EQ(level.Lines.size(), 1u) << c.name << " at " << level.Value;
      const std::vector<TViewPoint>& line = level.Lines[0];
      EXPECT_GE(line.size(), 2u);
      for (const TViewPoint& p : line)
        EXPECT_NEAR(c.f(p.x, p.y), level.Value, 1e-12) << c.name << " " << p.x << " " << p.y;
      // Both ends on the outline.
      for (const TViewPoint& p : {line.front(), line.back()})
        EXPECT_TRUE(std::abs(p.x) < 1e-12 || std::abs(p.x - 3) < 1e-12 || std::abs(p.y) < 1e-12 ||
                    std::abs(p.y - 2) < 1e-12)
            << c.name << " " << p.x << " " << p.y;
    }
  }
}

// A quadratic bump is carried exactly at the nodes; its level lines close
// round the top, as near the true circle as the chords of the sub-triangles
// allow: a chord of length h misses the bump's value by up to h^2 / 4, which
// the slope 2 r turns into a distance.
TEST(ContourLines, CloseAroundAnInteriorMaximum) {
  const double cx = 1.4, cy = 1.1;
  const TResultData data = GridResult(3, 2, 1.0, [&](double x, double y) {
    return std::vector<double>{1 - ((x - cx) * (x - cx) + (y - cy) * (y - cy)), 0};
  });
  for (const double radius : {0.3, 0.5, 0.8}) {
    const auto contours = Trace(data, {1 - radius * radius});
    ASSERT_EQ(contours[0].Lines.size(), 1u) << radius;
    const std::vector<TViewPoint>& line = contours[0].Lines[0];
    EXPECT_TRUE(Closed(line)) << radius;
    const double band = 0.02 / radius;
    double area = 0.0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      EXPECT_NEAR(std::hypot(line[k].x - cx, line[k].y - cy), radius, band) << radius;
      area += (line[k].x - cx) * (line[k + 1].y - cy) - (line[k + 1].x - cx) * (line[k].y - cy);
    }
    // Once round the top, not back and forth: within the band the points
    // keep to.
    EXPECT_NEAR(std::abs(area) / 2, std::numbers::pi * radius * radius,
                2 * std::numbers::pi * radius * band);
  }
  // Above the top nothing.
  EXPECT_TRUE(Trace(data, {1.01})[0].Lines.empty());
}

// On a mesh whose sides run every way and a field with no pattern, every
// run either closes or ends on the outline: a line that stopped at a side
// inside the mesh would leave a gap there.
TEST(ContourLines, RunOnAcrossSharedSidesWithoutGaps) {
  const int nx = 5, ny = 4;
  const TResultData data = GridResult(
      nx, ny, 1.0,
      [](double x, double y) {
        return std::vector<double>{std::sin(2.3 * x + 0.7) * std::cos(1.9 * y - 0.4) + 0.1 * x * y,
                                   0};
      },
      [&](int i, int j, double& x, double& y) {
        // Inner corners moved, so the triangles differ in shape and size.
        if (i > 0 && j > 0 && i < 2 * nx && j < 2 * ny) {
          x += 0.13 * std::sin(1.7 * i + 3.1 * j);
          y += 0.11 * std::cos(2.9 * i - 1.3 * j);
        }
      });
  const auto contours = Trace(data, ContourLevels(-1.0, 1.5, 9));
  std::size_t lines = 0, open = 0;
  for (const TContourLevel& level : contours)
    for (const std::vector<TViewPoint>& line : level.Lines) {
      ++lines;
      if (Closed(line))
        continue;
      ++open;
      for (const TViewPoint& p : {line.front(), line.back()})
        EXPECT_TRUE(p.x == 0 || p.x == nx || p.y == 0 || p.y == ny)
            << "level " << level.Value << " ends inside at " << p.x << " " << p.y;
    }
  EXPECT_GT(lines, 9u);
  EXPECT_GT(open, 0u);
}

TEST(ContourLines, SceneHoldsEverySegmentOfEveryRun) {
  const TResultData data = GridResult(2, 1, 1.0, [](double x, double) {
    return std::vector<double>{x, 0};
  });
  const auto contours = Trace(data, {0.5, 1.5});
  std::size_t segments = 0;
  for (const TContourLevel& level : contours)
    segments += level.Lines[0].size() - 1;
  const TScene scene = ContourLineScene(contours);
  const auto lines = All<TLinesOp>(scene);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].xyz.size(), segments * 6);
  for (std::size_t k = 2; k < lines[0].xyz.size(); k += 3)
    EXPECT_EQ(lines[0].xyz[k], ContourLineZ);
  ASSERT_EQ(All<TColourOp>(scene).size(), 1u);
  EXPECT_EQ(All<TColourOp>(scene)[0].rgba, ContourLineColour);
  EXPECT_TRUE(ContourLineScene(Trace(data, {7.0})).ops.empty());
}

// A vertical line at x = 1.5 from y = 0 to 2, the value 1.5 in the middle of
// its text, at even distances along it as its length in pixels allows.
TEST(ContourLabels, CentredOnLongEnoughLinesAtEvenDistances) {
  const TResultData data = GridResult(3, 2, 1.0, [](double x, double) {
    return std::vector<double>{x, 0};
  });
  const auto contours = Trace(data, {1.5});
  const struct {
    double pixelsPerUnit;
    std::vector<double> middles; // y of each label's middle
  } cases[] = {
      {10, {}}, // 20 pixels: shorter than its text and the clearance
      {100, {1.0}},
      {400, {1.0 / 3, 1.0, 5.0 / 3}},
  };
  for (const auto& c : cases) {
    const TLabelRoom room = LabelRoom(1.0, 1.0, c.pixelsPerUnit, c.pixelsPerUnit, 1);
    TLabelPlacer placer(room);
    const auto labels = All<TLabelOp>(ContourLabelScene(contours, room, placer));
    ASSERT_EQ(labels.size(), c.middles.size()) << c.pixelsPerUnit;
    const double halfWidth = 3.0 * LabelGlyphAdvance / 2 / c.pixelsPerUnit;
    const double halfHeight = LabelGlyphAscent / 2.0 / c.pixelsPerUnit;
    for (std::size_t k = 0; k < labels.size(); ++k) {
      EXPECT_EQ(labels[k].text, "1.5");
      EXPECT_NEAR(labels[k].x + halfWidth, 1.5, 1e-6) << c.pixelsPerUnit;
      EXPECT_NEAR(labels[k].y + halfHeight, c.middles[k], 1e-6) << c.pixelsPerUnit;
      EXPECT_EQ(labels[k].z, ContourLabelZ);
    }
  }
  // Without a known room there is no telling how long a line looks.
  TLabelPlacer placer(TLabelRoom{});
  EXPECT_TRUE(ContourLabelScene(contours, TLabelRoom{}, placer).ops.empty());
}

TEST(ContourLabels, KeepOutOfTheWayOfLabelsPlacedBefore) {
  const TResultData data = GridResult(3, 2, 1.0, [](double x, double) {
    return std::vector<double>{x, 0};
  });
  const auto contours = Trace(data, {1.5});
  const TLabelRoom room = LabelRoom(1.0, 1.0, 100, 100, 1);
  TLabelPlacer placer(room);
  // A number already placed where the label's middle would go.
  ASSERT_TRUE(placer.Keep(1.45f, 0.98f, 3));
  EXPECT_TRUE(All<TLabelOp>(ContourLabelScene(contours, room, placer)).empty());
}

} // namespace
} // namespace orvane::scene
