/*
 * Checks the outline functions that fill the TOutline arrays X and Y for one block, element or
 * sub-element, chosen by number and by shaped or unshaped geometry. It also checks ClassifyTurns,
 * which fills TTurnFlags from an outline, and the label anchors that use the outline and those
 * flags. The fixtures are small grids from MakeGrid.
 */
#include "scene/DisplayGeometry.h"
#include "common/ModelFixtures.h"

#include <gtest/gtest.h>

namespace orvane::scene {
namespace {

using orvane::testing::MakeGrid;

TEST(Outlines, BlockOfTheDefaultOneByOneModel) {
  const TModel m = MakeGrid(1, 1);
  TOutline X{}, Y{};
  // Block 1 of a 1 × 1 grid runs counterclockwise from the bottom-left corner: (0,0), (1,0),
  // (1,1), (0,1).
  BlockOutline(m, 1, true, X, Y);
  EXPECT_EQ((std::array<double, 4>{X[0], X[1], X[2], X[3]}), (std::array<double, 4>{0, 1, 1, 0}));
  EXPECT_EQ((std::array<double, 4>{Y[0], Y[1], Y[2], Y[3]}), (std::array<double, 4>{0, 0, 1, 1}));
}

TEST(Outlines, FourVertexOutlineLeavesTheSubElementsLastTwoEntries) {
  const TModel m = MakeGrid(1, 1);
  TOutline X{}, Y{};
  SubElementOutline(m, 1, true, X, Y);
  const double x4 = X[4], x5 = X[5], y4 = Y[4], y5 = Y[5];
  // BlockOutline writes only the first four entries, so the sub-element's entries 4 and 5 must
  // still be there afterwards.
  BlockOutline(m, 1, true, X, Y);
  EXPECT_EQ(X[4], x4);
  EXPECT_EQ(X[5], x5);
  EXPECT_EQ(Y[4], y4);
  EXPECT_EQ(Y[5], y5);
}

TEST(Outlines, ShapedAndUnshapedGeometryAndTheExistenceLists) {
  TModel m = MakeGrid(2, 1);
  m.GridBlocks[0].Material = 0;
  m.MasterNodes[5].ShapedX = 2.5; // top-right corner of block 2 moved out
  // RebuildMesh has to run after the shaped coordinate changes, before the outlines read it. With
  // block 1's material 0, outline 1 of the existing lists is block 2.
  RebuildMesh(m);
  TOutline X{}, Y{};
  ExistingBlockOutline(m, 1, true, X, Y); // block 2 is the first existing one
  EXPECT_EQ(X[0], 1.0);
  EXPECT_EQ(X[2], 2.5);
  // Unshaped geometry ignores ShapedX and gives the grid's 2.0.
  ExistingBlockOutline(m, 1, false, X, Y);
  EXPECT_EQ(X[2], 2.0);
  ExistingElementOutline(m, 1, true, X, Y);
  EXPECT_EQ(X[0], 1.0);
  EXPECT_EQ(X[2], 2.5);
  ExistingSubElementOutline(m, 1, true, X, Y);
  // bottom-left corner, bottom mid-side, bottom-right corner, ..., top-right
  EXPECT_EQ(X[0], 1.0);
  EXPECT_EQ(Y[0], 0.0);
  // The sub-element outline puts mid-side points between the corners, so entry 1 is the bottom
  // mid-side at x 1.5.
  EXPECT_EQ(X[1], 1.5);
  EXPECT_EQ(X[2], 2.0);
  EXPECT_EQ(Y[2], 0.0);
  EXPECT_EQ(X[4], 2.5);
  EXPECT_EQ(Y[4], 1.0);
}

struct TTurnCase {
  const char* name;
  std::array<double, 4> x, y;
  TTurnFlags flags;
  TLabelPoint anchor;
};

// QuadLabelAnchor takes the flags ClassifyTurns produced, so the two are checked together per
// shape. The arrowhead's anchor (0.5, 0.25) is not its vertex average.
TEST(ClassifyTurnsAndQuadLabelAnchor, Cases) {
  const TTurnCase cases[] = {
      {"unit square", {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0}, {0.5, 0.5}},
      {"first two vertices coincide",
       {0, 0, 1, 0},
       {0, 0, 1, 1},
       {2, 1, 1, 0, 0, 0, 0},
       {0.5, 0.5}},
      {"arrowhead", {0, 2, 1, 0}, {0, 0, 0.5, 2}, {1, 0, 0, 2, 0, 0, 0}, {0.5, 0.25}},
      {"clockwise square", {0, 0, 1, 1}, {0, 1, 1, 0}, {4, 2, 2, 2, 2, 0, 0}, {0.5, 0.5}},
  };
  for (const TTurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    TOutline X{}, Y{};
    // Only the first four entries are set; the rest stay zero from the {} initialisation.
    for (std::size_t i = 0; i < 4; ++i) {
      X[i] = c.x[i];
      Y[i] = c.y[i];
    }
    TTurnFlags R{};
    ClassifyTurns(4, X, Y, R);
    EXPECT_EQ(R, c.flags);
    const TLabelPoint p = QuadLabelAnchor(X, Y, R);
    EXPECT_EQ(p.x, c.anchor.x);
    EXPECT_EQ(p.y, c.anchor.y);
  }
}

TEST(ClassifyTurns, SixVerticesWithStraightMidSides) {
  // A triangle with its mid-side nodes: the mid-sides are straight.
  TOutline X{0, 0.5, 1, 1, 1, 0.5}, Y{0, 0, 0, 0.5, 1, 0.5};
  TTurnFlags R{};
  ClassifyTurns(6, X, Y, R);
  EXPECT_EQ(R, (TTurnFlags{3, 0, 1, 0, 1, 0, 1}));
  const TModel m = MakeGrid(1, 1);
  // Sub-element 1 of the 1 × 1 grid yields the same six points as the hand-written triangle above.
  SubElementOutline(m, 1, true, X, Y);
  EXPECT_EQ(X, (TOutline{0, 0.5, 1, 1, 1, 0.5}));
  EXPECT_EQ(Y, (TOutline{0, 0, 0, 0.5, 1, 0.5}));
}

TEST(TriangleLabelAnchor, BothHalvesOfTheDefaultElement) {
  const TModel m = MakeGrid(1, 1);
  const TLabelPoint odd = TriangleLabelAnchor(m, 1, true);
  const TLabelPoint even = TriangleLabelAnchor(m, 2, true);
  // The anchors of element halves 1 and 2 fall on opposite sides of the diagonal x = y.
  EXPECT_EQ(odd.x, 0.75);
  EXPECT_EQ(odd.y, 0.5);
  EXPECT_EQ(even.x, 0.5);
  EXPECT_EQ(even.y, 0.75);
}

} // namespace
} // namespace orvane::scene
