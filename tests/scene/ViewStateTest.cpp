/*
 * Tests the functions that fit, zoom and pan a TViewState. Each test sets up the window with
 * FitView first, because zooming and dragging start from the window it leaves. FitView widens the
 * given extents to cover the given points. It then adds margins of a tenth of the width on the
 * left, two tenths on the right, and a tenth of the height above and below. A drag is a DragPress
 * followed by a DragRelease, and both read the DragActive state that the press sets.
 */
#include "scene/ViewState.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::scene {
namespace {

// A 10 x 5 model with one node sticking out to the left.
TViewState Fitted() {
  TViewState v;
  const std::vector<TViewPoint> points{{0, 0}, {-2, 1}, {10, 5}};
  // The callback runs after ModelWidth and ModelHeight are set, so the label offsets can be taken
  // from them; the node at (-2, 1) pulls MinX below the 0 passed in.
  FitView(v, 0, 10, 0, 5, points, [](TViewState& s) {
    s.LabelOffsetX = 0.15 * s.ModelWidth / 4;
    s.LabelOffsetY = 0.05 * s.ModelHeight / 2;
  });
  return v;
}

TEST(FitView, ExtentsMarginsAndRatio) {
  const TViewState v = Fitted();
  EXPECT_EQ(v.MinX, -2.0);
  EXPECT_EQ(v.MaxX, 10.0);
  EXPECT_EQ(v.ModelWidth, 12.0);
  EXPECT_EQ(v.ModelHeight, 5.0);
  EXPECT_EQ(v.AspectRatio, 12.0 / 5.0);
  EXPECT_EQ(v.LabelOffsetX, 0.15 * 12.0 / 4);
  EXPECT_EQ(v.LabelOffsetY, 0.05 * 5.0 / 2);
  // The right margin is twice the left one.
  EXPECT_EQ(v.ViewLeft, -2.0 - 0.1 * 12.0);
  EXPECT_EQ(v.ViewRight, 10.0 + 2 * 0.1 * 12.0);
  EXPECT_EQ(v.ViewBottom, 0.0 - 0.1 * 5.0);
  EXPECT_EQ(v.ViewTop, 5.0 + 0.1 * 5.0);
  EXPECT_EQ(v.ViewWidth, v.ViewRight - v.ViewLeft);
  EXPECT_EQ(v.ViewHeight, v.ViewTop - v.ViewBottom);
}

TEST(FitView, UnitScaleRatioWidensTheWindow) {
  TViewState v;
  v.XYUnitScaleRatio = 2.0;
  FitView(v, 0, 1, 0, 1, {}, nullptr);
  // A 1 by 1 model has aspect ratio 1, and the unit scale ratio of 2 doubles 213 to 426.
  EXPECT_EQ(MatchClientWidth(v, 213), 426);
  v.XYUnitScaleRatio = 1.0;
  FitView(v, 0, 3, 0, 7, {}, nullptr);
  // 100 times the aspect ratio 3 / 7 is 42.857, which is rounded up.
  EXPECT_EQ(MatchClientWidth(v, 100), 43); // ceiling of 42.857...
}

TEST(MatchClientWidth, ModelWithoutHeightKeepsAWidthInRange) {
  TViewState v;
  FitView(v, 0, 1, 0, 0, {}, nullptr);
  EXPECT_GE(MatchClientWidth(v, 100), 1);
  FitView(v, 0, 0, 0, 0, {}, nullptr);
  // With neither width nor height, the result falls to the lowest value allowed, 1.
  EXPECT_EQ(MatchClientWidth(v, 100), 1);
}

TEST(Zoom, InShrinksAboutTheCentreAndOutUndoesIt) {
  TViewState v = Fitted();
  const TViewState start = v;
  ZoomIn(v);
  ZoomIn(v);
  // Each ZoomIn scales by 0.8, so two give 0.64; an unchanged left plus right shows the centre
  // stays put.
  EXPECT_DOUBLE_EQ(v.ViewWidth, 0.64 * start.ViewWidth);
  EXPECT_DOUBLE_EQ(v.ViewHeight, 0.64 * start.ViewHeight);
  EXPECT_DOUBLE_EQ(v.ViewLeft + v.ViewRight, start.ViewLeft + start.ViewRight);
  ZoomOut(v);
  ZoomOut(v);
  EXPECT_DOUBLE_EQ(v.ViewLeft, start.ViewLeft);
  EXPECT_DOUBLE_EQ(v.ViewRight, start.ViewRight);
  EXPECT_DOUBLE_EQ(v.ViewBottom, start.ViewBottom);
  EXPECT_DOUBLE_EQ(v.ViewTop, start.ViewTop);
}

// A view kept as a zoom factor takes the same steps: two steps in show 0.64
// of the width, as two ZoomIn calls do.
TEST(Zoom, FactorStepsMatchTheViewsSteps) {
  EXPECT_DOUBLE_EQ(ZoomFactorIn(ZoomFactorIn(1.0)), 1.0 / 0.64);
  EXPECT_DOUBLE_EQ(ZoomFactorOut(ZoomFactorOut(1.0)), 0.64);
  EXPECT_DOUBLE_EQ(ZoomFactorOut(ZoomFactorIn(2.0)), 2.0);
}

TEST(DragPan, ThePressedPointEndsUnderTheRelease) {
  TViewState v = Fitted();
  const TViewState start = v;
  DragPress(v, true, 10, 20);
  ASSERT_TRUE(DragRelease(v, true, 40, 10, 300, 100));
  // A move of 30 of the 300 client pixels shifts the window by 30 / 300 of its width, against the
  // drag, so the pressed point follows the pointer.
  const double dx = 30 * start.ViewWidth / 300;
  const double dy = 10 * start.ViewHeight / 100;
  EXPECT_EQ(v.ViewLeft, start.ViewLeft - dx);
  EXPECT_EQ(v.ViewRight, start.ViewRight - dx);
  EXPECT_EQ(v.ViewBottom, start.ViewBottom - dy);
  EXPECT_EQ(v.ViewTop, start.ViewTop - dy);
  EXPECT_EQ(v.ViewWidth, start.ViewWidth);
  EXPECT_FALSE(v.DragActive);
}

TEST(DragPan, CasesThatLeaveTheView) {
  struct TCase {
    const char* name;
    bool press, left, open;
    bool redraw;
  };
  const TCase cases[] = {
      {"same pixel", true, true, true, true},
      {"right button", true, false, true, false},
      {"release without press", false, true, true, false},
      {"no project open", true, true, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TViewState v = Fitted();
    const TViewState start = v;
    if (c.press)
      DragPress(v, c.left, 50, 50);
    // Only the "same pixel" case releases at the pressed x of 50; the others release at 80.
    EXPECT_EQ(DragRelease(v, c.open, c.name[0] == 's' ? 50 : 80, 50, 300, 100), c.redraw);
    // The same pixel redraws without moving; the others neither move nor redraw.
    EXPECT_EQ(v.ViewLeft, start.ViewLeft);
    EXPECT_EQ(v.ViewTop, start.ViewTop);
    EXPECT_FALSE(v.DragActive);
  }
}

} // namespace
} // namespace orvane::scene
