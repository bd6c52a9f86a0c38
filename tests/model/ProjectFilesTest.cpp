/*
 * Tests the project file writers and readers. The byte test pins the exact text of each writer for
 * a two-by-one grid with one traction and one kinematic entry. Other tests cover how the token
 * readers treat blank lines, short records and line ends, how a bad token fails, and a full
 * write-then-read round trip. The fixture writes each test's bytes under one base path in a
 * temporary folder, and every reader adds its own extension to that path. Written reals pass
 * through the 23-character field, so they read back rounded to 15 significant digits.
 */
#include "common/ModelFixtures.h"

#include "model/InOutError.h"
#include "model/ProjectFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using orvane::testing::MakeGrid;
using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;
using ::testing::ElementsAre;

// The real field for 1 and 0, which fill most of the written records.
const std::string kOne = " 1.00000000000000E+0000";
const std::string kZero = " 0.00000000000000E+0000";

// MakeGrid(2, 1) plus one traction from node 1 to node 5 and one kinematic entry from node 2 to
// node 1. Their values give negative mantissas and negative exponents in the real field.
TModel TwoByOneWithBoundaries() {
  TModel m = MakeGrid(2, 1);
  m.Tractions.resize(1);
  m.Tractions[0].StartNode = 1;
  m.Tractions[0].EndNode = 5;
  m.TractionValues = {{-2.25, 0.5}};
  m.Kinematics.resize(1);
  m.Kinematics[0].StartNode = 2;
  m.Kinematics[0].EndNode = 1;
  m.KinematicValues = {{0, 1, 123.5, -0.0025}};
  return m;
}

// Every line ends in CR LF. The .div text puts both column pairs on one line and the row pair
// after it, with no line end at the end. In .trc a negative value fills its own sign place, so a
// single blank follows the node numbers; in .kin the positive 123.5 shows two blanks.
TEST(ProjectFileText, EachFileByteForByte) {
  const TModel m = TwoByOneWithBoundaries();
  EXPECT_EQ(PojFileText(m), "2 1\r\n");
  const std::string group = "1 " + kOne + " ";
  EXPECT_EQ(DivFileText(m), group + group + "\r\n" + group);
  const std::string unm = UnmFileText(m);
  EXPECT_EQ(unm.substr(0, unm.find("\r\n")),
            "1 1 " + kZero + " " + kZero + " " + kZero + " " + kZero);
  EXPECT_NE(unm.find("\r\n3 7 " + kOne + " " + kZero + " " + kOne + " " + kZero + "\r\n"),
            std::string::npos);
  EXPECT_EQ(std::count(unm.begin(), unm.end(), '\n'), 6);
  EXPECT_EQ(UbmFileText(m), "1 3 4 2 1\r\n3 5 6 4 1\r\n");
  EXPECT_EQ(MtlFileText(m), kOne + " " + kOne + " " + kOne + "\r\n");
  EXPECT_EQ(TrcFileText(m), "1 5 -2.25000000000000E+0000  5.00000000000000E-0001\r\n");
  EXPECT_EQ(KinFileText(m), "2 1 0 1  1.23500000000000E+0002 -2.50000000000000E-0003\r\n");
}

// A model without tractions or kinematic entries writes zero-byte files, not a lone line end.
TEST(ProjectFileText, EmptyListsAreEmptyFiles) {
  const TModel m = MakeGrid(1, 1);
  EXPECT_EQ(TrcFileText(m), "");
  EXPECT_EQ(KinFileText(m), "");
}

// Each test gets a fresh temporary folder, and base is "p" inside it. m starts as a 2-by-1 grid,
// which the readers then fill.
class ProjectFileReading : public ::testing::Test {
protected:
  TTempFolder folder;
  std::string base = (folder / "p");
  TModel m = MakeGrid(2, 1);
  void Write(const std::string& ext, const std::string& bytes) { WriteBytes(base + ext, bytes); }
};

// The same three (subdivision, length) pairs read the same from one line, from CR LF lines with a
// blank one, and from tabs with LF; 1e0 and 5E-1 are taken as numbers. The third column grid line
// lies at 1.0 + 2.5 = 3.5.
TEST_F(ProjectFileReading, DivPairsMayBeSpreadOverAnyLines) {
  for (const char* text :
       {"1 1.0 2 2.5 3 0.5", "1\r\n1.0\r\n2 2.5\r\n\r\n3\r\n0.5\r\n", "  1 1e0 2\t2.5\n3 5E-1"}) {
    Write(".div", text);
    ReadDivFile(m, base);
    EXPECT_EQ(m.XDivisions[0].SubDivision, 1) << text;
    EXPECT_EQ(m.XDivisions[1].SubDivision, 2) << text;
    EXPECT_EQ(m.XDivisions[1].Length, 2.5) << text;
    EXPECT_EQ(m.YDivisions[0].SubDivision, 3) << text;
    EXPECT_EQ(m.YDivisions[0].Length, 0.5) << text;
    EXPECT_EQ(m.XGridLines[2].Position, 3.5) << text;
  }
}

