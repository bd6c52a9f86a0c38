#include "scene/ResultLegend.h"
#include "model/NumberText.h"
#include "tests/scene/SceneOps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvane::scene {
namespace {

using testing::All;

using ::testing::ElementsAre;

// A picture whose model units are its pixels: 300 wide, 200 high.
TPixelFrame Pixels() {
  TPixelFrame f;
  f.View.ViewLeft = 0;
  f.View.ViewRight = f.View.ViewWidth = 300;
  f.View.ViewBottom = 0;
  f.View.ViewTop = f.View.ViewHeight = 200;
  f.Width = 300;
  f.Height = 200;
  return f;
}

std::vector<std::string> Texts(const TScene& scene) {
  std::vector<std::string> texts;
  for (const TLabelOp& l : All<TLabelOp>(scene))
    texts.push_back(l.text);
  return texts;
}

TEST(ResultLegend, NumbersInTheGeneralFormWithFourDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1, "1"},
      {0.5, "0.5"},
      {1.0 / 3, "0.3333"},
      {-0.25, "-0.25"},
      {12.5, "12.5"},
      {100, "100"},
      {1234.56, "1235"},
      {9999.4, "9999"},
      {9999.6, "1E4"},
      {10000, "1E4"},
      {12346, "1.235E4"},
      {-2.5e6, "-2.5E6"},
      {1.5e-7, "1.5E-7"},
      {0.0001234, "0.0001234"},
      {0.00001, "1E-5"},
      {2.0 / 3 * 1e-3, "0.0006667"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatLegendNumber(c.value), c.text) << c.value;
}

TEST(ResultLegend, AFixedRangeIsTwoNumbersInOrderOrNothing) {
  std::optional<TValueRange> range;
  EXPECT_TRUE(ParseFixedRange("0.25 0.75", range));
  ASSERT_TRUE(range);
  EXPECT_EQ(range->ValueMin, 0.25);
  EXPECT_EQ(range->ValueMax, 0.75);
  EXPECT_EQ(FixedRangeText(range), "0.25 0.75");
  EXPECT_TRUE(ParseFixedRange("  -1E3   2 ", range));
  EXPECT_EQ(range->ValueMin, -1000.0);
  for (const char* bad : {"1", "2 1", "1 1", "1 2 3", "a b", "0,5 1", "1\t2", "nan 1", "1 inf"}) {
    EXPECT_FALSE(ParseFixedRange(bad, range)) << bad;
    EXPECT_EQ(range->ValueMax, 2.0) << "left alone";
  }
  EXPECT_TRUE(ParseFixedRange("  ", range));
  EXPECT_FALSE(range);
  EXPECT_EQ(FixedRangeText(range), "");
}

// A refused range says what is wrong with it, so the box can be asked
// again with a reason; numbers read as in every file, a sign included.
TEST(ResultLegend, ARefusedFixedRangeSaysWhy) {
  const struct {
    const char* text;
    std::string problem;
  } cases[] = {
      {"abc", "\"abc\" is not a number"},
      {"0,5 1", "\"0,5\" is not a number"},
      {"1 inf", "\"inf\" is not a number"},
      {"1", kFixedRangeNeedsTwo},
      {"1 2 3", kFixedRangeNeedsTwo},
      {"2 1", kFixedRangeOutOfOrder},
      {"1 1", kFixedRangeOutOfOrder},
      {"+1 2", ""},
      {"-2 .5", ""},
  };
  for (const auto& c : cases) {
    std::optional<TValueRange> range;
    EXPECT_EQ(FixedRangeProblem(c.text, range), c.problem) << c.text;
    EXPECT_EQ(range.has_value(), c.problem.empty()) << c.text;
  }
}

TEST(ResultLegend, TheBandKeepsThePlotsScaleAndAddsHalfTheHeight) {
  TViewState v;
  FitView(v, 0, 4, 0, 3, {}, [](TViewState&) {});
  const std::int32_t height = 200;
  const double unitsPerPixel = v.ViewWidth / MatchClientWidth(v, height);
  const double left = v.ViewLeft;
  WidenForLegend(v);
  const std::int32_t width = MatchClientWidth(v, height);
  EXPECT_EQ(width, static_cast<std::int32_t>(std::ceil(200 * (4.0 / 3 + 0.5))));
  EXPECT_NEAR(v.ViewWidth / width, unitsPerPixel, 1e-3 * unitsPerPixel);
  EXPECT_EQ(v.ViewLeft, left);
  EXPECT_EQ(v.ViewWidth, v.ViewRight - v.ViewLeft);
  EXPECT_EQ(LegendLeft(width, height), width - 100);
}

