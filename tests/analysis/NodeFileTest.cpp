#include "AnalysisFixtures.h"

#include "analysis/AnalysisInput.h"
#include "analysis/NodeFixity.h"
#include "model/GridLines.h"
#include "model/InOutError.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace orvane::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

// The codes that the node file gives each written node.
std::vector<std::string> Codes(const std::string& text) {
  std::vector<std::string> codes;
  for (const std::string& line : Lines(text))
    codes.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
  return codes;
}

class NodeFileTest : public ::testing::Test {
protected:
  std::string Write(const TModel& m) {
    const std::string path = work_.Paths().NodeFile;
    WriteNodeFile(m, path);
    return ReadBytes(path);
  }
  TWorkFolder work_;
};

TEST_F(NodeFileTest, DefaultOneByOneModelGivesNineNodesInNumberOrder) {
  EXPECT_EQ(Write(MakeGrid(1, 1)), "0.00000000000000E+000 0.00000000000000E+000 1 1\r\n"
                                   "0.00000000000000E+000 5.00000000000000E-001 1 1\r\n"
                                   "0.00000000000000E+000 1.00000000000000E+000 1 1\r\n"
                                   "5.00000000000000E-001 0.00000000000000E+000 1 1\r\n"
                                   "5.00000000000000E-001 5.00000000000000E-001 1 1\r\n"
                                   "5.00000000000000E-001 1.00000000000000E+000 1 1\r\n"
                                   "1.00000000000000E+000 0.00000000000000E+000 1 1\r\n"
                                   "1.00000000000000E+000 5.00000000000000E-001 1 1\r\n"
                                   "1.00000000000000E+000 1.00000000000000E+000 1 1\r\n");
}

TEST_F(NodeFileTest, ShapedCoordinatesKeepFifteenDigitsAndTheirSign) {
  TModel m = MakeGrid(1, 1);
  m.MasterNodes[0].ShapedX = -0.0025; // bottom-left
  m.MasterNodes[1].ShapedX = -0.0025; // top-left
  m.MasterNodes[3].ShapedX = 1.5;     // top-right
  m.MasterNodes[3].ShapedY = 12345.6789;
  RebuildMesh(m);
  const std::vector<std::string> lines = Lines(Write(m));
  ASSERT_EQ(lines.size(), 9u);
  // The left column shares its X, the middle one does not.
  EXPECT_EQ(lines[0], "-2.50000000000000E-003 0.00000000000000E+000 1 1");
  EXPECT_EQ(lines[1], "-2.50000000000000E-003 5.00000000000000E-001 1 1");
  EXPECT_EQ(lines[2], "-2.50000000000000E-003 1.00000000000000E+000 1 1");
  EXPECT_EQ(lines[3], "4.98750000000000E-001 0.00000000000000E+000 1 1");
  EXPECT_EQ(lines[5], "7.48750000000000E-001 6.17333945000000E+003 1 1");
  EXPECT_EQ(lines[8], "1.50000000000000E+000 1.23456789000000E+004 1 1");
  // The unshaped geometry is not what the solver gets.
  EXPECT_EQ(lines[6], "1.00000000000000E+000 0.00000000000000E+000 1 1");
}

TEST_F(NodeFileTest, OnlyNodesOfExistingSubElementsAreWritten) {
  TModel m = MakeGrid(3, 1);
  m.GridBlocks[1].Material = 0;
  RebuildMesh(m);
  const std::vector<std::string> lines = Lines(Write(m));
  ASSERT_EQ(lines.size(), 18u);
  // Nodes 10..12 of the discarded block's middle line are left out, so node
  // 13 (x = 2) follows node 9 (x = 1).
  EXPECT_EQ(lines[8], "1.00000000000000E+000 1.00000000000000E+000 1 1");
  EXPECT_EQ(lines[9], "2.00000000000000E+000 0.00000000000000E+000 1 1");
}

TEST_F(NodeFileTest, NoExistingBlockTruncatesToAnEmptyFile) {
  TModel m = MakeGrid(1, 1);
  m.MaterialCount = 0;
  m.Materials.clear();
  RebuildMesh(m);
  WriteBytes(work_.Paths().NodeFile, "an older node file\r\n");
  EXPECT_EQ(Write(m), "");
}

