#include "scene/LabelPlacement.h"
#include "tests/scene/SceneOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::scene {
namespace {

using testing::All;

std::vector<std::string> Texts(const TScene& scene) {
  std::vector<std::string> texts;
  for (const TLabelOp& l : All<TLabelOp>(scene))
    texts.push_back(l.text);
  return texts;
}

// One pixel per unit; the label "12" at the origin covers x 0 .. 18 and
// y -3 .. 9.
TEST(LabelArea, TheBoxTheRuleGivesInModelUnits) {
  const TClearArea a = LabelArea(TLabelOp{"12", 0, 0, 0}, TLabelRoom{1.0, 1.0, 1});
  EXPECT_EQ(a.left, 0.0);
  EXPECT_EQ(a.right, 18.0);
  EXPECT_EQ(a.bottom, -3.0);
  EXPECT_EQ(a.top, 9.0);
  const TClearArea half = LabelArea(TLabelOp{"12", 4, 2, 0}, TLabelRoom{2.0, 2.0, 1});
  EXPECT_EQ(half.left, 4.0);
  EXPECT_EQ(half.right, 13.0);
  const TClearArea none = LabelArea(TLabelOp{"12", 4, 2, 0}, TLabelRoom{});
  EXPECT_EQ(none.right, 0.0);
}

TEST(SkipOverlappingLabels, AreasToKeepClearWinOverEveryLabel) {
  const TClearArea mark{10, 10, 40, 20};
  struct TCase {
    float x, y;
    bool kept;
  };
  const TCase cases[] = {
      {0, 0, true},    // below the mark with a row to spare
      {0, 8, false},   // its box reaches into the mark
      {41, 12, true},  // right of it
      {25, 15, false}, // on it
      {-1, 12, false}, // its blank to the right meets the mark
      {-2, 12, true},
  };
  for (const TCase& c : cases) {
    TScene scene;
    scene.ops = {TLabelOp{"1", c.x, c.y, 0}};
    SkipOverlappingLabels(scene, TLabelRoom{1.0, 1.0, 1}, std::vector{mark});
    EXPECT_EQ(scene.ops.size(), c.kept ? 1u : 0u) << c.x << ", " << c.y;
  }
}

// A label anchored outside the view is never drawn, so it must not keep a
// visible neighbour out either.
TEST(SkipOverlappingLabels, LabelsAnchoredOutsideTheViewAreLeftOutAndHideNothing) {
  TViewState v;
  v.ViewLeft = 0;
  v.ViewRight = v.ViewWidth = 100;
  v.ViewBottom = 0;
  v.ViewTop = v.ViewHeight = 100;
  const TLabelRoom room = LabelRoom(v, 100, 100, 1);
  TScene scene;
  scene.ops = {TLabelOp{"10", -5, 50, 0}, TLabelOp{"11", 2, 50, 0},      TLabelOp{"12", 50, 102, 0},
               TLabelOp{"13", 50, 99, 0}, TLabelOp{"14", 100.5f, 20, 0}, TColourOp{}};
  SkipOverlappingLabels(scene, room);
  EXPECT_EQ(Texts(scene), (std::vector<std::string>{"11", "13", "14"}));
  EXPECT_EQ(scene.ops.size(), 4u);
}

} // namespace
} // namespace orvane::scene