TEST(ResultLegend, TitleBarAndFiveValuesFromTheMinimumUp) {
  TLegendContent content;
  content.Title = "Stress X";
  content.Range = {0, 2};
  const TScene scene = BuildResultLegend(content, Pixels());
  const auto labels = All<TLabelOp>(scene);
  ASSERT_EQ(labels.size(), 6u);
  // The band starts 100 pixels from the right; the title on the top line.
  const float titleY = 200.0f - kLegendLine - 2;
  EXPECT_EQ(labels[0].text, "Stress X");
  EXPECT_EQ(labels[0].x, 204.0f);
  EXPECT_EQ(labels[0].y, titleY);
  EXPECT_EQ(labels[0].z, LegendTextZ);
  // The bar from 8 up to 8 under the title's line, values beside it.
  const std::vector<std::string> values = {"0", "0.5", "1", "1.5", "2"};
  const double bottom = 8, top = titleY - 8;
  for (std::size_t k = 0; k < values.size(); ++k) {
    EXPECT_EQ(labels[k + 1].text, values[k]);
    EXPECT_EQ(labels[k + 1].x, 204.0f + 10 + 3 + 4);
    EXPECT_FLOAT_EQ(labels[k + 1].y,
                    static_cast<float>(bottom + static_cast<double>(k) / 4.0 * (top - bottom) -
                                       kLegendTextDrop));
  }
  const auto bars = All<TTexturedPolygonsOp>(scene);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_THAT(bars[0].s, ElementsAre(0.f, 0.f, 1.f, 1.f));
  const float t = static_cast<float>(top);
  EXPECT_THAT(bars[0].xyz, ElementsAre(204.f, 8.f, LegendBarZ, 214.f, 8.f, LegendBarZ, 214.f, t,
                                       LegendBarZ, 204.f, t, LegendBarZ));
  // The panel hides whatever of the plot is panned under the band.
  const auto panels = All<TPolygonsOp>(scene);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_THAT(panels[0].xyz, ElementsAre(200.f, 0.f, LegendPanelZ, 300.f, 0.f, LegendPanelZ, 300.f,
                                         200.f, LegendPanelZ, 200.f, 200.f, LegendPanelZ));
  EXPECT_EQ(All<TColourOp>(scene)[0].rgba, LegendPanelColour);
}

TEST(ResultLegend, ALineLongerThanTheBandEndsInsideThePicture) {
  TLegendContent content;
  content.Title = std::string(40, 'W');
  content.Range = {0, 1};
  const auto labels = All<TLabelOp>(BuildResultLegend(content, Pixels()));
  EXPECT_EQ(labels[0].x, static_cast<float>(300 - 4 - 40 * LabelGlyphAdvance));
  content.Title = std::string(100, 'W'); // wider than the picture: from its left edge
  EXPECT_EQ(All<TLabelOp>(BuildResultLegend(content, Pixels()))[0].x, 0.0f);
}

TEST(ResultLegend, EqualValuesShowOneColourAndOneValue) {
  TLegendContent content;
  content.Title = "Pressure";
  content.Range = {0.4, 0.4};
  const TScene scene = BuildResultLegend(content, Pixels());
  EXPECT_EQ(Texts(scene), (std::vector<std::string>{"Pressure", "0.4"}));
  EXPECT_THAT(All<TTexturedPolygonsOp>(scene)[0].s, ElementsAre(0.f, 0.f, 0.f, 0.f));
}

