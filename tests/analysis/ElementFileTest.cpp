#include "AnalysisFixtures.h"

#include "analysis/AnalysisInput.h"
#include "model/InOutError.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

class ElementFileTest : public ::testing::Test {
protected:
  std::string Write(const TModel& m) {
    const std::string path = work_.Paths().ElementFile;
    WriteElementFile(m, path);
    return ReadBytes(path);
  }
  TWorkFolder work_;
};

TEST_F(ElementFileTest, DefaultOneByOneModelGivesItsTwoTriangles) {
  // Sub-element 1 has the nodes 1, 4, 7, 8, 9, 5 and sub-element 2 the nodes
  // 1, 5, 9, 6, 3, 2: corners first, then mid-sides.
  EXPECT_EQ(Write(MakeGrid(1, 1)), "    1     7     9     4     8     5     1\r\n"
                                   "    1     9     3     5     6     2     1\r\n");
}

TEST_F(ElementFileTest, FieldsWidenPastFiveDigits) {
  // 321 x 321 sub-element-level nodes: the last element's nodes need six
  // digits, and each field then takes its full width with one blank between.
  const std::string text = Write(MakeGrid(1, 1, 160));
  EXPECT_EQ(text.substr(0, 43), "    1   643   645   322   644   323     1\r\n");
  const std::string last = "102397 103041 102399 102719 102720 102398     1\r\n";
  const std::string secondLast = "102397 103039 103041 102718 103040 102719     1\r\n";
  ASSERT_GE(text.size(), last.size() + secondLast.size());
  EXPECT_EQ(text.substr(text.size() - last.size() - secondLast.size()), secondLast + last);
}

TEST_F(ElementFileTest, DiscardedBlocksLeaveCompactNumbersAndTheirMaterials) {
  // 3 x 1 blocks with materials 2, 0, 1: the middle block is discarded, so
  // the third block's nodes follow those of the first without a gap.
  TModel m = MakeGrid(3, 1);
  m.Materials.push_back({2.0, 0.3, 1.0});
  m.MaterialCount = 2;
  m.GridBlocks[0].Material = 2;
  m.GridBlocks[1].Material = 0;
  RebuildMesh(m);
  EXPECT_EQ(Write(m), "    1     7     9     4     8     5     2\r\n"
                      "    1     9     3     5     6     2     2\r\n"
                      "   10    16    18    13    17    14     1\r\n"
                      "   10    18    12    14    15    11     1\r\n");
}

TEST_F(ElementFileTest, NoExistingBlockTruncatesToAnEmptyFile) {
  TModel m = MakeGrid(2, 1);
  m.GridBlocks[0].Material = 0;
  m.GridBlocks[1].Material = 7; // beyond MaterialCount
  RebuildMesh(m);
  WriteBytes(work_.Paths().ElementFile, "an older, longer element file\r\n");
  EXPECT_EQ(Write(m), "");
}

TEST_F(ElementFileTest, MissingFolderIsAnInvalidFilename) {
  try {
    WriteElementFile(MakeGrid(1, 1), work_.File("no-such-folder/data.iel"));
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Invalid filename");
  }
}

} // namespace
} // namespace orvane::testing
