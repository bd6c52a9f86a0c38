/*
 * Builds result scenes from one rectangular element split into two six-node triangles, replays
 * them into a recording GL and checks the operations that come back: the fitted view and value
 * range, the layering of fills, outlines and labels, the colour ramp, texture coordinates,
 * degenerate meshes and refused results. The fixture keeps data, quantity, indexing, view and
 * range between calls, and Record fits the view before each build, so the range always follows the
 * current data. EightColumns rewrites each row with the solver's eight columns to test derived
 * quantities, the deformed shape, the legend, the mesh-line rule and fixed ranges.
 */
#include "scene/ResultScene.h"
#include "tests/scene/SceneOps.h"

#include "analysis/ResultQuantities.h"
#include "model/NumberText.h"
#include "scene/ResultLegend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::scene {
namespace {

using testing::All;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One element of the solver's mesh, 4 wide and 2 high, as the element file
// pairs its two triangles: nodes 1..9 row by row from the bottom left,
// x = 0, 2, 4 and y = 0, 1, 2.
TResultData OneElement() {
  TResultData data;
  // Node n sits at x = 2 ((n - 1) mod 3) and y = (n - 1) / 3 by integer division, so node 6 is at
  // (4, 1) and node 9 at (4, 2).
  for (int n = 1; n <= 9; ++n)
    data.ResultNodes.push_back({2.0 * ((n - 1) % 3), 1.0 * ((n - 1) / 3), 1, 1});
  // Odd line: bottom left, bottom right, top right; even line: bottom left,
  // top right, top left; then the mid-sides 1-2, 2-3, 3-1.
  data.ResultElements = {{1, 3, 9, 2, 6, 5, 1}, {1, 9, 7, 5, 8, 4, 1}};
  // Column 0 runs 0, 0.125 .. 1 and column 1 runs 5, 5.5 .. 9, so Pressure spans 0..1 and Energy
  // 5..9 in the tests below.
  for (int n = 1; n <= 9; ++n)
    data.ResultValues.push_back({(n - 1) / 8.0, 5 + (n - 1) * 0.5});
  return data;
}

class ResultScene : public ::testing::Test {
protected:
  TResultData data = OneElement();
  TResultQuantityId quantity = TResultQuantityId::Pressure;
  TIndexing indexing = TIndexing::Node;
  TViewState view;
  TValueRange range;

  // The view and the range are fitted first because the build reads both. The recorded calls come
  // back as a scene, so the tests see what replay hands to the GL.
  TScene Record() {
    FitResultView(data, quantity, view, range);
    TRecordingGl gl;
    ReplayScene(BuildResultScene(data, quantity, indexing, view, range, MakeColourRamp()), gl);
    return gl.Calls;
  }