TEST(ResultLegend, NotesForTheFactorOfSafetyAFixedRangeAndTheDeformation) {
  const struct {
    bool fixed, clamped;
    std::optional<double> scale;
    std::optional<double> safety;
    std::vector<std::string> notes;
  } cases[] = {
      {false, false, {}, {}, {}},
      {true, false, {}, {}, {"Fixed range"}},
      {true, true, {}, {}, {"Fixed range, clamped"}},
      {false, false, 1234.5678, {}, {"Deformed x1235"}},
      {true, true, 2.0, {}, {"Fixed range, clamped", "Deformed x2"}},
      {false, false, {}, 1.39, {"Factor of safety 1.39"}},
      // A factor to the bracket's 1e-4 keeps its digits, which the legend's
      // four would round.
      {false, false, 3.0, 1.3925, {"Factor of safety 1.3925", "Deformed x3"}},
      {true, false, {}, 0.85, {"Factor of safety 0.85", "Fixed range"}},
  };
  for (const auto& c : cases) {
    TLegendContent content;
    content.Title = "Stress X";
    content.Range = {-1, 1};
    content.Fixed = c.fixed;
    content.Clamped = c.clamped;
    content.DeformationScale = c.scale;
    content.FactorOfSafety = c.safety;
    EXPECT_EQ(LegendNotes(content), c.notes);
    const auto labels = All<TLabelOp>(BuildResultLegend(content, Pixels()));
    ASSERT_EQ(labels.size(), 1 + c.notes.size() + 5);
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_EQ(labels[i + 1].text, c.notes[i]);
      EXPECT_EQ(labels[i + 1].y,
                static_cast<float>(200 - kLegendLine - 2 - kLegendLine * static_cast<int>(i + 1)));
    }
    // The bar's head stays under the last line.
    EXPECT_EQ(All<TTexturedPolygonsOp>(BuildResultLegend(content, Pixels()))[0].xyz[7],
              static_cast<float>(200 - kLegendLine - 2 -
                                 kLegendLine * static_cast<int>(c.notes.size()) - 8));
  }
}

TEST(ResultLegend, APictureWithoutSizeHasNoLegend) {
  TPixelFrame f = Pixels();
  f.Height = 0;
  EXPECT_TRUE(BuildResultLegend({}, f).ops.empty());
  EXPECT_TRUE(BuildExtremeMarks({{0, 0}}, {1.0}, f).ops.empty());
}

TEST(ResultLegend, TheSmallestAndLargestValuesAreMarkedWhereTheyFirstOccur) {
  const std::vector<TViewPoint> at = {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}};
  const TScene scene = BuildExtremeMarks(at, {3, 1, 5, 1, 5}, Pixels());
  const auto labels = All<TLabelOp>(scene);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "Min 1");
  EXPECT_EQ(labels[0].x, 26.0f);
  EXPECT_EQ(labels[0].y, 14.0f);
  EXPECT_EQ(labels[1].text, "Max 5");
  EXPECT_EQ(labels[1].x, 36.0f);
  EXPECT_EQ(labels[0].z, ResultMarkZ);
  // Two strokes of a cross, four pixels each way, on each node.
  const auto crosses = All<TLinesOp>(scene);
  ASSERT_EQ(crosses.size(), 1u);
  EXPECT_THAT(crosses[0].xyz,
              ElementsAre(16.f, 14.f, ResultMarkZ, 24.f, 6.f, ResultMarkZ, 16.f, 6.f, ResultMarkZ,
                          24.f, 14.f, ResultMarkZ, 26.f, 14.f, ResultMarkZ, 34.f, 6.f, ResultMarkZ,
                          26.f, 6.f, ResultMarkZ, 34.f, 14.f, ResultMarkZ));

  EXPECT_EQ(Texts(BuildExtremeMarks(at, {2, 2, 2, 2, 2}, Pixels())), std::vector<std::string>{"2"});
  EXPECT_TRUE(BuildExtremeMarks({}, {}, Pixels()).ops.empty());
}

// "Max 5" is 30 pixels wide and 8 high: beside a node near the plot's right
// edge or the top it would be cut off, so it goes to the other side.
TEST(ResultLegend, AMarksTextStaysInsideThePlot) {
  struct TCase {
    double x, y;
    std::int32_t plotRight;
    float textX, textY;
  };
  const TCase cases[] = {
      {100, 100, 0, 106, 104},  // room everywhere: right of and above the cross
      {280, 100, 0, 244, 104},  // the picture's right edge is near: to the left
      {100, 100, 120, 64, 104}, // the legend's band begins at 120
      {100, 190, 0, 106, 178},  // the top is near: below
      {280, 195, 0, 244, 183},  // both
      {20, 100, 40, 26, 104},   // no room on the left either: it stays right
  };
  for (const TCase& c : cases) {
    const TScene scene = BuildExtremeMarks({{0, 0}, {c.x, c.y}}, {1, 5}, Pixels(), c.plotRight);
    const auto labels = All<TLabelOp>(scene);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1].text, "Max 5");
    EXPECT_EQ(labels[1].x, c.textX) << c.x << ", " << c.y;
    EXPECT_EQ(labels[1].y, c.textY) << c.x << ", " << c.y;
  }
}

} // namespace
} // namespace orvane::scene
