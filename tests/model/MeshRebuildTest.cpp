/*
 * Checks the steps that build a model's grid lines, master node grid, block spans and mesh. After
 * a change to the divisions, RebuildGridLines, UpdateMasterNodeGrid and RebuildBlockSpans run in
 * that order before RebuildMesh. After a material change or a shaped coordinate change,
 * RebuildMesh alone runs. Doubles are compared exactly, against BilinearBlend or against the
 * block-by-block reference SubNodesBlockByBlock, so the form of the arithmetic matters.
 */
#include "common/ModelFixtures.h"

#include "model/GridLines.h"
#include "model/MeshRebuild.h"
#include "model/Numbering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using orvane::testing::MakeGrid;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Inclusive list from first to last, which is the identity renumbering of a fully used grid. It is
// empty when first exceeds last.
TIntArray Range(std::int32_t first, std::int32_t last) {
  TIntArray list;
  for (std::int32_t k = first; k <= last; ++k)
    list.push_back(k);
  return list;
}

TEST(GridLines, RunningSumsOfTheDivisions) {
  TModel m = MakeGrid(2, 1);
  // Unit divisions give lines at 0, 1 and 2, so NEX = 3. Each element adds a midline, so NSX = 2 *
  // 3 - 1 = 5.
  ASSERT_EQ(m.XGridLines.size(), 3u);
  EXPECT_EQ(m.XGridLines[1].Position, 1.0);
  EXPECT_EQ(m.XGridLines[2].ElementLine, 3);
  EXPECT_EQ(m.XGridLines[2].SubElementLine, 5);
  EXPECT_EQ(m.YGridLines[1].SubElementLine, 3);
  EXPECT_EQ(m.NEX(), 3);
  EXPECT_EQ(m.NEY(), 2);
  EXPECT_EQ(m.NSX(), 5);
  EXPECT_EQ(m.NSY(), 3);
  // Master node 3 sits at (1, 0): element node 3, sub-element node 7.
  EXPECT_EQ(m.MasterNodes[2].ElementNode, 3);
  EXPECT_EQ(m.MasterNodes[2].SubElementNode, 7);
  EXPECT_EQ(m.MasterNodes[2].UnshapedX, 1.0);
  EXPECT_EQ(m.MasterNodes[2].UnshapedY, 0.0);
  const TGridBlock b1 = m.GridBlocks[0], b2 = m.GridBlocks[1];
  // Corners are master node numbers in the order bottom-left, bottom-right, top-right, top-left,
  // with two nodes per column.
  EXPECT_THAT((std::vector<int>{b1.BottomLeft, b1.BottomRight, b1.TopRight, b1.TopLeft}),
              ElementsAre(1, 3, 4, 2));
  EXPECT_THAT((std::vector<int>{b2.BottomLeft, b2.BottomRight, b2.TopRight, b2.TopLeft}),
              ElementsAre(3, 5, 6, 4));
}

TEST(GridLines, PositionsAreSummedOneTermAtATime) {
  TModel m = MakeGrid(3, 1);
  m.XDivisions = {{1, 0.1}, {1, 0.2}, {1, 0.3}};
  // Double addition is not associative, so (0.1 + 0.2) + 0.3 pins summing left to right.
  RebuildGridLines(m);
  EXPECT_EQ(m.XGridLines[2].Position, 0.1 + 0.2);
  EXPECT_EQ(m.XGridLines[3].Position, (0.1 + 0.2) + 0.3);
}