  // Overwrites one column in the first values.size() rows, and each of those rows must already
  // hold that column.
  void SetColumn(std::size_t column, const std::vector<double>& values) {
    for (std::size_t r = 0; r < values.size(); ++r)
      data.ResultValues[r][column] = values[r];
  }
};

// For the 4 by 2 mesh, the left and bottom margins are a tenth of each extent (0.4 and 0.2), the
// right margin is 0.8 and the top margin 0.2. The label offsets are 1/75 of the extents.
TEST_F(ResultScene, FitsTheMeshWithTheViewersMarginsAndTheValueRange) {
  Record();
  EXPECT_EQ(view.ModelWidth, 4.0);
  EXPECT_EQ(view.ModelHeight, 2.0);
  EXPECT_EQ(view.AspectRatio, 2.0);
  EXPECT_DOUBLE_EQ(view.ViewLeft, -0.4);
  EXPECT_DOUBLE_EQ(view.ViewRight, 4.8);
  EXPECT_DOUBLE_EQ(view.ViewBottom, -0.2);
  EXPECT_DOUBLE_EQ(view.ViewTop, 2.2);
  EXPECT_EQ(view.LabelOffsetX, 4.0 / 75);
  EXPECT_EQ(view.LabelOffsetY, 2.0 / 75);
  EXPECT_EQ(range.ValueMin, 0.0);
  EXPECT_EQ(range.ValueMax, 1.0);
}

TEST_F(ResultScene, OutlinesOverFillsAndNumbersOverBoth) {
  const TScene scene = Record();
  // Outline colour, width, the loops; the ramp and the fills; label colour,
  // the numbers.
  std::vector<std::size_t> kinds;
  for (const TSceneOp& op : scene.ops)
    kinds.push_back(op.index());
  // Only the first six kinds are pinned. The labels follow after the second colour.
  ASSERT_GE(kinds.size(), 6u);
  EXPECT_THAT(std::vector<std::size_t>(kinds.begin(), kinds.begin() + 6),
              ElementsAre(TSceneOp(TColourOp{}).index(), TSceneOp(TLineWidthOp{}).index(),
                          TSceneOp(TLineLoopsOp{}).index(), TSceneOp(TRampTextureOp{}).index(),
                          TSceneOp(TTexturedPolygonsOp{}).index(), TSceneOp(TColourOp{}).index()));
  const auto colours = All<TColourOp>(scene);
  ASSERT_EQ(colours.size(), 2u);
  // Outlines are drawn near-black and labels blue.
  EXPECT_EQ(colours[0].rgba, (TRgba{0.1f, 0.1f, 0.1f, 1.0f}));
  EXPECT_EQ(colours[1].rgba, (TRgba{0.0f, 0.0f, 1.0f, 1.0f}));

  // Corner 1, mid 1-2, corner 2, mid 2-3, corner 3, mid 3-1 at z 0.1.
  const auto loops = All<TLineLoopsOp>(scene);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].verticesPerLoop, 6);
  ASSERT_EQ(loops[0].xyz.size(), 2u * 6 * 3);
  EXPECT_THAT(std::vector<float>(loops[0].xyz.begin(), loops[0].xyz.begin() + 18),
              ElementsAreArray({0.f, 0.f, .1f, 2.f, 0.f, .1f, 4.f, 0.f, .1f, 4.f, 1.f, .1f, 4.f,
                                2.f, .1f, 2.f, 1.f, .1f}));

  // The three corners only, at z 0.
  const auto fills = All<TTexturedPolygonsOp>(scene);
  ASSERT_EQ(fills.size(), 1u);
  // Fills lie at z 0, outlines at 0.1 and labels at 0.2, so each layer lies above the one before
  // it.
  EXPECT_EQ(fills[0].verticesPerPolygon, 3);
  EXPECT_THAT(fills[0].xyz, ElementsAreArray({0.f, 0.f, 0.f, 4.f, 0.f, 0.f, 4.f, 2.f, 0.f, 0.f, 0.f,
                                              0.f, 4.f, 2.f, 0.f, 0.f, 2.f, 0.f}));
  ASSERT_EQ(fills[0].s.size(), 6u);

  for (const TLabelOp& label : All<TLabelOp>(scene))
    EXPECT_EQ(label.z, 0.2f) << label.text;
}

TEST_F(ResultScene, TheTextureIsTheRampFromGreenThroughYellowToRed) {
  const auto textures = All<TRampTextureOp>(Record());
  ASSERT_EQ(textures.size(), 1u);
  const std::vector<std::uint8_t>& rgba = textures[0].rgba;
  // There are 256 RGBA entries. Red climbs by 2 per entry up to 254 at entry 127, then green falls
  // from 254 at entry 128 to 0 at entry 255.
  ASSERT_EQ(rgba.size(), 256u * 4);
  const struct {
    std::size_t entry;
    std::array<std::uint8_t, 4> colour;
  } cases[] = {
      {0, {0, 255, 0, 255}},     {1, {2, 255, 0, 255}},   {127, {254, 255, 0, 255}},
      {128, {255, 254, 0, 255}}, {255, {255, 0, 0, 255}},
  };
  for (const auto& c : cases) {
    const std::array<std::uint8_t, 4> got{rgba[4 * c.entry], rgba[4 * c.entry + 1],
                                          rgba[4 * c.entry + 2], rgba[4 * c.entry + 3]};
    EXPECT_EQ(got, c.colour) << "entry " << c.entry;
  }
}

