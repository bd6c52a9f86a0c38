// What the result viewer draws over its fills on request: the contour lines
// with their values, the principal strokes and the section line, and how
// the scene keeps the traced ones between redraws.

#include "scene/ResultScene.h"
#include "tests/scene/GridResult.h"
#include "tests/scene/SceneOps.h"

#include "scene/ResultLegend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvane::scene {
namespace {

using testing::All;
using testing::GridResult;

// Three squares by two of side 1; Pressure x, Energy y, sx = x, sy = -1,
// txy = 0.
TResultData Field() {
  return GridResult(
      3, 2, 1.0, [](double x, double y) { return std::vector<double>{x, y, 0, 0, x, -1, 0, 0}; });
}

std::vector<TLinesOp> LinesAt(const TScene& scene, float z) {
  std::vector<TLinesOp> found;
  for (const TLinesOp& op : All<TLinesOp>(scene))
    if (!op.xyz.empty() && op.xyz[2] == z)
      found.push_back(op);
  return found;
}

std::set<float> Xs(const TLinesOp& op) {
  std::set<float> xs;
  for (std::size_t k = 0; k < op.xyz.size(); k += 3)
    xs.insert(op.xyz[k]);
  return xs;
}

class ResultOverlays : public ::testing::Test {
protected:
  TResultData data = Field();
  TResultDrawing drawing;
  TViewState view;
  TValueRange range;
  TResultScene cached;

