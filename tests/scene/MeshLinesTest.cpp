#include "scene/MeshLines.h"
#include "common/ModelFixtures.h"
#include "scene/MainScene.h"
#include "tests/scene/SceneOps.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orvane::scene {
namespace {

using orvane::testing::MakeGrid;
using testing::All;

TEST(MeshLinesShown, TheUsersChoiceElseFarEnoughApart) {
  struct TCase {
    std::optional<bool> choice;
    double spacing;
    bool shown;
  };
  const TCase cases[] = {
      {std::nullopt, 0.0, true}, // nothing known of the screen
      {std::nullopt, 3.99, false}, {std::nullopt, 4.0, true}, {std::nullopt, 40.0, true},
      {true, 0.5, true},           {false, 40.0, false},      {true, 0.0, true},
      {false, 0.0, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MeshLinesShown(c.choice, c.spacing), c.shown)
        << (c.choice ? (*c.choice ? "on" : "off") : "none") << " " << c.spacing;
}

// Squares of side `side` units, in a row.
std::vector<float> Squares(std::vector<float> sides) {
  std::vector<float> xyz;
  float x = 0;
  for (const float s : sides) {
    for (const auto& [dx, dy] : {std::pair{0.f, 0.f}, {s, 0.f}, {s, s}, {0.f, s}})
      xyz.insert(xyz.end(), {x + dx, dy, 0.f});
    x += s;
  }
  return xyz;
}

TEST(MeshLineSpacing, TheMedianLoopsSmallerSideInPixels) {
  const TLabelRoom room{3.0, 2.0, 1};
  // Squares seen 3 pixels per unit across and 2 up: the smaller side is
  // the height.
  EXPECT_DOUBLE_EQ(MeshLineSpacing(4, Squares({1, 1, 1}), room), 2.0);
  // One large loop among many small ones does not make the mesh sparse.
  EXPECT_DOUBLE_EQ(MeshLineSpacing(4, Squares({1, 1, 1, 1, 50}), room), 2.0);
  EXPECT_EQ(MeshLineSpacing(4, Squares({1, 1}), TLabelRoom{}), 0.0);
  EXPECT_EQ(MeshLineSpacing(4, {}, room), 0.0);
  // A last loop with too few vertices is not read.
  std::vector<float> partial = Squares({2});
  partial.insert(partial.end(), {0, 0, 0, 1, 1, 0});
  EXPECT_DOUBLE_EQ(MeshLineSpacing(4, partial, room), 4.0);
}

// The main viewer's default level on a grid of `blocks` x `blocks` blocks
// divided `sub` times each, in a square picture of `pixels`.
struct TMeshCase {
  std::int32_t blocks, sub;
  int pixels;
  std::optional<bool> choice;
  bool shown;
};

TEST(MeshLines, TheMainViewerLeavesOutOutlinesCloserThanFourPixels) {
  const TMeshCase cases[] = {
      {3, 1, 190, std::nullopt, true},    // the wizard's 3 x 2 at the default size
      {30, 10, 480, std::nullopt, false}, // 300 elements over 480 pixels
      {30, 10, 480, true, true},          {3, 1, 190, false, false},
      {30, 10, 4000, std::nullopt, true}, // zoomed far in, as it were
  };
  for (const TMeshCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.blocks << " x " << c.sub << " at " << c.pixels);
    const TModel m = MakeGrid(c.blocks, c.blocks, c.sub);
    TMainSceneSettings settings;
    settings.Indexing = TIndexing::None;
    settings.MeshLines = c.choice;
    TViewState view;
    FitMainView(m, view);
    bool shown = !c.shown;
    const TScene scene =
        BuildMainScene(m, settings, view, 1, LabelRoom(view, c.pixels, c.pixels, 1), &shown);
    EXPECT_EQ(shown, c.shown);
    const auto loops = All<TLineLoopsOp>(scene);
    // The selected block's outline stays either way.
    ASSERT_EQ(loops.size(), c.shown ? 2u : 1u);
    EXPECT_EQ(loops.back().xyz[2], 0.2f);
  }
}

} // namespace
} // namespace orvane::scene