TEST_F(NodeFileTest, MissingFolderIsAnInvalidFilename) {
  try {
    WriteNodeFile(MakeGrid(1, 1), work_.File("no-such-folder/data.nnd"));
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Invalid filename");
  }
}

// Master nodes of the 1 x 1 grid: 1 (0, 0), 2 (0, 1), 3 (1, 0), 4 (1, 1).
// The bottom edge holds the sub-element-level nodes 1, 4, 7, the right edge
// 7, 8, 9, the left edge 1, 2, 3.
struct TKinematicCase {
  const char* name;
  std::vector<std::array<std::int32_t, 4>> entries; // start, end, iu, iv
  std::vector<std::string> codes;                   // per node 1..9
};

class NodeFixityTest : public NodeFileTest, public ::testing::WithParamInterface<TKinematicCase> {};

TEST_P(NodeFixityTest, LaterEntriesWinAtSharedNodes) {
  TModel m = MakeGrid(1, 1);
  for (const auto& [start, end, iu, iv] : GetParam().entries)
    AddKinematic(m, start, end, iu, iv);
  EXPECT_EQ(Codes(Write(m)), GetParam().codes);
  TNodeFixityArray fixity;
  BuildNodeFixity(m, fixity);
  ASSERT_EQ(fixity.size(), m.SubNodes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeFixityTest,
    ::testing::Values(
        TKinematicCase{"None", {}, {"1 1", "1 1", "1 1", "1 1", "1 1", "1 1", "1 1", "1 1", "1 1"}},
        TKinematicCase{"BottomThenRight",
                       {{1, 3, 0, 0}, {3, 4, 2, 0}},
                       {"0 0", "1 1", "1 1", "0 0", "1 1", "1 1", "2 0", "2 0", "2 0"}},
        TKinematicCase{"RightThenBottom",
                       {{3, 4, 2, 0}, {1, 3, 0, 0}},
                       {"0 0", "1 1", "1 1", "0 0", "1 1", "1 1", "0 0", "2 0", "2 0"}},
        TKinematicCase{"ReversedPathAndNegativeCodes",
                       {{2, 1, -1, 12}},
                       {"-1 12", "-1 12", "-1 12", "1 1", "1 1", "1 1", "1 1", "1 1", "1 1"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BuildNodeFixityTest, ListsFromAnOlderMeshSkipNodesItNoLongerHas) {
  // Resolved on a 3 x 3 sub-element mesh of the 1 x 1 grid with SubDivision
  // 3, then the division goes back to 1: the list still names nodes up to
  // 49, the mesh has 9.
  TModel m = MakeGrid(1, 1, 3);
  AddKinematic(m, 3, 4, 0, 1);
  m.Kinematics[0].SubElementNodeList.insert(m.Kinematics[0].SubElementNodeList.end(),
                                            {0, -5, 2147483647});
  m.XDivisions[0].SubDivision = 1;
  m.YDivisions[0].SubDivision = 1;
  RebuildGridLines(m);
  UpdateMasterNodeGrid(m);
  RebuildBlockSpans(m);
  RebuildMesh(m);
  ASSERT_EQ(m.SubNodes.size(), 9u);
  TNodeFixityArray fixity(3, TNodeFixity{5, 5});
  BuildNodeFixity(m, fixity);
  ASSERT_EQ(fixity.size(), 9u);
  // Of the old right edge (43..49) nothing lies in 1..9.
  for (const TNodeFixity& f : fixity) {
    EXPECT_EQ(f.iu, 1);
    EXPECT_EQ(f.iv, 1);
  }
}

TEST(BuildNodeFixityTest, EntryWithoutCodesGivesNone) {
  TModel m = MakeGrid(1, 1);
  AddKinematic(m, 1, 3, 0, 0);
  AddKinematic(m, 3, 4, 0, 0);
  m.KinematicValues.pop_back();
  TNodeFixityArray fixity;
  BuildNodeFixity(m, fixity);
  EXPECT_EQ(fixity[6].iu, 0); // node 7: bottom edge only
  EXPECT_EQ(fixity[7].iu, 1); // node 8: right edge, which has no codes
}

} // namespace
} // namespace orvane::testing