// The value divided by the range, the minimum not subtracted: the texture's
// clamping then turns everything at or beyond the range red and everything
// negative green.
TEST_F(ResultScene, TextureCoordinatesAreTheValueOverTheRange) {
  // The corners are nodes 1, 3, 9 and then 1, 9, 7. With values 10..20 the range is 10, so node
  // 3's 12.5 gives 1.25 and node 7's 17.5 gives 1.75. With -4..4 the range is 8, so node 1's -4
  // gives -0.5.
  const struct {
    const char* name;
    std::vector<double> values; // nodes 1..9
    std::vector<float> s;       // corners 1, 3, 9 and 1, 9, 7
  } cases[] = {
      {"the stub solver's 0 to 1",
       {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1},
       {0.f, .25f, 1.f, 0.f, 1.f, .75f}},
      {"10 to 20 all at or past the red end",
       {10, 11.25, 12.5, 13.75, 15, 16.25, 17.5, 18.75, 20},
       {1.f, 1.25f, 2.f, 1.f, 2.f, 1.75f}},
      {"-4 to 4 below the green end where negative",
       {-4, -3, -2, -1, 0, 1, 2, 3, 4},
       {-.5f, -.25f, .5f, -.5f, .5f, .25f}},
      {"all equal: the first entry, no division by zero",
       {3.5, 3.5, 3.5, 3.5, 3.5, 3.5, 3.5, 3.5, 3.5},
       {0.f, 0.f, 0.f, 0.f, 0.f, 0.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only column 0 changes, and Record refits the range from it before building.
    SetColumn(0, c.values);
    const auto fills = All<TTexturedPolygonsOp>(Record());
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_THAT(fills[0].s, ElementsAreArray(c.s));
  }
}

TEST_F(ResultScene, EnergyAfterPressureTakesTheRangeFromTheSecondColumn) {
  Record();
  EXPECT_EQ(range.ValueMin, 0.0);
  EXPECT_EQ(range.ValueMax, 1.0);
  quantity = TResultQuantityId::Energy;
  const auto fills = All<TTexturedPolygonsOp>(Record());
  EXPECT_EQ(range.ValueMin, 5.0);
  EXPECT_EQ(range.ValueMax, 9.0);
  // Nodes 1, 3, 9, 1, 9, 7 hold 5, 6, 9, 5, 9, 8 in column 1.
  ASSERT_EQ(fills.size(), 1u);
  // Node 9 holds 9, node 7 holds 8: divided by the range of 4.
  EXPECT_THAT(fills[0].s, ElementsAre(1.25f, 1.5f, 2.25f, 1.25f, 2.25f, 2.0f));
}

TEST_F(ResultScene, LabelsSitWhereTheIndexingSays) {
  {
    SCOPED_TRACE("node numbers up and right by 1/75 of the width and the height");
    const auto labels = All<TLabelOp>(Record());
    // Node indexing labels all nine nodes, the mid-side nodes included.
    ASSERT_EQ(labels.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
      EXPECT_EQ(labels[i].text, std::to_string(i + 1));
      EXPECT_EQ(labels[i].x, static_cast<float>(data.ResultNodes[i].X + 4.0 / 75));
      EXPECT_EQ(labels[i].y, static_cast<float>(data.ResultNodes[i].Y + 2.0 / 75));
    }
  }
  {
    SCOPED_TRACE("element numbers inside their triangles");
    indexing = TIndexing::Piece;
    const auto labels = All<TLabelOp>(Record());
    ASSERT_EQ(labels.size(), 2u);
    // Odd: between corner 2 (4, 0) and mid 3-1 (2, 1); even: between mid
    // 1-2 (2, 1) and corner 3 (0, 2).
    EXPECT_EQ(labels[0].text, "1");
    EXPECT_EQ(labels[0].x, 3.0f);
    EXPECT_EQ(labels[0].y, 0.5f);
    EXPECT_EQ(labels[1].text, "2");
    EXPECT_EQ(labels[1].x, 1.0f);
    EXPECT_EQ(labels[1].y, 1.5f);
  }
  {
    SCOPED_TRACE("none");
    indexing = TIndexing::None;
    EXPECT_TRUE(All<TLabelOp>(Record()).empty());
  }
}

// Without a width or a height the fit would divide by zero; the mesh is given
// the extent it lacks, centred on its nodes.
TEST_F(ResultScene, AMeshWithoutWidthOrHeightIsGivenOne) {
  const struct {
    const char* name;
    std::vector<TResultNode> nodes;
    double minX, maxX, minY, maxY;
  } cases[] = {
      {"one node", {{3, 7, 1, 1}}, 2.5, 3.5, 6.5, 7.5},
      {"no nodes", {}, -0.5, 0.5, -0.5, 0.5},
      {"a horizontal line", {{0, 1, 1, 1}, {4, 1, 1, 1}}, 0, 4, -1, 3},
      {"a vertical line", {{2, 0, 1, 1}, {2, 3, 1, 1}}, 0.5, 3.5, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The data is reset whole, so no element refers to nodes the case lacks.
    data = {};
    data.ResultNodes = c.nodes;
    // One value per node keeps the Pressure column readable, so only the extent is in question.
    data.ResultValues.assign(c.nodes.size(), {1.0});
    const TScene scene = Record();
    EXPECT_EQ(view.MinX, c.minX);
    EXPECT_EQ(view.MaxX, c.maxX);
    EXPECT_EQ(view.MinY, c.minY);
    EXPECT_EQ(view.MaxY, c.maxY);
    EXPECT_TRUE(std::isfinite(view.AspectRatio) && view.AspectRatio > 0);
    // Node labels are still drawn, one for each node, and none when there are no nodes.
    EXPECT_EQ(All<TLabelOp>(scene).size(), c.nodes.size());
  }
}

TEST_F(ResultScene, ALineFarFromTheOriginStillGetsAnExtent) {
  data = {};
  // At 1e20, neighbouring doubles lie far more than a unit apart, so an extent added to x could
  // round away. The test demands only a positive, finite result.
  data.ResultNodes = {{1e20, 5, 1, 1}, {1e20, 6, 1, 1}};
  data.ResultValues.assign(2, {0.0});
  Record();
  EXPECT_GT(view.ModelWidth, 0.0);
  EXPECT_TRUE(std::isfinite(view.AspectRatio) && view.AspectRatio > 0);
  EXPECT_GT(view.ViewWidth, 0.0);
}

TEST_F(ResultScene, ResultsThatDoNotFitTheMeshAreRefusedBeforeAnyLookUp) {
  const struct {
    const char* name;
    std::function<void(TResultData&)> change;
    TResultQuantityId quantity;
  } cases[] = {
      {"fewer rows than nodes", [](TResultData& d) { d.ResultValues.pop_back(); },
       TResultQuantityId::Pressure},
      {"one column for Energy",
       [](TResultData& d) {
         for (T1DFloats& row : d.ResultValues)
           row.resize(1);
       },
       TResultQuantityId::Energy},
      {"no rows at all", [](TResultData& d) { d.ResultValues.clear(); },
       TResultQuantityId::Pressure},
      {"node number 0", [](TResultData& d) { d.ResultElements[0].Corner2 = 0; },
       TResultQuantityId::Pressure},
      {"a negative node number", [](TResultData& d) { d.ResultElements[1].Mid12 = -3; },
       TResultQuantityId::Pressure},
      {"a node past the node file", [](TResultData& d) { d.ResultElements[1].Mid31 = 10; },
       TResultQuantityId::Pressure},
      {"no quantity chosen", [](TResultData&) {}, TResultQuantityId::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh mesh because the previous case changed data.
    data = OneElement();
    c.change(data);
    EXPECT_NE(ResultSceneMismatch(data, c.quantity), "");
    // The view is copied first so the test can show that a throwing fit left it untouched.
    const TViewState before = view;
    // Both the fit and the build must throw std::out_of_range, so neither indexes with a bad node
    // number or column.
    EXPECT_THROW(FitResultView(data, c.quantity, view, range), std::out_of_range);
    EXPECT_EQ(view.ViewLeft, before.ViewLeft) << "the view is left as it was";
    EXPECT_THROW(BuildResultScene(data, c.quantity, indexing, view, range, MakeColourRamp()),
                 std::out_of_range);
  }
}

TEST_F(ResultScene, MoreRowsAndColumnsThanNeededAreFine) {
  // The extra row would belong to node 10, which no element names. Its 7 would lift the maximum if
  // it were read.
  data.ResultValues.push_back({7, 7});
  for (T1DFloats& row : data.ResultValues)
    row.push_back(-100);
  EXPECT_EQ(ResultSceneMismatch(data, TResultQuantityId::Energy), "");
  Record();
  EXPECT_EQ(range.ValueMax, 1.0) << "the extra row belongs to no node";
}

// The solver's eight columns, written by hand: p, Energy, u, v, sx, sy,
// txy, sz with u = x / 100, v = -y / 50 (the largest displacement at the top
// right corner, (0.04, -0.04)), sx = x, sy = -y, txy = 1, sz = 0.3 (sx + sy).
class EightColumns : public ResultScene {
protected:
  // Runs after the base's member initialisers, so it rewrites the nine rows OneElement made.
  // Pressure stays n / 8 and Energy is 1 everywhere.
  void SetUp() override {
    for (std::size_t n = 0; n < data.ResultNodes.size(); ++n) {
      const double x = data.ResultNodes[n].X, y = data.ResultNodes[n].Y;
      data.ResultValues[n] = {
          static_cast<double>(n) / 8.0, 1.0, x / 100, -y / 50, x, -y, 1.0, 0.3 * (x - y)};
    }
  }
  TResultDrawing drawing;
  // The view is widened for the legend's band after the fit and before the build, so the build
  // sees the widened view.
  TScene Draw() {
    FitResultView(data, drawing.Quantity, view, range);
    if (drawing.Legend)
      WidenForLegend(view);
    TRecordingGl gl;
    ReplayScene(BuildResultScene(data, drawing, view, range, MakeColourRamp()), gl);
    return gl.Calls;
  }
};

TEST_F(EightColumns, EveryQuantityFromItsColumns) {
  // An elasto-plastic solve's ninth column, the plastic strain.
  for (std::size_t n = 0; n < 9; ++n)
    data.ResultValues[n].push_back(static_cast<double>(n % 3) * 0.001);
  // For each quantity, the nodal values must match QuantityValue row by row, and the fitted range
  // must match their minimum and maximum.
  for (const TResultQuantity& q : ResultQuantities()) {
    SCOPED_TRACE(q.Caption);
    drawing.Quantity = q.Id;
    Draw();
    const std::vector<double> values = NodalValues(data, q.Id);
    ASSERT_EQ(values.size(), 9u);
    for (std::size_t n = 0; n < 9; ++n)
      EXPECT_EQ(values[n], QuantityValue(q.Id, data.ResultValues[n]));
    EXPECT_EQ(range.ValueMin, *std::min_element(values.begin(), values.end()));
    EXPECT_EQ(range.ValueMax, *std::max_element(values.begin(), values.end()));
  }
  // Node 9 at (4, 2): sx 4, sy -2, txy 1, sz 0.6.
  EXPECT_NEAR(NodalValues(data, TResultQuantityId::VonMisesStress)[8],
              std::sqrt((36.0 + 2.6 * 2.6 + 3.4 * 3.4) / 2 + 3), 1e-12);
  // In the von Mises value above, (sx - sy)^2 = 36, (sy - sz)^2 = 2.6^2 and (sz - sx)^2 = 3.4^2
  // are halved, then 3 txy^2 = 3 is added. The displacement is |(u, v)| = |(0.04, -0.04)|.
  EXPECT_NEAR(NodalValues(data, TResultQuantityId::Displacement)[8], std::hypot(0.04, 0.04), 1e-15);
}

TEST_F(EightColumns, TheFurtherQuantitiesAreRefusedOnTwoColumns) {
  for (T1DFloats& row : data.ResultValues)
    row.resize(2);
  EXPECT_EQ(ResultSceneMismatch(data, TResultQuantityId::Energy), "");
  // Every derived quantity needs all eight columns, while Energy needs only two.
  EXPECT_EQ(ResultSceneMismatch(data, TResultQuantityId::StressX),
            "The result file has 2 columns, fewer than the 8 needed");
  EXPECT_EQ(ResultSceneMismatch(data, static_cast<TResultQuantityId>(99)),
            "There is no result quantity 99");
  EXPECT_FALSE(HasSolverColumns(data));
  drawing.Quantity = TResultQuantityId::StressX;
  EXPECT_THROW(Draw(), std::out_of_range);
  // Asked for anyway, the deformed shape needs displacements: the mesh as read.
  drawing.Quantity = TResultQuantityId::Pressure;
  drawing.Deformed = true;
  const auto fills = All<TTexturedPolygonsOp>(Draw());
  // xyz[3] is the x of corner 2, node 3 at (4, 0). It stays unmoved because two columns hold no
  // displacement.
  EXPECT_EQ(fills[0].xyz[3], 4.0f);
  // No undeformed outline is drawn either.
  EXPECT_TRUE(All<TLinesOp>(Draw()).empty());
}

TEST_F(EightColumns, TheDeformedMeshOverTheUndeformedOutlineInGrey) {
  drawing.Deformed = true;
  drawing.DeformationScale = 10;
  const TScene scene = Draw();
  // Corner 2 of the first triangle, node 3 at (4, 0), moves by 10 (0.04, 0).
  const auto fills = All<TTexturedPolygonsOp>(scene);
  EXPECT_FLOAT_EQ(fills[0].xyz[3], 4.4f);
  EXPECT_FLOAT_EQ(fills[0].xyz[4], 0.0f);
  // Node 9 at (4, 2) by 10 (0.04, -0.04).
  EXPECT_FLOAT_EQ(fills[0].xyz[6], 4.4f);
  // v = -2 / 50 = -0.04, so y = 2 + 10 x (-0.04) = 1.6.
  EXPECT_FLOAT_EQ(fills[0].xyz[7], 1.6f);
  const auto loops = All<TLineLoopsOp>(scene);
  // Loop vertex 2 is corner 2, so its x moves just as the fill's does.
  EXPECT_FLOAT_EQ(loops[0].xyz[6], 4.4f);
  // Node labels follow their nodes.
  const auto labels = All<TLabelOp>(scene);
  EXPECT_FLOAT_EQ(labels[8].x, static_cast<float>(4.4 + 4.0 / 75));
  EXPECT_FLOAT_EQ(labels[8].y, static_cast<float>(1.6 + 2.0 / 75));

  // The outline: the four outer sides as read, corner to mid to corner; the
  // shared diagonal is no part of it.
  const auto colours = All<TColourOp>(scene);
  EXPECT_NE(std::find_if(colours.begin(), colours.end(),
                         [](const TColourOp& c) { return c.rgba == UndeformedOutlineColour; }),
            colours.end());
  const auto outline = All<TLinesOp>(scene);
  ASSERT_EQ(outline.size(), 1u);
  // Four sides, each made of two segments with two endpoints of three coordinates: 48 floats.
  ASSERT_EQ(outline[0].xyz.size(), 4u * 4 * 3);
  std::vector<std::pair<float, float>> ends;
  for (std::size_t i = 0; i < outline[0].xyz.size(); i += 3) {
    EXPECT_EQ(outline[0].xyz[i + 2], UndeformedOutlineZ);
    ends.emplace_back(outline[0].xyz[i], outline[0].xyz[i + 1]);
  }
  for (const auto& p : ends) {
    // Undeformed ends lie on x = 0 or 4 or on y = 0 or 2. A moved end, or one on the diagonal at
    // (2, 1), would fail this.
    const bool onEdge = p.first == 0.f || p.first == 4.f || p.second == 0.f || p.second == 2.f;
    EXPECT_TRUE(onEdge) << p.first << " " << p.second;
  }
}

TEST_F(EightColumns, TheAutomaticScaleMakesTheLargestDisplacementOneTwentiethOfTheExtent) {
  // 0.2 is the extent 4 divided by 20, so the scale is 0.2 / 0.0566, about 3.54.
  Draw();
  // Extent 4; the largest displacement |(0.04, -0.04)|.
  EXPECT_DOUBLE_EQ(AutomaticDeformationScale(data, view), 0.2 / std::hypot(0.04, 0.04));
  for (T1DFloats& row : data.ResultValues)
    row[kColumnU] = row[kColumnV] = 0;
  // With no displacement, the scale is 1 and nothing is divided by zero.
  EXPECT_EQ(AutomaticDeformationScale(data, view), 1.0);
}

TEST_F(EightColumns, TheLegendColoursOverItsRangeAndNamesTheQuantity) {
  drawing.Quantity = TResultQuantityId::StressX; // x: 0 .. 4
  drawing.Legend = true;
  drawing.ClientWidth = 500;
  drawing.ClientHeight = 200;
  for (std::size_t n = 0; n < 9; ++n)
    data.ResultValues[n][kColumnSx] += 10; // 10 .. 14: the plain picture would be all red
  const TScene scene = Draw();
  const auto fills = All<TTexturedPolygonsOp>(scene);
  ASSERT_EQ(fills.size(), 2u); // the plot and the legend's bar
  // With the legend, s = (v - min) / (max - min). Corners 1, 3, 9, 1, 9, 7 have sx 10, 14, 14, 10,
  // 14, 10, which gives 0, 1, 1, 0, 1, 0.
  EXPECT_THAT(fills[0].s, ElementsAre(0.f, 1.f, 1.f, 0.f, 1.f, 0.f));
  std::vector<std::string> legend;
  for (const TLabelOp& l : All<TLabelOp>(scene))
    if (l.z == LegendTextZ || l.z == ResultMarkZ)
      legend.push_back(l.text);
  // The extreme marks come first, then the title and five ticks from 10 to 14 in steps of 1.
  EXPECT_EQ(legend, (std::vector<std::string>{"Min 10", "Max 14", "Stress X", "10", "11", "12",
                                              "13", "14"}));
}

// A safety run's result: the plastic strain shows the mechanism, and the
// legend says at which factor of safety it is the state.
TEST_F(EightColumns, TheLegendStatesTheFactorOfSafetyOfASafetyRunsResult) {
  for (std::size_t n = 0; n < 9; ++n)
    data.ResultValues[n].push_back(n == 4 ? 0.02 : 0.0);
  drawing.Quantity = TResultQuantityId::PlasticStrain;
  drawing.Legend = true;
  drawing.ClientWidth = 500;
  drawing.ClientHeight = 200;
  const auto legendTexts = [&] {
    std::vector<std::string> texts;
    for (const TLabelOp& l : All<TLabelOp>(Draw()))
      if (l.z == LegendTextZ)
        texts.push_back(l.text);
    return texts;
  };
  EXPECT_EQ(legendTexts(),
            (std::vector<std::string>{"Plastic Strain", "0", "0.005", "0.01", "0.015", "0.02"}));
  // Setting the factor inserts its note straight after the title.
  data.FactorOfSafety = 1.39;
  EXPECT_EQ(legendTexts(), (std::vector<std::string>{"Plastic Strain", "Factor of safety 1.39", "0",
                                                     "0.005", "0.01", "0.015", "0.02"}));
  // Without a legend there is nothing to state it in.
  drawing.Legend = false;
  for (const TLabelOp& l : All<TLabelOp>(Draw()))
    EXPECT_EQ(l.text.find("safety"), std::string::npos) << l.text;
}

// The outlines follow the mesh-line rule; the fills stay in every case.
TEST_F(EightColumns, OutlinesCloserThanFourPixelsWaitForTheUser) {
  struct TCase {
    std::int32_t height;
    std::optional<bool> choice;
    bool shown;
  };
  // The triangles' boxes are 2 units high; the view about 2.4 units.
  const TCase cases[] = {{200, std::nullopt, true},
                         {4, std::nullopt, false},
                         {4, true, true},
                         {200, false, false},
                         {0, std::nullopt, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.height);
    // At a height of 200 pixels, the 2-unit boxes span about 200 x 2 / 2.4, some 167 pixels. At 4
    // pixels they span about 3.3, under the threshold, so outlines are hidden unless the user
    // chose them. A height of 0 shows them.
    drawing.ClientHeight = c.height;
    drawing.ClientWidth = c.height * 2;
    drawing.MeshLines = c.choice;
    FitResultView(data, drawing.Quantity, view, range);
    // Starts opposite to the expected value so the test can see that the build wrote it.
    bool shown = !c.shown;
    const TScene scene = BuildResultScene(data, drawing, view, range, MakeColourRamp(), &shown);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(All<TLineLoopsOp>(scene).size(), c.shown ? 1u : 0u);
    EXPECT_EQ(All<TTexturedPolygonsOp>(scene).size(), 1u);
  }
}

TEST_F(EightColumns, AFixedRangeClampsAndTheLegendSaysSo) {
  drawing.Legend = true;
  drawing.ClientWidth = 500;
  drawing.ClientHeight = 200;
  drawing.Deformed = true;
  drawing.DeformationScale = 25;
  const struct {
    TValueRange fixed;
    std::vector<float> s; // Pressure n / 8 at corners 1, 3, 9 and 1, 9, 7
    const char* note;
  } cases[] = {
      {{0.0, 1.0}, {0.f, .25f, 1.f, 0.f, 1.f, .75f}, "Fixed range"},
      {{0.5, 0.75}, {-2.f, -1.f, 2.f, -2.f, 2.f, 1.f}, "Fixed range, clamped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    drawing.FixedRange = c.fixed;
    const TScene scene = Draw();
    EXPECT_THAT(All<TTexturedPolygonsOp>(scene)[0].s, ElementsAreArray(c.s));
    std::vector<std::string> texts;
    for (const TLabelOp& l : All<TLabelOp>(scene))
      if (l.z == LegendTextZ)
        texts.push_back(l.text);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Pressure");
    EXPECT_EQ(texts[1], c.note);
    EXPECT_EQ(texts[2], "Deformed x25");
    // The bar's top tick is the fixed maximum, not the data's maximum.
    EXPECT_EQ(texts.back(), FormatLegendNumber(c.fixed.ValueMax));
  }
}

TEST_F(EightColumns, NoNodesDrawAnEmptyLegendWhateverTheQuantity) {
  data = {};
  drawing.Legend = true;
  drawing.ClientWidth = 300;
  drawing.ClientHeight = 200;
  // With no nodes, even None or the unknown quantity 42 builds without throwing, unlike the
  // refused cases above, which have nodes.
  for (const TResultQuantityId q : {TResultQuantityId::None, TResultQuantityId::VonMisesStress,
                                    static_cast<TResultQuantityId>(42)}) {
    drawing.Quantity = q;
    const TScene scene = Draw();
    EXPECT_TRUE(All<TTexturedPolygonsOp>(scene).size() == 1u) << "the legend's bar only";
    EXPECT_EQ(All<TLabelOp>(scene).size(), 2u) << "a title and the single value";
  }
}

} // namespace
} // namespace orvane::scene
