/*
 * Tests the main viewer's scene: node, piece and coordinate labels, outlines, the selected block,
 * boundary lines and the dropping of labels that would run together. The fixture holds a model,
 * settings, a view and a selected block number, which each test changes before calling Record.
 * Record fits the view to the model, builds the scene and replays it into a recording GL, so the
 * checks see the calls that reach GL. The static helpers pick out label texts and the loop ops
 * issued under a given colour, following colour ops in order. FitMainView's figures and
 * SkipOverlappingLabels' rules on empty rooms and gaps are also checked directly.
 */
#include "scene/MainScene.h"
#include "common/ModelFixtures.h"
#include "model/BoundaryResolution.h"
#include "tests/scene/SceneOps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::scene {
namespace {

using testing::All;

using orvane::testing::MakeGrid;
using ::testing::ElementsAre;

// The calls that the main viewer's scene makes, as the recording GL saw them.
class MainScene : public ::testing::Test {
protected:
  // A single block by default. Tests that need more assign another grid, and those that edit
  // blocks or corners call RebuildMesh before recording.
  TModel m = MakeGrid(1, 1);
  TMainSceneSettings settings;
  TViewState view;
  // The block whose outline is drawn in SelectedBlockColour; a number that names no block, or
  // names a discarded one, draws no outline.
  std::int32_t selected = 1;

  // FitMainView runs on every call, so a test that swaps in another model gets a view, label
  // offsets and extent fitted to that model before the scene is built.
  TScene Record() {
    FitMainView(m, view);
    TRecordingGl gl;
    ReplayScene(BuildMainScene(m, settings, view, selected), gl);
    return gl.Calls;
  }

  static std::vector<std::string> Texts(const TScene& scene) {
    std::vector<std::string> texts;
    for (const TLabelOp& l : All<TLabelOp>(scene))
      texts.push_back(l.text);
    return texts;
  }

  // The z of every vertex of every loop drawn in this colour.
  static std::vector<TLineLoopsOp> LoopsIn(const TScene& scene, const TRgba& colour) {
    std::vector<TLineLoopsOp> loops;
    TRgba current{};
    // Each loop op is matched against the colour of the latest colour op before it.
    for (const TSceneOp& op : scene.ops) {
      if (const auto* c = std::get_if<TColourOp>(&op))
        current = c->rgba;
      if (const auto* l = std::get_if<TLineLoopsOp>(&op); l && current == colour)
        loops.push_back(*l);
    }
    return loops;
  }
};

// At the sub-element level with node numbering, the one block becomes two six-vertex triangle
// outlines in a single loops op, and its 3 by 3 node points are numbered 1 to 9.
TEST_F(MainScene, OneByOneAtTheSubElementLevelHasNineNodesAndTwoTriangles) {
  const TScene scene = Record();
  EXPECT_THAT(Texts(scene), ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9"));
  const auto loops = LoopsIn(scene, MainOutlineColour);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].verticesPerLoop, 6);
  EXPECT_EQ(loops[0].xyz.size(), 2u * 6 * 3);
  // Node 1 at (0, 0), shifted by the label offsets over three sub-element lines.
  const TLabelOp first = All<TLabelOp>(scene)[0];
  EXPECT_EQ(first.x, static_cast<float>(0.15 * 1.0 / 3));
  EXPECT_EQ(first.y, static_cast<float>(0.05 * 1.0 / 3));
  EXPECT_EQ(first.z, MainLabelZ);
}

// Piece numbers replace node numbers: one per triangle, at (0.75, 0.5) for the lower-right one and
// (0.5, 0.75) for the upper-left. These are not the centroids, which lie at (2/3, 1/3) and (1/3,
// 2/3).
TEST_F(MainScene, PieceNumbersAtTheTriangleAnchors) {
  settings.Indexing = TIndexing::Piece;
  const auto labels = All<TLabelOp>(Record());
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "1");
  EXPECT_EQ(labels[0].x, 0.75f);
  EXPECT_EQ(labels[0].y, 0.5f);
  EXPECT_EQ(labels[1].text, "2");
  EXPECT_EQ(labels[1].x, 0.5f);
  EXPECT_EQ(labels[1].y, 0.75f);
}

