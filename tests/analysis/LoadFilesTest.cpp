#include "AnalysisFixtures.h"

#include "analysis/AnalysisInput.h"
#include "analysis/LoadFiles.h"
#include "model/InOutError.h"
#include "model/ProjectOpen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

// A 2 x 1 grid with SubDivision 1 (the numbering example): master nodes 1
// (0,0), 2 (0,1), 3 (1,0), 4 (1,1), 5 (2,0), 6 (2,1) are the sub-element-level
// nodes 1, 3, 7, 9, 13, 15 of a 5 x 3 grid numbered 3(s-1)+t.
TModel TwoBlocks(std::int32_t discarded = 0) {
  TModel m = MakeGrid(2, 1);
  if (discarded > 0) {
    m.GridBlocks[static_cast<std::size_t>(discarded) - 1].Material = 0;
    RebuildMesh(m);
  }
  return m;
}

void AddTraction(TModel& m, std::int32_t start, std::int32_t end, double pressure, double shear) {
  TBoundary entry;
  entry.StartNode = start;
  entry.EndNode = end;
  ResolveBoundaryEntry(m, entry);
  m.Tractions.push_back(entry);
  m.TractionValues.push_back({pressure, shear});
}

void AddHeld(TModel& m, std::int32_t start, std::int32_t end, std::int32_t iu, std::int32_t iv,
             double x, double y) {
  AddKinematic(m, start, end, iu, iv);
  m.KinematicValues.back().XDeformation = x;
  m.KinematicValues.back().YDeformation = y;
}

const std::string kTen = " 1.00000000000000E+0001";
const std::string kZero = " 0.00000000000000E+0000";
const std::string kLoadTail = " " + kTen + " " + kZero + "\r\n"; // Pressure 10, Shear 0

struct TTractionCase {
  const char* name;
  std::int32_t discarded; // block given material 0, or 0
  std::int32_t start, end;
  std::string expected;
};

class TractionSideTest : public ::testing::TestWithParam<TTractionCase> {};

