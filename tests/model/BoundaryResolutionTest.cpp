/*
 * Checks how a boundary entry, given by its start and end master nodes, is resolved into node
 * lists and then judged, on small MakeGrid models whose nodes are numbered column by column. Entry
 * resolves each TBoundary before CheckBoundaryEdges or JudgeBoundaryEdges sees it, so the judging
 * functions work from the three resolved lists. Block numbers also run column by column: in a 2 x
 * 2 grid, block 2 is column 1, row 2.
 */
#include "common/ModelFixtures.h"

#include "model/BoundaryResolution.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using orvane::testing::MakeGrid;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets only the two ends; all three node lists come from ResolveBoundaryEntry.
TBoundary Entry(const TModel& m, std::int32_t s, std::int32_t e) {
  TBoundary b;
  b.StartNode = s;
  b.EndNode = e;
  ResolveBoundaryEntry(m, b);
  return b;
}

TEST(ResolveBoundaryNodes, RunsAlongOneGridLine) {
  // The first argument is the node count of one column. With 2, nodes 1, 3 and 5 form the bottom
  // row, so 6 to 2 walks it backwards. Node 1 and node 4 share neither a row nor a column, which
  // gives an empty list, and equal ends give one node.
  EXPECT_THAT(ResolveBoundaryNodes(2, 1, 5), ElementsAre(1, 3, 5));
  EXPECT_THAT(ResolveBoundaryNodes(2, 6, 2), ElementsAre(6, 4, 2));
  EXPECT_THAT(ResolveBoundaryNodes(2, 1, 2), ElementsAre(1, 2));
  EXPECT_THAT(ResolveBoundaryNodes(2, 2, 1), ElementsAre(2, 1));
  EXPECT_THAT(ResolveBoundaryNodes(2, 3, 3), ElementsAre(3));
  EXPECT_THAT(ResolveBoundaryNodes(2, 1, 4), IsEmpty());
}

TEST(ResolveBoundaryEntry, ListsAtTheThreeLevels) {
  // 2 x 1 grid with SubDivision 2: NEY = 3, NSY = 5.
  const TModel m = MakeGrid(2, 1, 2);
  const TBoundary bottom = Entry(m, 1, 5);
  EXPECT_THAT(bottom.MasterNodeList, ElementsAre(1, 3, 5));
  // Each level repeats the walk with its own column length, stride 3 and then stride 5. Every step
  // doubles less one, going from 3 master nodes to 5 element nodes to 9 sub nodes.
  EXPECT_THAT(bottom.ElementNodeList, ElementsAre(1, 4, 7, 10, 13));
  EXPECT_THAT(bottom.SubElementNodeList, ElementsAre(1, 6, 11, 16, 21, 26, 31, 36, 41));
  const TBoundary left = Entry(m, 2, 1);
  EXPECT_THAT(left.MasterNodeList, ElementsAre(2, 1));
  EXPECT_THAT(left.ElementNodeList, ElementsAre(3, 2, 1));
  EXPECT_THAT(left.SubElementNodeList, ElementsAre(5, 4, 3, 2, 1));
  const TBoundary diagonal = Entry(m, 1, 4);
  EXPECT_THAT(diagonal.MasterNodeList, IsEmpty());
  EXPECT_THAT(diagonal.SubElementNodeList, IsEmpty());
}

TEST(ResolveBoundaryEntry, EndsThatNameNoMasterNodeGiveEmptyLists) {
  const TModel m = MakeGrid(2, 1);
  // Zero, node 7 past the six of a 2 x 1 grid, a negative number and the largest int all name no
  // master node.
  for (const auto& [s, e] : {std::pair{0, 1}, {1, 7}, {-3, 2}, {INT32_MAX, 1}}) {
    const TBoundary b = Entry(m, s, e);
    EXPECT_THAT(b.MasterNodeList, IsEmpty()) << s << " " << e;
    EXPECT_THAT(b.ElementNodeList, IsEmpty());
    EXPECT_THAT(b.SubElementNodeList, IsEmpty());
  }
}

TEST(NodePositionClass, ClassesOfATwoByTwoGrid) {
  const TModel m = MakeGrid(2, 2); // nodes 1..9, three per column
  // With three nodes per column the classes read 0 for the centre, then 1 left, 2 bottom-left, 3
  // bottom, 4 bottom-right, 5 right, 6 top-right, 7 top and 8 top-left, going counterclockwise
  // round the border.
  const std::int32_t expected[] = {2, 1, 8, 3, 0, 7, 4, 5, 6};
  for (std::int32_t n = 1; n <= 9; ++n)
    EXPECT_EQ(NodePositionClass(m, n), expected[n - 1]) << n;
  EXPECT_EQ(NodePositionClass(m, 10), -1);
  EXPECT_EQ(NodePositionClass(m, 0), 9);
}

TEST(BlockAtCorner, NamesTheBlockWhoseCornerIsTheNode) {
  // 2 x 2 grid: the centre node 5 is a corner of all four blocks.
  EXPECT_EQ(BlockAtCorner(3, "left", "bottom", 5), 4);
  EXPECT_EQ(BlockAtCorner(3, "Right", "BOTTOM", 5), 2);
  EXPECT_EQ(BlockAtCorner(3, "right", "top", 5), 1);
  EXPECT_EQ(BlockAtCorner(3, "left", "top", 5), 3);
  EXPECT_EQ(BlockAtCorner(3, "middle", "top", 5), 0);
}

