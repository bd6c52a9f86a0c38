/*
 * Tests the block chart's scene and the block info text. BuildGridBlockScene is checked for the
 * order and place of its block and grid-point labels and for the colour and depth of its fills,
 * grid lines and selection. ChartRectangle and ZoomedChartRectangle are checked for their margins
 * and zoom, and BlockInfoLines for its vertex and material lines. The colour constants are held to
 * a contrast ratio and an RGB distance computed by helpers here, so numbers stay readable on every
 * fill. Scene ops are scanned in issue order, keeping the latest colour op to learn the colour
 * each drawn op was issued under.
 */
#include "scene/GridBlockScene.h"
#include "common/ModelFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orvane::scene {
namespace {

using orvane::testing::MakeGrid;
using ::testing::ElementsAre;

// Collects the label ops in the order the scene issues them and drops every other op.
std::vector<TLabelOp> Labels(const TScene& scene) {
  std::vector<TLabelOp> labels;
  for (const TSceneOp& op : scene.ops)
    if (const auto* l = std::get_if<TLabelOp>(&op))
      labels.push_back(*l);
  return labels;
}

TEST(GridBlockScene, TwoByTwoChartNumbersBlocksAndNodesColumnByColumn) {
  const TModel m = MakeGrid(2, 2);
  const auto labels = Labels(BuildGridBlockScene(m, 3));
  // Four block numbers come first, then nine grid-point numbers, the 3 by 3 corners of a 2 by 2
  // grid.
  ASSERT_EQ(labels.size(), 4u + 9u);
  std::vector<std::string> texts;
  for (const TLabelOp& l : labels)
    texts.push_back(l.text);
  EXPECT_THAT(texts, ElementsAre("1", "2", "3", "4", "1", "2", "3", "4", "5", "6", "7", "8", "9"));
  // Block 3 is column 2, row 1: its number starts at the square's centre.
  EXPECT_EQ(labels[2].x, 1.5f);
  EXPECT_EQ(labels[2].y, 0.5f);
  // Labels are drawn at z 0.3, above the grid lines at 0.2 and the selection fill at 0.1 that the
  // next test checks.
  EXPECT_EQ(labels[2].z, 0.3f);
  // Grid point 6 is column 2, row 3.
  EXPECT_EQ(labels[4 + 5].x, 1.05f);
  EXPECT_EQ(labels[4 + 5].y, 2.05f);
}

TEST(GridBlockScene, LayersAndColoursOfFillsLinesAndSelection) {
  TModel m = MakeGrid(2, 2);
  // Material 0 makes block 3 a discarded block, filled in DiscardedBlockColour.
  m.GridBlocks[2].Material = 0;
  const struct {
    std::int32_t selected;
    TRgba colour;
  } cases[] = {{4, SelectedExistingBlockColour}, {3, SelectedDiscardedBlockColour}};
  for (const auto& c : cases) {
    const TScene scene = BuildGridBlockScene(m, c.selected);
    std::vector<TRgba> fills;
    // colour follows the latest colour op, so each fill is recorded with the colour it was drawn
    // in.
    TRgba colour{};
    const TPolygonsOp* last = nullptr;
    const TLinesOp* lines = nullptr;
    for (const TSceneOp& op : scene.ops) {
      if (const auto* col = std::get_if<TColourOp>(&op))
        colour = col->rgba;
      if (const auto* p = std::get_if<TPolygonsOp>(&op)) {
        fills.push_back(colour);
        last = p;
      }
      if (const auto* l = std::get_if<TLinesOp>(&op)) {
        EXPECT_EQ(colour, GridLineColour);
        lines = l;
      }
    }
    // The four block fills come in block order, then the selection is drawn as a fifth fill over
    // them.
    EXPECT_THAT(fills, ElementsAre(ExistingBlockColour, ExistingBlockColour, DiscardedBlockColour,
                                   ExistingBlockColour, c.colour));
    ASSERT_NE(lines, nullptr);
    // Three vertical and three horizontal grid lines, each with two endpoints of three floats,
    // give 36 values.
    EXPECT_EQ(lines->xyz.size(), (3u + 3u) * 2 * 3);
    // The grid lines lie at z 0.2, above the selection fill at 0.1, so they stay visible over the
    // selection.
    EXPECT_EQ(lines->xyz[2], 0.2f);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->xyz[2], 0.1f);
  }
}

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them: 4.5 is their threshold for small text.
double Luminance(const TRgba& c) {
  // Turns a channel from 0 to 1 into linear light: a straight division below the knee and a power
  // curve above it.
  const auto linear = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // Green weighs most in the luminance and blue least.
  return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}