TEST_P(TractionSideTest, EdgesFollowThePathAndPushIntoTheStructure) {
  const TTractionCase& c = GetParam();
  TModel m = TwoBlocks(c.discarded);
  AddTraction(m, c.start, c.end, 10.0, 0.0);
  EXPECT_EQ(TractionFileText(m), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    TwoBlocks, TractionSideTest,
    ::testing::Values(
        // Bottom, west to east: the blocks lie to the left (north).
        TTractionCase{"BottomEastward", 0, 1, 5,
                      "2 0\r\n1 4 7 1" + kLoadTail + "7 10 13 1" + kLoadTail},
        // The same edges the other way: ends swap, the blocks lie to the right.
        TTractionCase{"BottomWestward", 0, 5, 1,
                      "2 0\r\n13 10 7 -1" + kLoadTail + "7 4 1 -1" + kLoadTail},
        TTractionCase{"LeftUpward", 0, 1, 2, "1 0\r\n1 2 3 -1" + kLoadTail},
        TTractionCase{"TopWestward", 0, 6, 2,
                      "2 0\r\n15 12 9 1" + kLoadTail + "9 6 3 1" + kLoadTail},
        TTractionCase{"RightDownward", 0, 6, 5, "1 0\r\n15 14 13 -1" + kLoadTail},
        // Between two existing blocks: always the left normal.
        TTractionCase{"BetweenUpward", 0, 3, 4, "1 0\r\n7 8 9 1" + kLoadTail},
        TTractionCase{"BetweenDownward", 0, 4, 3, "1 0\r\n9 8 7 1" + kLoadTail},
        // The middle line beside one discarded block is an outline edge.
        TTractionCase{"MiddleEastDiscarded", 2, 3, 4, "1 0\r\n7 8 9 1" + kLoadTail},
        // With block 1 gone the node file starts at node 7: compact = n - 6.
        TTractionCase{"MiddleWestDiscarded", 1, 3, 4, "1 0\r\n1 2 3 -1" + kLoadTail},
        TTractionCase{"BottomHalfDiscarded", 1, 1, 5, "1 0\r\n1 4 7 1" + kLoadTail},
        TTractionCase{"TopHalfDiscarded", 2, 2, 6, "1 0\r\n3 6 9 -1" + kLoadTail},
        // A path with no existing block beside it writes nothing.
        TTractionCase{"LeftOfDiscarded", 1, 1, 2, "0 0\r\n"},
        // Ends on no common grid line resolve to an empty path.
        TTractionCase{"NoCommonLine", 0, 1, 6, "0 0\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TractionFileTest, LoadsKeepTheirValuesAndEntryOrder) {
  TModel m = TwoBlocks();
  AddTraction(m, 6, 5, -2.5, 0.75);
  AddTraction(m, 1, 3, 0.0, -1e-7);
  EXPECT_EQ(TractionFileText(m), "2 0\r\n"
                                 "15 14 13 -1 -2.50000000000000E+0000  7.50000000000000E-0001\r\n"
                                 "1 4 7 1  0.00000000000000E+0000 -1.00000000000000E-0007\r\n");
}

TEST(TractionFileTest, LaterKinematicEntryHoldsASharedNodeAndNodesAscend) {
  TModel m = TwoBlocks();
  AddHeld(m, 5, 1, 0, 0, 0.5, -0.25); // bottom, listed east to west
  AddHeld(m, 5, 6, 1, 0, 2.0, 3.0);   // right side, shares node 13
  const std::string a = "  5.00000000000000E-0001 -2.50000000000000E-0001\r\n";
  const std::string b = "  2.00000000000000E+0000  3.00000000000000E+0000\r\n";
  EXPECT_EQ(TractionFileText(m),
            "0 7\r\n1" + a + "4" + a + "7" + a + "10" + a + "13" + b + "14" + b + "15" + b);

  // Swapping the entries swaps who holds node 13.
  std::swap(m.Kinematics[0], m.Kinematics[1]);
  std::swap(m.KinematicValues[0], m.KinematicValues[1]);
  EXPECT_EQ(TractionFileText(m),
            "0 7\r\n1" + a + "4" + a + "7" + a + "10" + a + "13" + a + "14" + b + "15" + b);
}

TEST(TractionFileTest, NodesOutsideTheNodeFileAreNotHeldAndLoadsComeFirst) {
  TModel m = TwoBlocks(1);
  AddHeld(m, 1, 5, 0, 0, 0.5, -0.25);
  AddHeld(m, 5, 6, 1, 0, 2.0, 3.0);
  AddTraction(m, 5, 6, 10.0, 0.0);
  const std::string a = "  5.00000000000000E-0001 -2.50000000000000E-0001\r\n";
  const std::string b = "  2.00000000000000E+0000  3.00000000000000E+0000\r\n";
  EXPECT_EQ(TractionFileText(m),
            "1 5\r\n7 8 9 1" + kLoadTail + "1" + a + "4" + a + "7" + b + "8" + b + "9" + b);
}

TEST(LoadFilesTest, NoMaterialGivesAnEmptyMaterialFileAndNothingToLoad) {
  TModel m = TwoBlocks();
  AddTraction(m, 1, 5, 10.0, 0.0);
  AddHeld(m, 1, 2, 0, 0, 0.0, 0.0);
  m.Materials.clear();
  m.MaterialCount = 0;
  RebuildMesh(m);
  EXPECT_EQ(MaterialFileText(m), "");
  EXPECT_EQ(TractionFileText(m), "0 0\r\n");
}

// The example project on disk: the material file carries the .mtl lines as
// they stand; its two tractions run along the bottom (eight edges, blocks to
// the left) and up the left side (five edges, blocks to the right).
TEST(LoadFilesTest, ShapedExampleWrittenByTheAnalysisInput) {
  const std::string base = ExamplesDir() + "/shaped4x3/shaped4x3";
  TModel m;
  SetModelDefaults(m, 1, 1, 1.0, 1.0, 1.0, 1.0);
  ASSERT_EQ(OpenProject(m, base), TOpenResult::Opened);
  TWorkFolder work;
  WriteAnalysisInput(m, work.Paths());
  EXPECT_EQ(ReadBytes(work.Paths().MaterialFile), ReadBytes(base + ".mtl"));

  const std::string text = ReadBytes(work.Paths().TractionFile);
  EXPECT_EQ(text, TractionFileText(m));
  EXPECT_EQ(text.substr(0, text.find('\r')), "13 27");
  const std::vector<TEdgeLoad> loads = EdgeLoads(m);
  ASSERT_EQ(loads.size(), 13u);
  for (std::size_t e = 0; e < loads.size(); ++e) {
    EXPECT_EQ(loads[e].k, e < 8 ? 1 : -1) << e;
    EXPECT_EQ(loads[e].Pressure, e < 8 ? 10.0 : -2.5) << e;
  }
  // Both paths start at the corner node, compact number 1.
  EXPECT_EQ(loads[0].a, 1);
  EXPECT_EQ(loads[8].a, 1);
  const std::vector<TPrescribedNode> held = PrescribedNodes(m);
  ASSERT_EQ(held.size(), 27u);
  EXPECT_EQ(held.front().Node, 1);
}

TEST(LoadFilesTest, ReplacesAnOldFileAndRaisesForAMissingFolder) {
  TWorkFolder work;
  const TModel m = TwoBlocks();
  WriteBytes(work.Paths().MaterialFile, "old material text that is longer\r\n");
  WriteMaterialFile(m, work.Paths().MaterialFile);
  EXPECT_EQ(ReadBytes(work.Paths().MaterialFile),
            " 1.00000000000000E+0000  1.00000000000000E+0000  1.00000000000000E+0000\r\n");
  EXPECT_THROW(WriteTractionFile(m, work.File("missing/data.tr0")), EInOutError);
}

TEST(LoadFilesTest, AMohrCoulombMaterialGivesEveryLineItsStrength) {
  TModel m = TwoBlocks();
  m.Materials = {{2e5, 0.3, 24.0}, {3e4, 0.25, 18.5}};
  m.MaterialCount = 2;
  const std::string first =
      " 2.00000000000000E+0005  3.00000000000000E-0001  2.40000000000000E+0001";
  const std::string second =
      " 3.00000000000000E+0004  2.50000000000000E-0001  1.85000000000000E+0001";
  const std::string zero = "  0.00000000000000E+0000";
  // An elastic material's other fields are never written: the file is the
  // one of today.
  m.Strengths = {{0, 5.0, 30.0, 0.0}, {}};
  EXPECT_EQ(MaterialFileText(m), first + "\r\n" + second + "\r\n");
  m.Strengths = {{}, {1, 12.5, 32.0, 4.0}};
  EXPECT_EQ(MaterialFileText(m), first + " 0" + zero + zero + zero + "\r\n" + second +
                                     " 1  1.25000000000000E+0001  3.20000000000000E+0001"
                                     "  4.00000000000000E+0000\r\n");
  // A model whose strengths were never set is elastic.
  m.Strengths.clear();
  EXPECT_EQ(MaterialFileText(m), first + "\r\n" + second + "\r\n");
  // The file follows the material count, not the strength list.
  m.Strengths = {{}, {}, {1, 1.0, 1.0, 0.0}};
  EXPECT_EQ(MaterialFileText(m), first + "\r\n" + second + "\r\n");
}

} // namespace
} // namespace orvane::testing