TEST(RebuildMesh, OneByOneWorkedExample) {
  const TModel m = MakeGrid(1, 1);
  ASSERT_EQ(m.Elements.size(), 1u);
  const TElement e = m.Elements[0];
  EXPECT_THAT((std::vector<int>{e.BottomLeft, e.BottomRight, e.TopRight, e.TopLeft, e.Block}),
              ElementsAre(1, 3, 4, 2, 1));
  // Element nodes 1 to 4 are the corners of the 3 x 3 sub node grid, numbered three per column.
  EXPECT_THAT(m.ElementNodeToSubNode, ElementsAre(1, 3, 7, 9));
  ASSERT_EQ(m.SubElements.size(), 2u);
  // The element is split along its diagonal from 1 to 9 into two six-node sub-elements, with
  // corners and midpoints alternating counterclockwise. Node 4 is the bottom middle and node 5 the
  // centre.
  EXPECT_THAT(m.SubElements[0].Nodes, ElementsAre(1, 4, 7, 8, 9, 5));
  EXPECT_THAT(m.SubElements[1].Nodes, ElementsAre(1, 5, 9, 6, 3, 2));
  EXPECT_EQ(m.SubElements[0].Element, 1);
  EXPECT_EQ(m.SubElements[1].Element, 1);
  ASSERT_EQ(m.SubNodes.size(), 9u);
  for (std::int32_t s = 1; s <= 3; ++s)
    for (std::int32_t t = 1; t <= 3; ++t) {
      const TSubNode& n = m.SubNodes[GridNumber(3, s, t) - 1];
      EXPECT_EQ(n.ShapedX, (s - 1) / 2.0);
      EXPECT_EQ(n.ShapedY, (t - 1) / 2.0);
      EXPECT_EQ(n.UnshapedX, (s - 1) / 2.0);
      EXPECT_EQ(n.UnshapedY, (t - 1) / 2.0);
    }
  EXPECT_THAT(m.SubUsedNodes, ElementsAreArray(Range(1, 9)));
  EXPECT_THAT(m.SubNodeRenumber, ElementsAreArray(Range(1, 9)));
  EXPECT_THAT(m.ExistingBlocks, ElementsAre(1));
  EXPECT_THAT(m.MasterUsedNodes, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(m.ElementUsedNodes, ElementsAre(1, 2, 3, 4));
}

TEST(RebuildMesh, DiscardedBlockDropsOutOfTheExistingLists) {
  TModel m = MakeGrid(2, 1);
  m.GridBlocks[1].Material = 0;
  RebuildMesh(m);
  // The discarded block keeps its element, sub-elements and sub nodes in the arrays. Only the
  // existing and used lists shrink.
  EXPECT_THAT(m.ExistingBlocks, ElementsAre(1));
  EXPECT_THAT(m.MasterUsedNodes, ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(m.Elements.size(), 2u);
  EXPECT_THAT(m.ExistingElements, ElementsAre(1));
  EXPECT_EQ(m.SubElements.size(), 4u);
  EXPECT_THAT(m.ExistingSubElements, ElementsAre(1, 2));
  EXPECT_EQ(m.SubNodes.size(), 15u);
  EXPECT_THAT(m.SubUsedNodes, ElementsAreArray(Range(1, 9)));
  // Nodes 10 to 15 are the two columns that only block 2 uses. Column 3 (nodes 7 to 9) is shared
  // with block 1 and stays.
  for (std::int32_t n = 10; n <= 15; ++n)
    EXPECT_EQ(m.SubNodeRenumber[n - 1], -1) << n;
}

TEST(RebuildMesh, MaterialBeyondTheCountOrAbove255IsDiscarded) {
  TModel m = MakeGrid(3, 1);
  m.GridBlocks[0].Material = 2;   // beyond MaterialCount 1
  m.GridBlocks[1].Material = 300; // never exists
  RebuildMesh(m);
  EXPECT_THAT(m.ExistingBlocks, ElementsAre(3));
  m.MaterialCount = 0;
  m.Materials.clear();
  RebuildMesh(m);
  EXPECT_TRUE(m.ExistingBlocks.empty());
  EXPECT_TRUE(m.MasterUsedNodes.empty());
  EXPECT_TRUE(m.ExistingSubElements.empty());
  EXPECT_TRUE(m.SubUsedNodes.empty());
  // With no materials nothing exists, yet the arrays keep full size: 7 x 3 sub nodes, and two
  // sub-elements for each of three elements.
  EXPECT_EQ(m.SubNodes.size(), 7u * 3u);
  EXPECT_EQ(m.SubElements.size(), 6u);
  for (const std::int32_t r : m.SubNodeRenumber)
    EXPECT_EQ(r, -1);
}

TEST(RebuildMesh, SubDivisionThreeSpreadsNodesEvenlyInTheBlockParameters) {
  TModel m = MakeGrid(1, 1, 3); // NSX = NSY = 7
  // Move the top-right master node: interior nodes follow bilinearly, the
  // unshaped ones stay on the straight grid.
  m.MasterNodes[3].ShapedX = 2.0;
  m.MasterNodes[3].ShapedY = 4.0;
  RebuildMesh(m);
  ASSERT_EQ(m.SubNodes.size(), 49u);
  for (std::int32_t s = 1; s <= 7; ++s)
    for (std::int32_t t = 1; t <= 7; ++t) {
      // u and v run from 0 to 1 in sixths, with the reciprocal multiplied in as rx and ry are
      // below.
      const double u = (s - 1) * (1.0 / 6), v = (t - 1) * (1.0 / 6);
      const TSubNode& n = m.SubNodes[GridNumber(7, s, t) - 1];
      // Corners are passed bottom-left, bottom-right, top-right, top-left. Only the shaped
      // top-right has moved, to (2, 4).
      EXPECT_EQ(n.ShapedX, BilinearBlend(u, v, 0.0, 1.0, 2.0, 0.0));
      EXPECT_EQ(n.ShapedY, BilinearBlend(u, v, 0.0, 0.0, 4.0, 1.0));
      EXPECT_EQ(n.UnshapedX, BilinearBlend(u, v, 0.0, 1.0, 1.0, 0.0));
      EXPECT_EQ(n.UnshapedY, BilinearBlend(u, v, 0.0, 0.0, 1.0, 1.0));
    }
  EXPECT_EQ(m.SubNodes[GridNumber(7, 7, 7) - 1].ShapedX, 2.0);
  // At the centre, u = v = 0.5, so the x corners average: (0 + 1 + 2 + 0) / 4 = 0.75.
  EXPECT_EQ(m.SubNodes[GridNumber(7, 4, 4) - 1].ShapedX, 0.75);
}

TEST(RebuildMesh, SharedNodesTakeTheValuesOfTheHighestBlock) {
  // Blocks 1 and 2 share the nodes of the line x = 1; give block 2 a corner
  // that disagrees with block 1's to see who writes last.
  TModel m = MakeGrid(2, 1);
  // Block 2 now reads a corner whose shaped x is 5.0, while block 1 still reads 1.0 for the same
  // sub node at (3, 1).
  m.MasterNodes.push_back(m.MasterNodes[2]); // master node 7, a copy of node 3
  m.MasterNodes.back().ShapedX = 5.0;
  m.GridBlocks[1].BottomLeft = 7;
  RebuildMesh(m);
  // The value 5.0 shows that block 2, the higher number, wrote that node last.
  EXPECT_EQ(m.SubNodes[GridNumber(3, 3, 1) - 1].ShapedX, 5.0);
}

// Step 9 as written: every block, in number order, writes its whole span
// over nodes that start at zero.
std::vector<TSubNode> SubNodesBlockByBlock(const TModel& m) {
  std::vector<TSubNode> nodes(static_cast<std::size_t>(m.NSX() * m.NSY()));
  for (std::size_t bi = 0; bi < m.GridBlocks.size(); ++bi) {
    const auto b = static_cast<std::int32_t>(bi + 1);
    const TBlockSpan& span = m.BlockSpans[bi];
    // u goes from 0 at XFirst to 1 at XLast. A later block overwrites every node it shares with an
    // earlier one.
    const double rx = 1.0 / (span.XLast - span.XFirst);
    const double ry = 1.0 / (span.YLast - span.YFirst);
    const auto blend = [&](double u, double v, TAxis axis, bool shaped) {
      // Corners 1 to 4 are bottom-left, bottom-right, top-right, top-left. The shaped flag picks
      // the moved coordinates or the straight-grid ones.
      return BilinearBlend(u, v, BlockCornerCoordinate(m, b, 1, axis, shaped),
                           BlockCornerCoordinate(m, b, 2, axis, shaped),
                           BlockCornerCoordinate(m, b, 3, axis, shaped),
                           BlockCornerCoordinate(m, b, 4, axis, shaped));
    };
    for (std::int32_t s = span.XFirst; s <= span.XLast; ++s)
      for (std::int32_t t = span.YFirst; t <= span.YLast; ++t) {
        const double u = (s - span.XFirst) * rx;
        const double v = (t - span.YFirst) * ry;
        nodes[GridNumber(m.NSY(), s, t) - 1] = {
            blend(u, v, TAxis::X, true), blend(u, v, TAxis::Y, true), blend(u, v, TAxis::X, false),
            blend(u, v, TAxis::Y, false)};
      }
  }
  return nodes;
}

TEST(RebuildMesh, ShapedUnevenGridGivesTheBlockByBlockValuesBitForBit) {
  TModel m = MakeGrid(3, 2);
  m.XDivisions = {{2, 1.0}, {3, 1.5}, {1, 0.7}};
  m.YDivisions = {{3, 0.9}, {2, 1.3}};
  // The three rebuild steps run in order so that master nodes and spans follow the uneven lines
  // before any node is moved.
  RebuildGridLines(m);
  UpdateMasterNodeGrid(m);
  RebuildBlockSpans(m);
  // Every master node moved off the straight grid by its own amount, so
  // that no two blocks agree on a shared edge by accident of symmetry.
  for (std::size_t k = 0; k < m.MasterNodes.size(); ++k) {
    // The offsets vary with k. For example, node k = 1 moves x by 0.037 * ((7 % 5) = 2) - 0.05 =
    // 0.024.
    m.MasterNodes[k].ShapedX += 0.037 * static_cast<double>((k * 7) % 5) - 0.05;
    m.MasterNodes[k].ShapedY -= 0.029 * static_cast<double>((k * 3) % 4) + 0.01;
  }
  // The reference ignores materials, so the discarded block 3 still has its span written in both.
  m.GridBlocks[2].Material = 0;
  // Blocks that disagree along shared lines show who writes last: block 2
  // (column 1, row 2) over block 1 on a row line, block 6 (column 3, row 2)
  // over blocks 3, 4 and 5 around its bottom-left corner.
  for (const auto& [block, corner] : {std::pair<std::size_t, int>{1, 0}, {1, 1}, {5, 0}}) {
    // Copies the corner's master node, moves the copy and repoints the corner to it.
    // MasterNodeCount() is then the copy's number.
    TMasterNode copy =
        m.MasterNodes[static_cast<std::size_t>(corner == 0 ? m.GridBlocks[block].BottomLeft
                                                           : m.GridBlocks[block].BottomRight) -
                      1];
    copy.ShapedX += 0.25;
    copy.ShapedY -= 0.125;
    m.MasterNodes.push_back(copy);
    (corner == 0 ? m.GridBlocks[block].BottomLeft : m.GridBlocks[block].BottomRight) =
        m.MasterNodeCount();
  }
  RebuildMesh(m);
  const std::vector<TSubNode> expected = SubNodesBlockByBlock(m);
  ASSERT_EQ(m.SubNodes.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(m.SubNodes[k].ShapedX, expected[k].ShapedX) << k;
    EXPECT_EQ(m.SubNodes[k].ShapedY, expected[k].ShapedY) << k;
    EXPECT_EQ(m.SubNodes[k].UnshapedX, expected[k].UnshapedX) << k;
    EXPECT_EQ(m.SubNodes[k].UnshapedY, expected[k].UnshapedY) << k;
  }
  // Spans that do not tile the grid are written block by block as well.
  m.BlockSpans[4].XFirst += 1;
  RebuildMesh(m);
  const std::vector<TSubNode> untiled = SubNodesBlockByBlock(m);
  for (std::size_t k = 0; k < untiled.size(); ++k)
    EXPECT_EQ(m.SubNodes[k].ShapedX, untiled[k].ShapedX) << k;
}

TEST(RebuildMesh, MaterialChangeKeepsNumbersAndCoordinates) {
  TModel m = MakeGrid(2, 2, 2);
  const std::vector<TSubNode> nodes = m.SubNodes;
  const std::size_t subElements = m.SubElements.size();
  m.GridBlocks[3].Material = 0;
  RebuildMesh(m);
  ASSERT_EQ(m.SubNodes.size(), nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k)
    EXPECT_EQ(m.SubNodes[k].ShapedX, nodes[k].ShapedX);
  EXPECT_EQ(m.SubElements.size(), subElements);
  // The four blocks are equal, so losing one leaves three quarters of the sub-elements.
  EXPECT_EQ(m.ExistingSubElements.size(), subElements / 4 * 3);
  // Renumbering stays a bijection onto 1..count.
  for (std::size_t k = 0; k < m.SubUsedNodes.size(); ++k)
    EXPECT_EQ(m.SubNodeRenumber[m.SubUsedNodes[k] - 1], static_cast<std::int32_t>(k + 1));
}

TEST(UpdateMasterNodeGrid, KeepsShapedCoordinatesWhileUnshapedFollowTheDivisions) {
  TModel m = MakeGrid(2, 1);
  m.MasterNodes[2].ShapedX = 1.25; // node 3, on the line x = 1
  m.XDivisions[0] = {2, 1.5};
  RebuildGridLines(m);
  UpdateMasterNodeGrid(m);
  RebuildBlockSpans(m);
  RebuildMesh(m);
  EXPECT_EQ(m.MasterNodes[2].ShapedX, 1.25);
  EXPECT_EQ(m.MasterNodes[2].UnshapedX, 1.5);
  EXPECT_EQ(m.MasterNodes[2].ElementNode, GridNumber(2, 3, 1));
  EXPECT_EQ(m.MasterNodes[2].SubElementNode, GridNumber(3, 5, 1));
  EXPECT_EQ(m.BlockSpans[1].XFirst, 5);
  EXPECT_EQ(m.BlockSpans[1].XLast, 7);
  EXPECT_EQ(m.Elements.size(), 3u);
}

TEST(RebuildMesh, CornersThatDisagreeWithTheGridStayInsideTheArrays) {
  // A hand-made file may give a block any corner; nothing is read or written
  // out of range, and elements no block covers do not exist.
  TModel m = MakeGrid(2, 2);
  // A far corner and element node numbers that point past the grid, one of them negative.
  m.GridBlocks[0].TopRight = 9; // the grid's far corner
  m.MasterNodes[8].ElementNode = 1000;
  m.MasterNodes[0].ElementNode = -5;
  RebuildMesh(m);
  EXPECT_EQ(m.Elements.size(), 4u);
  for (const TElement& e : m.Elements)
    EXPECT_GE(e.Block, 0);
}

TEST(BlockCornerCoordinate, SelectsCornerAxisAndGeometry) {
  TModel m = MakeGrid(1, 1);
  m.MasterNodes[3].ShapedX = 7.0;
  // Corner 3 is master node 4, the top right. Its shaped x is the 7.0 set here, while its unshaped
  // x stays 1.0.
  EXPECT_EQ(BlockCornerCoordinate(m, 1, 3, TAxis::X, true), 7.0);
  EXPECT_EQ(BlockCornerCoordinate(m, 1, 3, TAxis::X, false), 1.0);
  EXPECT_EQ(BlockCornerCoordinate(m, 1, 4, TAxis::Y, true), 1.0);
  EXPECT_EQ(BlockCornerCoordinate(m, 1, 2, TAxis::Y, true), 0.0);
  // A block or a corner that names nothing.
  EXPECT_EQ(BlockCornerCoordinate(m, 2, 1, TAxis::X, true), 0.0);
  EXPECT_EQ(BlockCornerCoordinate(m, 1, 5, TAxis::Y, true), 0.0);
}

} // namespace
} // namespace orvane