TEST_F(MainScene, DiscardedBlockIsLeftOutAndNodesAreCountedInTheUsedList) {
  m = MakeGrid(2, 1);
  m.GridBlocks[0].Material = 0;
  RebuildMesh(m);
  // At the master level the one used block is drawn as its square, from x 1 to 2, at z 0.
  settings.DivisionLevel = TDivisionLevel::Master;
  const TScene scene = Record();
  const auto loops = LoopsIn(scene, MainOutlineColour);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_THAT(loops[0].xyz, ElementsAre(1, 0, 0, 2, 0, 0, 2, 1, 0, 1, 1, 0));
  const auto labels = All<TLabelOp>(scene);
  ASSERT_EQ(labels.size(), 4u);
  // Master nodes 3, 4, 5, 6 sit at (1, 0), (1, 1), (2, 0), (2, 1).
  const float ox = static_cast<float>(1.0 + 0.15 * 2.0 / 5);
  const float oy = static_cast<float>(0.0 + 0.05 * 1.0 / 3);
  // Numbers follow the used list, so master node 3 is labelled 1 and master node 6 is labelled 4.
  EXPECT_EQ(labels[0].text, "1");
  EXPECT_EQ(labels[0].x, ox);
  EXPECT_EQ(labels[0].y, oy);
  EXPECT_EQ(labels[3].text, "4");
  EXPECT_EQ(labels[3].x, static_cast<float>(2.0 + 0.15 * 2.0 / 5));
  EXPECT_EQ(labels[3].y, static_cast<float>(1.0 + 0.05 * 1.0 / 3));
  // Block 1 is selected but discarded: no yellow outline.
  EXPECT_TRUE(LoopsIn(scene, SelectedBlockColour).empty());
}

TEST_F(MainScene, CoordinatesBelowAndRightOfEachCorner) {
  settings.DivisionLevel = TDivisionLevel::Master;
  settings.Indexing = TIndexing::None;
  settings.Coordinate = true;
  const TScene scene = Record();
  EXPECT_THAT(Texts(scene),
              ElementsAre("(0.00, 0.00)", "(0.00, 1.00)", "(1.00, 0.00)", "(1.00, 1.00)"));
  const TLabelOp first = All<TLabelOp>(scene)[0];
  // A coordinate label sits 0.3 of the x offset right of its corner and five y offsets below it;
  // the corners come column by column, bottom first.
  EXPECT_EQ(first.x, static_cast<float>(0.0 + 0.3 * (0.15 * 1.0 / 3)));
  EXPECT_EQ(first.y, static_cast<float>(0.0 - 5 * (0.05 * 1.0 / 3)));
}

// With master node 1 moved to (1.5, -2), coordinates print the shaped place with its minus sign
// and two decimals; the piece number comes before the coordinates.
TEST_F(MainScene, NegativeCoordinatesAndTheElementLevel) {
  m.MasterNodes[0].ShapedX = 1.5;
  m.MasterNodes[0].ShapedY = -2;
  RebuildMesh(m);
  settings.DivisionLevel = TDivisionLevel::Element;
  settings.Indexing = TIndexing::Piece;
  settings.Coordinate = true;
  const auto texts = Texts(Record());
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0], "1");
  EXPECT_EQ(texts[1], "(1.50, -2.00)");
}

// With each block divided twice, block 3 (column 2, row 1) is still outlined as its whole square,
// x 1 to 2 and y 0 to 1, at z 0.2 and not as its pieces.
TEST_F(MainScene, SelectedBlockAtZPointTwoAsAGridBlockAtEveryLevel) {
  m = MakeGrid(2, 2, 2);
  selected = 3;
  const auto loops = LoopsIn(Record(), SelectedBlockColour);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_THAT(loops[0].xyz, ElementsAre(1, 0, 0.2f, 2, 0, 0.2f, 2, 1, 0.2f, 1, 1, 0.2f));
}

