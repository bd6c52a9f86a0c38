/*
 * Checks the scene that BuildGridBlockScene makes for small grids: the label texts and positions,
 * the colour that each fill and the grid lines take from the colour op before them, and the depth
 * of each layer. It also checks the margins of ChartRectangle and the text lines that
 * BlockInfoLines gives for a block.
 */
#include "viewers/scene/GridBlockScene.h"
#include "common/ModelFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane::viewers {
namespace {

using orvane::testing::MakeGrid;
using ::testing::ElementsAre;

// Keeps only the label ops, in scene order, so that positions in the result follow the order of
// drawing.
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
  // A 2 by 2 grid has 4 blocks and 3 by 3 grid points, so 4 block numbers come first, then 9 point
  // numbers.
  ASSERT_EQ(labels.size(), 4u + 9u);
  std::vector<std::string> texts;
  for (const TLabelOp& l : labels)
    texts.push_back(l.text);
  EXPECT_THAT(texts, ElementsAre("1", "2", "3", "4", "1", "2", "3", "4", "5", "6", "7", "8", "9"));
  // Block 3 is column 2, row 1: its number starts at the square's centre.
  EXPECT_EQ(labels[2].x, 1.5f);
  EXPECT_EQ(labels[2].y, 0.5f);
  EXPECT_EQ(labels[2].z, 0.3f);
  // Grid point 6 is column 2, row 3.
  EXPECT_EQ(labels[4 + 5].x, 1.05f);
  EXPECT_EQ(labels[4 + 5].y, 2.05f);
}

TEST(GridBlockScene, LayersAndColoursOfFillsLinesAndSelection) {
  TModel m = MakeGrid(2, 2);
  // Material 0 marks block 3 as discarded, so its fill takes the discarded colour.
  m.GridBlocks[2].Material = 0;
  const struct {
    std::int32_t selected;
    TRgba colour;
  } cases[] = {{4, SelectedExistingBlockColour}, {3, SelectedDiscardedBlockColour}};
  for (const auto& c : cases) {
    const TScene scene = BuildGridBlockScene(m, c.selected);
    std::vector<TRgba> fills;
    TRgba colour{};
    const TPolygonsOp* last = nullptr;
    const TLinesOp* lines = nullptr;
    // A fill or line op takes the colour of the most recent colour op before it.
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
    EXPECT_THAT(fills, ElementsAre(ExistingBlockColour, ExistingBlockColour, DiscardedBlockColour,
                                   ExistingBlockColour, c.colour));
    ASSERT_NE(lines, nullptr);
    // 3 lines each way, two ends per line and three coordinates per end give 36 numbers.
    EXPECT_EQ(lines->xyz.size(), (3u + 3u) * 2 * 3);
    // Lines lie at depth 0.2, between the fills at 0.1 and the labels at 0.3.
    EXPECT_EQ(lines->xyz[2], 0.2f);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->xyz[2], 0.1f);
  }
}

TEST(GridBlockScene, ChartRectangleHasMarginsOfFifteenHundredths) {
  const TChartRectangle r = ChartRectangle(MakeGrid(2, 4));
  // The margin is 0.15 of the extent on each side: a width of 2 gives -0.3 and 2.3.
  EXPECT_EQ(r.left, -0.15 * 2);
  EXPECT_EQ(r.right, 1.15 * 2);
  EXPECT_EQ(r.bottom, -0.15 * 4);
  EXPECT_EQ(r.top, 1.15 * 4);
}

TEST(BlockInfoLines, ShapedCornersAndTheMaterialOrItsAbsence) {
  TModel m = MakeGrid(1, 1);
  EXPECT_THAT(BlockInfoLines(m, 1),
              ElementsAre("Block Index: 1", "Vertices:", "  (0.00, 0.00)", "  (1.00, 0.00)",
                          "  (1.00, 1.00)", "  (0.00, 1.00)", "Material:", "  Elastic 1.00",
                          "  PossionRate 1.00", "  UnitWeight 1.00"));
  m.MasterNodes[3].ShapedX = 1.255; // the unshaped corner stays at (1, 1)
  m.MasterNodes[3].ShapedY = -0.5;
  // Material 2 has no entry in this model, so its lines give way to a single note.
  m.GridBlocks[0].Material = 2;
  const auto lines = BlockInfoLines(m, 1);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], "  (1.25, -0.50)");
  EXPECT_EQ(lines[7], "this block is unavailable");
  // A number that names no block says only that.
  EXPECT_THAT(BlockInfoLines(m, 0), ElementsAre("Block Index: 0"));
  EXPECT_THAT(BlockInfoLines(m, 2), ElementsAre("Block Index: 2"));
}

} // namespace
} // namespace orvane::viewers