double Contrast(const TRgba& a, const TRgba& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The lighter luminance over the darker one, each plus 0.05, runs from 1 for equal colours to 21
  // for black on white: (1 + 0.05) / (0 + 0.05).
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Straight-line distance between the RGB parts with alpha ignored; it is at most the square root
// of 3, about 1.73.
double Distance(const TRgba& a, const TRgba& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST(GridBlockScene, NumbersReadOnEveryFillAndTheSelectionStandsOut) {
  const TRgba fills[] = {ExistingBlockColour, DiscardedBlockColour, SelectedExistingBlockColour,
                         SelectedDiscardedBlockColour, TRgba{0.8f, 0.8f, 0.8f, 1.0f}};
  // Each number colour must reach 4.5 against every fill, a light grey included.
  for (const TRgba& fill : fills) {
    EXPECT_GE(Contrast(MasterNodeNumberColour, fill), 4.5);
    EXPECT_GE(Contrast(BlockNumberColour, fill), 4.5);
  }
  // Node numbers are told from block numbers by their colour.
  EXPECT_GE(Distance(MasterNodeNumberColour, BlockNumberColour), 0.4);
  // The selected square differs plainly from the unselected ones of its kind
  // and from the other kind.
  EXPECT_GE(Distance(SelectedExistingBlockColour, ExistingBlockColour), 0.5);
  EXPECT_GE(Distance(SelectedDiscardedBlockColour, DiscardedBlockColour), 0.4);
  EXPECT_GE(Distance(SelectedExistingBlockColour, DiscardedBlockColour), 0.4);
  EXPECT_GE(Distance(SelectedDiscardedBlockColour, ExistingBlockColour), 0.4);
}

TEST(GridBlockScene, ZoomNarrowsTheChartAboutItsCentre) {
  const TModel m = MakeGrid(2, 4);
  const TChartRectangle r = ZoomedChartRectangle(m, 1.25);
  // With its margins, MakeGrid(2, 4) gives a chart 2.6 wide; zoom 1.25 narrows it to 2.08 while
  // its centre stays at (1, 2).
  EXPECT_DOUBLE_EQ(r.right - r.left, 2.6 / 1.25);
  EXPECT_DOUBLE_EQ((r.left + r.right) / 2, 1.0);
  EXPECT_DOUBLE_EQ((r.bottom + r.top) / 2, 2.0);
  // A zoom of zero leaves the left edge where ChartRectangle puts it.
  const TChartRectangle same = ZoomedChartRectangle(m, 0.0);
  EXPECT_EQ(same.left, ChartRectangle(m).left);
}

TEST(GridBlockScene, ChartRectangleHasMarginsOfFifteenHundredths) {
  // Each margin is 0.15 of the grid's extent: -0.3 to 2.3 across a width of 2, and -0.6 to 4.6 up
  // a height of 4.
  const TChartRectangle r = ChartRectangle(MakeGrid(2, 4));
  EXPECT_EQ(r.left, -0.15 * 2);
  EXPECT_EQ(r.right, 1.15 * 2);
  EXPECT_EQ(r.bottom, -0.15 * 4);
  EXPECT_EQ(r.top, 1.15 * 4);
}

TEST(BlockInfoLines, ShapedCornersAndTheMaterialOrItsAbsence) {
  TModel m = MakeGrid(1, 1);
  // Vertices run counter-clockwise from the bottom-left corner with two decimals each, and the
  // material lines give its three values.
  EXPECT_THAT(BlockInfoLines(m, 1),
              ElementsAre("Block Index: 1", "Vertices:", "  (0.00, 0.00)", "  (1.00, 0.00)",
                          "  (1.00, 1.00)", "  (0.00, 1.00)", "Material:", "  Elastic 1.00",
                          "  PossionRate 1.00", "  UnitWeight 1.00"));
  m.MasterNodes[3].ShapedX = 1.255; // the unshaped corner stays at (1, 1)
  m.MasterNodes[3].ShapedY = -0.5;
  m.GridBlocks[0].Material = 2;
  // Master node 4 is the block's third corner, and its shaped place is printed. Material 2 names
  // no material, so the lines end with the unavailable notice in place of the three values.
  const auto lines = BlockInfoLines(m, 1);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], "  (1.25, -0.50)");
  EXPECT_EQ(lines[7], "this block is unavailable");
  // A number that names no block says only that.
  EXPECT_THAT(BlockInfoLines(m, 0), ElementsAre("Block Index: 0"));
  // Block numbers start at 1, so in a one-block grid 0 and 2 name no block.
  EXPECT_THAT(BlockInfoLines(m, 2), ElementsAre("Block Index: 2"));
}

TEST(BlockInfoLines, AMohrCoulombMaterialAddsItsStrengthAfterItsValues) {
  TModel m = MakeGrid(2, 1);
  // Each material record is Elastic, PossionRate and UnitWeight, and block 2 takes the second one.
  m.Materials = {{2e5, 0.3, 24.0}, {3e4, 0.25, 18.5}};
  m.MaterialCount = 2;
  m.GridBlocks[1].Material = 2;
  RebuildMesh(m);
  // Material 1 carries a strength record whose Model is elastic: nothing
  // of it shows, whatever its other fields hold.
  m.Strengths = {{0, 7.0, 20.0, 5.0}, {1, 12.25, 32.0, 0.0}};
  const std::vector<std::string> elastic = BlockInfoLines(m, 1);
  EXPECT_EQ(elastic.size(), 10u);
  EXPECT_EQ(elastic.back(), "  UnitWeight 24.00");
  // Block 2's material lines start at index 6, after the index line, the vertices heading and four
  // vertices. Strength record 2 has Model 1, which adds four lines after the values.
  const std::vector<std::string> lines = BlockInfoLines(m, 2);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 6, lines.end()),
              ElementsAre("Material:", "  Elastic 30000.00", "  PossionRate 0.25",
                          "  UnitWeight 18.50", "  Model Mohr-Coulomb", "  Cohesion 12.25",
                          "  FrictionAngle 32.00", "  DilatancyAngle 0.00"));
  // A model whose strengths were never set is elastic throughout.
  m.Strengths.clear();
  // With no strength records, block 2 shows only its three material values, ten lines in all.
  EXPECT_EQ(BlockInfoLines(m, 2).size(), 10u);
}

} // namespace
} // namespace orvane::scene