TEST_F(MainScene, SelectedNumberThatNamesNoBlockDrawsNothing) {
  // 0 and -1 fall below the first block, and 2 lies past the only one.
  for (const std::int32_t s : {0, 2, -1}) {
    selected = s;
    EXPECT_TRUE(LoopsIn(Record(), SelectedBlockColour).empty()) << s;
  }
}

// Where a traction and a kinematic entry share an edge, the narrower
// kinematic line lies over the wider traction line, so both show.
TEST_F(MainScene, BoundariesNestAKinematicLineInsideATractionLine) {
  m = MakeGrid(3, 1);
  // Master nodes run two to a column, so nodes 1, 3, 5 and 7 form the bottom edge; the entry from
  // 1 to 7 resolves to its three segments.
  TBoundary bottom{1, 7, {}, {}, {}}; // the whole bottom edge of three blocks
  ResolveBoundaryEntry(m, bottom);
  TBoundary left{1, 2, {}, {}, {}};
  ResolveBoundaryEntry(m, left);
  m.Tractions = {bottom};
  // The empty third entry adds no lines op, so the three ops come from one traction entry and two
  // kinematic entries.
  m.Kinematics = {left, bottom, TBoundary{}};
  const TScene scene = Record();
  TRgba colour{};
  float width = 0;
  std::vector<TLinesOp> lines;
  std::vector<float> widths;
  std::vector<TRgba> colours;
  for (const TSceneOp& op : scene.ops) {
    if (const auto* c = std::get_if<TColourOp>(&op))
      colour = c->rgba;
    if (const auto* w = std::get_if<TLineWidthOp>(&op))
      width = w->width;
    if (const auto* l = std::get_if<TLinesOp>(&op)) {
      lines.push_back(*l);
      widths.push_back(width);
      colours.push_back(colour);
    }
  }
  // width holds the last line width set, and it must be back at 1 once the boundaries are drawn.
  EXPECT_EQ(width, 1.0f); // put back after the boundaries
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(colours, ElementsAre(TractionColour, KinematicColour, KinematicColour));
  EXPECT_THAT(widths, ElementsAre(TractionLineWidth, KinematicLineWidth, KinematicLineWidth));
  EXPECT_GT(TractionLineWidth, KinematicLineWidth + 2.0f); // a visible rim on both sides
  EXPECT_GT(KinematicLineWidth, 2.0f);
  // Each segment is its own pair of endpoints, so a shared node appears twice. The traction edge
  // lies at z 0.1 and the left kinematic edge at 0.15.
  EXPECT_THAT(lines[0].xyz,
              ElementsAre(0, 0, 0.1f, 1, 0, 0.1f, 1, 0, 0.1f, 2, 0, 0.1f, 2, 0, 0.1f, 3, 0, 0.1f));
  EXPECT_THAT(lines[1].xyz, ElementsAre(0, 0, 0.15f, 0, 1, 0.15f));
  EXPECT_EQ(lines[2].xyz[2], KinematicZ);
  EXPECT_GT(KinematicZ, TractionZ);
}