  void SetUp() override { drawing.Indexing = TIndexing::None; }
  TScene Draw() {
    FitResultView(data, drawing.Quantity, view, range);
    return cached.Build(data, drawing, view, range, MakeColourRamp());
  }
};

TEST_F(ResultOverlays, NoneUnlessAskedFor) {
  const TScene scene = Draw();
  EXPECT_TRUE(LinesAt(scene, ContourLineZ).empty());
  EXPECT_TRUE(LinesAt(scene, PrincipalMarkZ).empty());
  EXPECT_TRUE(LinesAt(scene, SectionLineZ).empty());
  EXPECT_EQ(cached.ContourTracings(), 0);
  EXPECT_EQ(cached.PrincipalTracings(), 0);
}

TEST_F(ResultOverlays, ContourLinesAtTheLegendsTicksOrTheAskedCountOverTheShownRange) {
  drawing.ContourLines = true;
  const struct {
    std::int32_t count;
    std::optional<TValueRange> fixed;
    std::set<float> xs;
  } cases[] = {
      // 0 .. 3: nothing lies below the lowest value; the highest is met
      // along the right edge.
      {0, std::nullopt, {0.75f, 1.5f, 2.25f, 3.0f}},
      {2, std::nullopt, {1.0f, 2.0f}},
      {0, TValueRange{-1, 3}, {1.0f, 2.0f, 3.0f}},
      {3, TValueRange{1, 2}, {1.25f, 1.5f, 1.75f}},
  };
  for (const auto& c : cases) {
    drawing.ContourLevelCount = c.count;
    drawing.FixedRange = c.fixed;
    const auto lines = LinesAt(Draw(), ContourLineZ);
    ASSERT_EQ(lines.size(), 1u) << c.count;
    EXPECT_EQ(Xs(lines[0]), c.xs) << c.count;
  }
}

TEST_F(ResultOverlays, ContourValuesWhereThePictureHasRoomAndBeforeTheNumbers) {
  drawing.ContourLines = true;
  drawing.ContourLevelCount = 2;
  drawing.Indexing = TIndexing::Node;
  // Unknown size: no telling how long a line looks, so no values; the
  // node numbers alone.
  EXPECT_EQ(All<TLabelOp>(Draw()).size(), data.ResultNodes.size());

  drawing.ClientWidth = 600;
  drawing.ClientHeight = 400;
  const auto labels = All<TLabelOp>(Draw());
  ASSERT_GE(labels.size(), 2u);
  // The two lines' values come first, then the node numbers that still fit.
  EXPECT_EQ(labels[0].text, "1");
  EXPECT_EQ(labels[1].text, "2");
  EXPECT_NEAR(labels[0].x + 0.5 * LabelGlyphAdvance * view.ViewWidth / 600, 1.0, 1e-6);
  EXPECT_EQ(labels[0].z, ContourLabelZ);
}

TEST_F(ResultOverlays, PrincipalStrokesNeedTheSolversColumns) {
  drawing.PrincipalDirections = true;
  const TScene scene = Draw();
  // sx = x > 0 pulls along x; sy = -1 presses along y.
  const auto strokes = LinesAt(scene, PrincipalMarkZ);
  ASSERT_EQ(strokes.size(), 2u);
  for (auto& row : data.ResultValues)
    row.resize(2);
  EXPECT_TRUE(LinesAt(Draw(), PrincipalMarkZ).empty());
}

// A horizontal line across the mesh: the line, then a bar across each end,
// upright and 2 kSectionEndArm pixels long.
TEST_F(ResultOverlays, SectionLineWithABarAcrossEachEnd) {
  drawing.Section = TSectionLine{0.5, 1.0, 2.5, 1.0};
  drawing.ClientWidth = 600;
  drawing.ClientHeight = 400;
  const auto lines = LinesAt(Draw(), SectionLineZ);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<float>& p = lines[0].xyz;
  ASSERT_EQ(p.size(), 18u);
  EXPECT_EQ((std::vector<float>{p[0], p[1], p[3], p[4]}),
            (std::vector<float>{0.5f, 1.0f, 2.5f, 1.0f}));
  const double bar = 2.0 * kSectionEndArm * view.ViewHeight / 400;
  for (const std::size_t k : {6u, 12u}) {
    EXPECT_EQ(p[k], p[k + 3]);
    EXPECT_NEAR(std::abs(p[k + 4] - p[k + 1]), bar, 1e-6);
    EXPECT_NEAR((p[k + 4] + p[k + 1]) / 2, 1.0, 1e-6);
  }
  EXPECT_EQ(p[6], 0.5f);
  EXPECT_EQ(p[12], 2.5f);
}

TEST_F(ResultOverlays, TracedAgainOnlyWhenWhatTheyComeFromChanges) {
  drawing.ContourLines = true;
  drawing.PrincipalDirections = true;
  const TScene first = Draw();
  EXPECT_EQ(cached.ContourTracings(), 1);
  EXPECT_EQ(cached.PrincipalTracings(), 1);

  // Zoom, a new size, the legend: nothing to trace again.
  ZoomIn(view);
  drawing.ClientWidth = 300;
  drawing.ClientHeight = 200;
  cached.Build(data, drawing, view, range, MakeColourRamp());
  drawing.Legend = true;
  Draw();
  EXPECT_EQ(cached.ContourTracings(), 1);
  EXPECT_EQ(cached.PrincipalTracings(), 1);

  const struct {
    const char* change;
    std::function<void(TResultData&, TResultDrawing&)> apply;
    int contours, principal;
  } steps[] = {
      {"another quantity",
       [](TResultData&, TResultDrawing& d) { d.Quantity = TResultQuantityId::Energy; }, 2, 1},
      {"another level count", [](TResultData&, TResultDrawing& d) { d.ContourLevelCount = 3; }, 3,
       1},
      {"a fixed range",
       [](TResultData&, TResultDrawing& d) {
         d.FixedRange = TValueRange{0, 5};
       },
       4, 1},
      {"a value read again", [](TResultData& r, TResultDrawing&) { r.ResultValues[4][1] = 0.3; }, 5,
       1},
      {"a stress read again", [](TResultData& r, TResultDrawing&) { r.ResultValues[4][6] = 0.3; },
       5, 2},
      {"the deformed shape",
       [](TResultData& r, TResultDrawing& d) {
         r.ResultValues[0][2] = 0.01;
         d.Deformed = true;
         d.DeformationScale = 2;
       },
       6, 3},
      {"nothing", [](TResultData&, TResultDrawing&) {}, 6, 3},
  };
  for (const auto& s : steps) {
    s.apply(data, drawing);
    Draw();
    EXPECT_EQ(cached.ContourTracings(), s.contours) << s.change;
    EXPECT_EQ(cached.PrincipalTracings(), s.principal) << s.change;
  }

  // What a kept tracing draws is what a fresh one draws.
  TResultScene fresh;
  FitResultView(data, drawing.Quantity, view, range);
  const TScene again = cached.Build(data, drawing, view, range, MakeColourRamp());
  const TScene anew = fresh.Build(data, drawing, view, range, MakeColourRamp());
  for (const float z : {ContourLineZ, PrincipalMarkZ}) {
    const auto a = LinesAt(again, z), b = LinesAt(anew, z);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k)
      EXPECT_EQ(a[k].xyz, b[k].xyz);
  }
}

} // namespace
} // namespace orvane::scene