// Blank lines do not count as records; fields after the third on a line are skipped.
TEST_F(ProjectFileReading, CountedRecordsSkipBlankLinesAndExtraFields) {
  Write(".mtl", "\r\n  \r\n1 2 3 extra 9\r\n\r\n4 5 6\r\n\r\n\r\n");
  ReadMtlFile(m, base);
  ASSERT_EQ(m.MaterialCount, 2);
  EXPECT_EQ(m.Materials[0].UnitWeight, 3.0);
  EXPECT_EQ(m.Materials[1].Elastic, 4.0);
}

// Two non-blank lines still give a count of 2, and the record that meets the end of the file reads
// its fields as 0.
TEST_F(ProjectFileReading, ShortRecordsBorrowFromTheNextLineAndTheEndReadsZero) {
  Write(".mtl", "1 2\r\n3 4 5\r\n");
  ReadMtlFile(m, base);
  ASSERT_EQ(m.MaterialCount, 2);
  EXPECT_EQ(m.Materials[0].UnitWeight, 3.0);
  // The skip after record 1 took the rest of line 2: record 2 meets the end.
  EXPECT_EQ(m.Materials[1].Elastic, 0.0);
}

// Without carriage returns the whole file counts as one record, and its first three fields fill
// material 1.
TEST_F(ProjectFileReading, LineFeedOnlyFileIsOneRecord) {
  Write(".mtl", "1 2 3\n4 5 6\n");
  ReadMtlFile(m, base);
  ASSERT_EQ(m.MaterialCount, 1);
  EXPECT_EQ(m.Materials[0].Elastic, 1.0);
}

// Empty .trc and .kin files give empty lists rather than failing.
TEST_F(ProjectFileReading, ZeroByteBoundaryFilesAreEmptyLists) {
  Write(".trc", "");
  Write(".kin", "");
  ReadTrcFile(m, base);
  ReadKinFile(m, base);
  EXPECT_TRUE(m.Tractions.empty());
  EXPECT_TRUE(m.KinematicValues.empty());
}

// The entries are read in file order, and reading also fills each entry's node lists. From 1 to 5
// the master nodes are 1, 3, 5 and the sub-element nodes 1, 4, 7, 10, 13. From 6 to 2 the list
// runs backward: 6, 4, 2.
TEST_F(ProjectFileReading, KinematicEntriesAreReadAndResolved) {
  Write(".kin", "1 5 0 1 0.5 -1\r\n2 1 1 0 0 0\r\n6 2 1 1 0 0\r\n");
  ReadKinFile(m, base);
  ASSERT_EQ(m.Kinematics.size(), 3u);
  ASSERT_EQ(m.KinematicValues.size(), 3u);
  EXPECT_EQ(m.KinematicValues[0].iv, 1);
  EXPECT_EQ(m.KinematicValues[0].YDeformation, -1.0);
  EXPECT_THAT(m.Kinematics[0].MasterNodeList, ElementsAre(1, 3, 5));
  EXPECT_THAT(m.Kinematics[0].SubElementNodeList, ElementsAre(1, 4, 7, 10, 13));
  EXPECT_THAT(m.Kinematics[2].MasterNodeList, ElementsAre(6, 4, 2));
}

// The token "six" fails the read with an EInOutError that carries the fixed message and the full
// path of the .ubm.
TEST_F(ProjectFileReading, BadTokenFailsWithInvalidNumericInput) {
  Write(".ubm", "1 3 4 2 1\r\n3 5 six 4 1\r\n");
  try {
    ReadUbmFile(m, base);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "Invalid numeric input");
    EXPECT_EQ(e.Path(), base + ".ubm");
  }
}

// ShapedX of 1/3 and a PossionRate of 18 digits come back cut to 15 significant digits. The mesh
// is rebuilt from the read grid before the .trc and .kin reads.
TEST_F(ProjectFileReading, WrittenModelReadsBackToFifteenDigits) {
  TModel written = TwoByOneWithBoundaries();
  written.MasterNodes[3].ShapedX = 1.0 / 3.0;
  written.Materials[0].PossionRate = 0.123456789012345678;
  WritePojFile(written, base);
  WriteDivFile(written, base);
  WriteUnmFile(written, base);
  WriteUbmFile(written, base);
  WriteMtlFile(written, base);
  WriteTrcFile(written, base);
  WriteKinFile(written, base);
  TModel read;
  ReadMtlFile(read, base);
  ReadPojFile(read, base);
  ReadDivFile(read, base);
  ReadUnmFile(read, base);
  ReadUbmFile(read, base);
  RebuildMesh(read);
  ReadTrcFile(read, base);
  ReadKinFile(read, base);
  EXPECT_EQ(read.ncol, 2);
  EXPECT_EQ(read.nrow, 1);
  EXPECT_EQ(read.MasterNodes[3].ShapedX, 0.333333333333333);
  EXPECT_EQ(read.Materials[0].PossionRate, 0.123456789012346);
  EXPECT_EQ(read.KinematicValues[0].XDeformation, 123.5);
  EXPECT_EQ(read.TractionValues[0].Pressure, -2.25);
  // Writing what was read gives the same bytes.
  EXPECT_EQ(UnmFileText(read), ReadBytes(base + ".unm"));
  // Values already at 15 digits format the same, so writing the read model again gives the same
  // bytes.
  EXPECT_EQ(KinFileText(read), ReadBytes(base + ".kin"));
  EXPECT_EQ(DivFileText(read), ReadBytes(base + ".div"));
}

} // namespace
} // namespace orvane