// Every label lies above every line: boundaries, outlines and the selected
// block never hide a number or a coordinate.
TEST_F(MainScene, LabelsLieAboveEveryLine) {
  // Both kinds of boundary, the coordinates and the default selected block are all drawn, so every
  // line layer is present.
  m = MakeGrid(2, 1);
  TBoundary bottom{1, 5, {}, {}, {}};
  ResolveBoundaryEntry(m, bottom);
  m.Tractions = {bottom};
  m.Kinematics = {bottom};
  settings.Coordinate = true;
  const TScene scene = Record();
  float highestLine = -1.0f;
  for (const TSceneOp& op : scene.ops) {
    const std::vector<float>* xyz = nullptr;
    if (const auto* l = std::get_if<TLinesOp>(&op))
      xyz = &l->xyz;
    if (const auto* l = std::get_if<TLineLoopsOp>(&op))
      xyz = &l->xyz;
    if (xyz)
      for (std::size_t i = 2; i < xyz->size(); i += 3)
        highestLine = std::max(highestLine, (*xyz)[i]);
  }
  // The selected outline at z 0.2 is the highest line, above kinematic lines at 0.15 and traction
  // lines at 0.1.
  EXPECT_EQ(highestLine, 0.2f); // the selected block
  const auto labels = All<TLabelOp>(scene);
  ASSERT_FALSE(labels.empty());
  for (const TLabelOp& l : labels)
    EXPECT_GT(l.z, highestLine) << l.text;
}

// At a size where neighbouring node numbers would run together, the later
// ones are left out; with room enough every label stays.
TEST_F(MainScene, LabelsThatWouldRunTogetherAreLeftOut) {
  m = MakeGrid(4, 3, 3); // the default example's size of mesh
  FitMainView(m, view);
  // Built without a label room, this gives the count of labels that the kept ones are compared
  // with.
  const TScene all = BuildMainScene(m, settings, view, 1);
  const std::size_t total = All<TLabelOp>(all).size();
  const auto kept = [&](double deviceHeight) {
    // The width that MatchClientWidth pairs with this height, so both of the room's scales match
    // one picture.
    const double deviceWidth = MatchClientWidth(view, static_cast<std::int32_t>(deviceHeight));
    return All<TLabelOp>(
        BuildMainScene(m, settings, view, 1, LabelRoom(view, deviceWidth, deviceHeight, 1)));
  };
  const auto small = kept(190);
  EXPECT_LT(small.size(), total);
  EXPECT_GT(small.size(), 0u);
  // The first label always stays; what stays keeps its text and place.
  EXPECT_EQ(small[0].text, "1");
  // At 4000 pixels high the labels are far enough apart that none is dropped.
  EXPECT_EQ(kept(4000).size(), total);
  // No two kept labels' boxes meet at the small size.
  const double ppx = MatchClientWidth(view, 190) / view.ViewWidth, ppy = 190 / view.ViewHeight;
  for (std::size_t a = 0; a < small.size(); ++a)
    for (std::size_t b = a + 1; b < small.size(); ++b) {
      const double ax = small[a].x * ppx, ay = small[a].y * ppy;
      const double bx = small[b].x * ppx, by = small[b].y * ppy;
      const double aw = 6.0 * static_cast<double>(small[a].text.size());
      const double bw = 6.0 * static_cast<double>(small[b].text.size());
      // Two labels are apart when one box ends before the other starts across, or when one top at
      // y + 8 is at or below the other's bottom at y - 2.
      const bool apart = ax + aw <= bx || bx + bw <= ax || ay + 8 <= by - 2 || by + 8 <= ay - 2;
      EXPECT_TRUE(apart) << small[a].text << " and " << small[b].text;
    }
}