TEST(CountEdgeBlocks, EdgesOfTheTwoByOneGrid) {
  TModel m = MakeGrid(2, 1);
  EXPECT_EQ(CountEdgeBlocks(m, 1, 3), 1);
  EXPECT_EQ(CountEdgeBlocks(m, 3, 5), 1);
  EXPECT_EQ(CountEdgeBlocks(m, 3, 4), -1); // border to border between two blocks
  EXPECT_EQ(CountEdgeBlocks(m, 1, 2), 1);
  EXPECT_EQ(CountEdgeBlocks(m, 2, 4), 1);
  m.GridBlocks[0].Material = 0;
  RebuildMesh(m);
  // Once block 1 has no material, no block is counted beside its bottom edge.
  EXPECT_EQ(CountEdgeBlocks(m, 1, 3), 0);
  EXPECT_EQ(CountEdgeBlocks(m, 3, 5), 1);
}

TEST(CheckBoundaryEdges, Verdicts) {
  TModel m = MakeGrid(2, 2);
  const auto verdict = [&m](std::initializer_list<std::pair<int, int>> ends) {
    std::vector<TBoundary> entries;
    for (const auto& [s, e] : ends)
      entries.push_back(Entry(m, s, e));
    return CheckBoundaryEdges(m, entries);
  };
  // As these cases show, the verdict is 1 when every edge has one block beside it, and also for no
  // entries. It is 2 once any edge has two, and it is the -1 or 0 of the first failing entry.
  EXPECT_EQ(verdict({}), 1);
  EXPECT_EQ(verdict({{1, 7}, {7, 9}}), 1); // bottom and right border
  EXPECT_EQ(verdict({{5, 6}}), 2);         // inner edge between blocks 2 and 4
  EXPECT_EQ(verdict({{1, 7}, {5, 6}}), 2);
  EXPECT_EQ(verdict({{5, 5}}), -1);         // one node only
  EXPECT_EQ(verdict({{1, 5}}), -1);         // no common line: empty list
  EXPECT_EQ(verdict({{5, 6}, {1, 5}}), -1); // the first -1 ends it
  m.GridBlocks[3].Material = 0;             // column 2, row 2
  RebuildMesh(m);
  EXPECT_EQ(verdict({{5, 6}}), 1);
  m.GridBlocks[1].Material = 0; // column 1, row 2
  RebuildMesh(m);
  // With blocks 4 and 2 both gone, the edge from 5 to 6 has no block beside it.
  EXPECT_EQ(verdict({{5, 6}}), 0);
  EXPECT_EQ(verdict({{5, 6}, {5, 5}}), 0); // the first 0 ends it
}

TEST(JudgeBoundaryEdges, NamesTheFirstFailingEntryAndItsEdge) {
  struct TCase {
    const char* What;
    std::vector<std::pair<int, int>> Ends;
    bool BlockTwoGone; // column 1, row 2
    TBoundaryEdgeJudgement Expected;
  };
  using F = TBoundaryFault;
  // Entry is the zero-based index of the failing entry. In the fifth case the entry walks 9, 6, 3:
  // the edge 9 to 6 lies beside block 4 and passes, and 6 to 3 fails.
  const TCase cases[] = {
      {"all along the outline", {{1, 7}, {7, 9}}, false, {1, 0, F::None, 0, 0}},
      {"an inner edge", {{1, 7}, {5, 6}}, false, {2, 0, F::None, 0, 0}},
      {"no common line", {{1, 7}, {1, 5}}, false, {-1, 1, F::NotOnOneLine, 1, 5}},
      {"one node only", {{5, 5}}, false, {-1, 0, F::SingleNode, 5, 5}},
      // 3 to 9 runs along the top: its first edge lies beside block 2 only.
      {"the first bare edge of an entry", {{1, 7}, {9, 3}}, true, {0, 1, F::NoBlockBeside, 6, 3}},
      {"the first failing entry decides", {{1, 5}, {5, 5}}, false, {-1, 0, F::NotOnOneLine, 1, 5}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TModel m = MakeGrid(2, 2);
    if (c.BlockTwoGone) {
      m.GridBlocks[1].Material = 0;
      RebuildMesh(m);
    }
    std::vector<TBoundary> entries;
    for (const auto& [s, e] : c.Ends)
      entries.push_back(Entry(m, s, e));
    const TBoundaryEdgeJudgement j = JudgeBoundaryEdges(m, entries);
    EXPECT_EQ(j.Verdict, c.Expected.Verdict);
    // The judgement must carry the same verdict that CheckBoundaryEdges gives.
    EXPECT_EQ(j.Verdict, CheckBoundaryEdges(m, entries));
    EXPECT_EQ(j.Fault, c.Expected.Fault);
    if (c.Expected.Fault != F::None) {
      EXPECT_EQ(j.Entry, c.Expected.Entry);
      EXPECT_EQ(j.EdgeStart, c.Expected.EdgeStart);
      EXPECT_EQ(j.EdgeEnd, c.Expected.EdgeEnd);
    }
  }
}

TEST(JudgeBoundaryEdges, AnEdgeFromBorderToBorderAcrossTheGrid) {
  // 2 x 1 grid: 3 and 4 are the bottom and top of the line between the
  // two columns.
  const TModel m = MakeGrid(2, 1);
  // Entry 0, the left border, passes. Entry 1 runs from the bottom border to the top border
  // between the blocks.
  const TBoundaryEdgeJudgement j = JudgeBoundaryEdges(m, {Entry(m, 1, 2), Entry(m, 3, 4)});
  EXPECT_EQ(j.Verdict, -1);
  EXPECT_EQ(j.Fault, TBoundaryFault::AcrossTheGrid);
  EXPECT_EQ(j.Entry, 1u);
  EXPECT_EQ(j.EdgeStart, 3);
  EXPECT_EQ(j.EdgeEnd, 4);
}

} // namespace
} // namespace orvane
