/*
 * Tests the readers of the analysis files: line and word counts, the result table, the node and
 * element files, and the memory limit on a result table. The result reader sizes its table from
 * the number of lines and the number of words on the first line. It then reads that many numbers
 * for each row, going on to the next line when a line runs short, so lines of the wrong length
 * shift numbers between rows. A comma decimal and a missing file raise EInOutError with fixed
 * messages, and a failed read leaves the caller's table as it was.
 */
#include "AnalysisFixtures.h"

#include "analysis/AnalysisInput.h"
#include "analysis/ResultReaders.h"
#include "model/InOutError.h"
#include "model/ProjectChecks.h"

#include <gtest/gtest.h>

#include <array>

namespace orvane::testing {
namespace {

class ResultReadersTest : public ::testing::Test {
protected:
  // Always the same file in the work folder, so each case overwrites the one before.
  std::string Put(const std::string& bytes) {
    const std::string path = work_.File("out/data.plr");
    WriteBytes(path, bytes);
    return path;
  }
  TWorkFolder work_;
};

// lines counts the lines before the first empty one; words counts the blank-separated words on the
// first line.
struct TCountCase {
  const char* name;
  std::string bytes;
  std::int32_t lines;
  std::int32_t words;
};

class CountTest : public ResultReadersTest, public ::testing::WithParamInterface<TCountCase> {};

TEST_P(CountTest, LinesUpToTheFirstEmptyOneAndBlankSeparatedWords) {
  const std::string path = Put(GetParam().bytes);
  EXPECT_EQ(CountLines(path), GetParam().lines);
  EXPECT_EQ(CountFirstLineWords(path), GetParam().words);
}

// Only CR LF ends a line. A bare LF joins the text on either side, so "1 2\n3 4\n" is one line of
// three words. A line of blanks still counts as a line, with no words, and a Ctrl-Z byte ends the
// file.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountTest,
    ::testing::Values(TCountCase{"Empty", "", 0, 0},
                      TCountCase{"TrailingLineEnd", "1 2\r\n3 4\r\n", 2, 2},
                      TCountCase{"NoFinalLineEnd", "1 2\r\n3 4", 2, 2},
                      TCountCase{"BlankLineEndsTheData", "1 2 3\r\n\r\n4 5\r\n6 7\r\n", 1, 3},
                      TCountCase{"FirstLineEmpty", "\r\n1 2\r\n", 0, 0},
                      TCountCase{"LineOfBlanksCounts", "  \r\n1 2\r\n", 2, 0},
                      TCountCase{"TabIsPartOfAWord", "1\t2\r\n3\t4\r\n", 2, 1},
                      TCountCase{"RunsOfBlanks", "   1    2   \r\n", 1, 2},
                      TCountCase{"LineFeedAloneEndsNoLine", "1 2\n3 4\n", 1, 3},
                      TCountCase{"CtrlZEndsTheFile",
                                 "1 2\r\n\x1a"
                                 "3 4\r\n",
                                 1, 2}),
    [](const auto& test) { return std::string(test.param.name); });

struct TTableCase {
  const char* name;
  std::string bytes;
  T2DFloats table;
};

class ResultTableTest : public ResultReadersTest,
                        public ::testing::WithParamInterface<TTableCase> {};

TEST_P(ResultTableTest, ReadsRowsByTheFirstLinesWidth) {
  // The table starts non-empty, so each case also shows that the reader replaces it rather than
  // appending to it.
  T2DFloats table = {{99.0}};
  ReadResultFile(Put(GetParam().bytes), table);
  EXPECT_EQ(table, GetParam().table);
}

// Each row reads as many numbers as the first line holds, taking them from the next line if need
// be, then drops the rest of the line it stopped on. Numbers past the end of the file read as 0,
// and a tab does not split a word.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultTableTest,
    ::testing::Values(
        TTableCase{"TwoColumns", "1.5 -2\r\n3E2 4.25e-1\r\n", {{1.5, -2.0}, {300.0, 0.425}}},
        // The later rows take their third number from the next line; the
        // last row runs into the end of the file and reads 0.
        TTableCase{
            "RowsReadAcrossLineEnds", "1 2 3\r\n4 5\r\n6 7\r\n", {{1, 2, 3}, {4, 5, 6}, {0, 0, 0}}},
        TTableCase{"ExtraNumbersAreSkipped", "1 2\r\n3 4 5\r\n6 7\r\n", {{1, 2}, {3, 4}, {6, 7}}},
        TTableCase{"BlankLineEndsTheData", "1 2\r\n\r\n3 4\r\n", {{1, 2}}},
        TTableCase{"FirstLineEmpty", "\r\n1 2\r\n", {}},
        TTableCase{"TabSeparatedIsOneColumn", "1\t2\r\n3\t4\r\n", {{1}, {3}}},
        TTableCase{"StubSolverForm", "0.25 -7.50\r\n10.00 0.00\r\n", {{0.25, -7.5}, {10.0, 0.0}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ResultReadersTest, CommaAsDecimalSeparatorIsInvalidNumericInput) {
  T2DFloats table = {{1.0, 2.0}};
  try {
    // The first row reads, then "3,5" fails part way through the table.
    ReadResultFile(Put("1.5 2.5\r\n3,5 4.5\r\n"), table);
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Invalid numeric input");
  }
  // A table half read is no result: the old one stays.
  EXPECT_EQ(table, (T2DFloats{{1.0, 2.0}}));
}

TEST_F(ResultReadersTest, MissingFileIsFileNotFound) {
  TResultData data;
  // The unary plus turns each capture-free lambda into a plain function pointer, so all three
  // share one type in the list.
  for (const auto& read :
       {+[](const std::string&p, TResultData&d) { ReadNodeFile(p, d); },
        +[](const std::string&p, TResultData&d) { ReadElementFile(p, d); },
        +[](const std::string&p, TResultData&d) { ReadResultFile(p, d.ResultValues); }}) {
    try {
      // The path is never written, so each reader meets a missing file.
      read(work_.File("out/none.plr"), data);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
      EXPECT_STREQ(error.what(), "File not found");
    }
  }
}

TEST_F(ResultReadersTest, NodeAndElementFilesReadBackAsWritten) {
  // The model is changed before its files are written. A shaped x of -0.0025 is not a grid value,
  // so the round trip also exercises the number text.
  TModel m = MakeGrid(3, 1);
  m.GridBlocks[1].Material = 0;
  m.MasterNodes[0].ShapedX = -0.0025;
  RebuildMesh(m);
  AddKinematic(m, 1, 2, 0, 1);
  const TAnalysisPaths paths = work_.Paths();
  WriteElementFile(m, paths.ElementFile);
  WriteNodeFile(m, paths.NodeFile);
  TNodeFixityArray fixity;
  // The fixity codes the node file is expected to carry for each sub-node.
  BuildNodeFixity(m, fixity);

  TResultData data;
  ReadNodeFile(paths.NodeFile, data);
  ReadElementFile(paths.ElementFile, data);
  ASSERT_EQ(data.ResultNodes.size(), m.SubUsedNodes.size());
  for (std::size_t k = 0; k < m.SubUsedNodes.size(); ++k) {
    // Node file rows follow SubUsedNodes, whose entries count from 1 into SubNodes.
    const std::size_t n = static_cast<std::size_t>(m.SubUsedNodes[k]) - 1;
    // Fifteen significant digits: within a few parts in 1E15.
    EXPECT_NEAR(data.ResultNodes[k].X, m.SubNodes[n].ShapedX, 1e-15 * 3) << "node " << k + 1;
    EXPECT_NEAR(data.ResultNodes[k].Y, m.SubNodes[n].ShapedY, 1e-15) << "node " << k + 1;
    EXPECT_EQ(data.ResultNodes[k].iu, fixity[n].iu);
    EXPECT_EQ(data.ResultNodes[k].iv, fixity[n].iv);
  }
  ASSERT_EQ(data.ResultElements.size(), m.ExistingSubElements.size());
  // All seven numbers of the last element are compared as one array, so a mismatch shows every
  // field at once.
  const TResultElement& last = data.ResultElements.back();
  EXPECT_EQ((std::array{last.Corner1, last.Corner2, last.Corner3, last.Mid12, last.Mid23,
                        last.Mid31, last.Material}),
            (std::array{10, 18, 12, 14, 15, 11, 1}));
  EXPECT_EQ(data.ResultNodes[0].iu, 0); // the left edge's codes
}

TEST_F(ResultReadersTest, ElementRecordsTakeMissingNumbersFromTheNextLine) {
  TResultData data;
  const std::string path = work_.File("in/data.iel");
  // The first record takes its sixth and seventh numbers from the second line and drops the rest
  // of it, so the second record starts on the third line.
  WriteBytes(path, "1 2 3 4 5\r\n6 7 8 9\r\n$A 0x0B 12 13 14 15 16 17\r\n");
  ReadElementFile(path, data);
  ASSERT_EQ(data.ResultElements.size(), 3u);
  const TResultElement& first = data.ResultElements[0];
  EXPECT_EQ((std::array{first.Corner1, first.Corner2, first.Corner3, first.Mid12, first.Mid23,
                        first.Mid31, first.Material}),
            (std::array{1, 2, 3, 4, 5, 6, 7}));
  // The rest of the second line went with the first record.
  const TResultElement& second = data.ResultElements[1];
  // Only the first field and the material of the second record are checked.
  EXPECT_EQ((std::array{second.Corner1, second.Material}), (std::array{10, 16}));
  EXPECT_EQ(data.ResultElements[2].Corner1, 0); // past the end of the file
}

} // namespace
} // namespace orvane::testing

namespace orvane {
namespace {

// The limit is applied to the table size worked out from the counts, before the table is built:
// 2000 rows by 2000 columns is refused under a limit of 1 << 20, though the file is about 10 kB.
TEST(ReadResultFileLimit, AHugeTableFromASmallFileIsRefusedBeforeAllocation) {
  orvane::testing::TTempFolder folder;
  const std::string path = (folder / "data.plr");
  // 2000 lines and 2000 words on the first: 4 million values from 10 kB.
  std::string text;
  for (int k = 0; k < 2000; ++k)
    text += "1 ";
  text += "\r\n";
  // The loop adds 1999 more lines of one number each, 2000 lines in all, and rows are read across
  // them.
  for (int k = 1; k < 2000; ++k)
    text += "1\r\n";
  orvane::testing::WriteBytes(path, text);
  SetMeshMemoryLimit(1 << 20);
  T2DFloats table{{7.0}};
  EXPECT_THROW(ReadResultFile(path, table), EProjectError);
  // The refused read leaves the caller's table untouched.
  EXPECT_EQ(table, (T2DFloats{{7.0}}));
  // A limit of 0 lifts the check, as the full read that follows shows, and leaves the limit off
  // for any later test.
  SetMeshMemoryLimit(0);
  ReadResultFile(path, table);
  EXPECT_EQ(table.size(), 2000u);
  EXPECT_EQ(table[0].size(), 2000u);
}

} // namespace
} // namespace orvane