TEST(SkipOverlappingLabels, KeepsEveryLabelWithoutRoomAndSkipsOnlyLabels) {
  TScene scene;
  // A colour op, two labels a tenth of a unit apart, one label far off, and an empty label at the
  // origin.
  scene.ops = {TColourOp{}, TLabelOp{"10", 0, 0, 0}, TLabelOp{"11", 0.1f, 0, 0},
               TLabelOp{"12", 100, 0, 0}, TLabelOp{"", 0, 0, 0}};
  TScene same = scene;
  // An empty room keeps every op.
  SkipOverlappingLabels(same, TLabelRoom{});
  EXPECT_EQ(same.ops.size(), 5u);
  SkipOverlappingLabels(scene, TLabelRoom{1.0, 1.0, 1});
  // "11" overlaps "10" and is dropped. The colour op stays, and so does the empty label even
  // though it shares the place of "10", so four ops remain.
  ASSERT_EQ(scene.ops.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<TColourOp>(scene.ops[0]));
  EXPECT_EQ(std::get<TLabelOp>(scene.ops[1]).text, "10");
  EXPECT_EQ(std::get<TLabelOp>(scene.ops[2]).text, "12");
  // A blank's width apart is enough; less is not.
  for (const auto& [gap, both] : {std::pair{6.0f, true}, std::pair{5.0f, false}}) {
    TScene row;
    // At one pixel per unit a glyph is six wide and needs a blank of six more before the next, so
    // "8" stays at 12 and is dropped at 11.
    row.ops = {TLabelOp{"7", 0, 0, 0}, TLabelOp{"8", 6.0f + gap, 0, 0}};
    SkipOverlappingLabels(row, TLabelRoom{1.0, 1.0, 1});
    EXPECT_EQ(row.ops.size(), both ? 2u : 1u) << gap;
  }
  // At scale 2 the glyphs take twice the room.
  TScene doubled;
  // At scale 2, "7" and its blank need 24 units, so "8" at 14 is dropped.
  doubled.ops = {TLabelOp{"7", 0, 0, 0}, TLabelOp{"8", 14.0f, 0, 0}};
  SkipOverlappingLabels(doubled, TLabelRoom{1.0, 1.0, 2});
  EXPECT_EQ(doubled.ops.size(), 1u);
}

// The only block is discarded, and it is also the selected block 1, so neither numbering draws a
// label or outline; the left kinematic edge is the one lines op left.
TEST_F(MainScene, AllBlocksDiscardedLeavesOnlyTheBoundaries) {
  m.GridBlocks[0].Material = 0;
  RebuildMesh(m);
  TBoundary left{1, 2, {}, {}, {}};
  ResolveBoundaryEntry(m, left);
  m.Kinematics = {left};
  for (const TIndexing indexing : {TIndexing::Node, TIndexing::Piece}) {
    settings.Indexing = indexing;
    const TScene scene = Record();
    EXPECT_TRUE(All<TLineLoopsOp>(scene).empty());
    EXPECT_TRUE(All<TLabelOp>(scene).empty());
    EXPECT_EQ(All<TLinesOp>(scene).size(), 1u);
  }
}

TEST_F(MainScene, UnshapedGeometryDrawsTheStraightGridInTheShapedFit) {
  m.MasterNodes[3].ShapedX = 3.0; // top-right corner pulled out to x = 3
  RebuildMesh(m);
  settings.DivisionLevel = TDivisionLevel::Master;
  settings.Shaped = false;
  const TScene scene = Record();
  EXPECT_EQ(view.MaxX, 3.0);
  const auto loops = LoopsIn(scene, MainOutlineColour);
  ASSERT_EQ(loops.size(), 1u);
  // xyz[6] is the x of the loop's third vertex, the top-right corner: 1 unshaped and 3 shaped. The
  // view fits the shaped extent, MaxX 3, even when drawing unshaped.
  EXPECT_EQ(loops[0].xyz[6], 1.0f);
  settings.Shaped = true;
  EXPECT_EQ(LoopsIn(Record(), MainOutlineColour)[0].xyz[6], 3.0f);
}

TEST(FitMainView, DefaultOneByOneFigures) {
  const TModel m = MakeGrid(1, 1);
  TViewState v;
  FitMainView(m, v);
  EXPECT_EQ(v.AspectRatio, 1.0);
  EXPECT_EQ(v.LabelOffsetX, 0.15 * 1.0 / 3);
  EXPECT_EQ(v.LabelOffsetY, 0.05 * 1.0 / 3);
  EXPECT_EQ(v.ViewLeft, -0.1);
  EXPECT_EQ(v.ViewRight, 1.2);
  EXPECT_EQ(v.ViewBottom, -0.1);
  EXPECT_EQ(v.ViewTop, 1.1);
}

} // namespace
} // namespace orvane::scene
