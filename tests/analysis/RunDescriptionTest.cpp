/*
 * Checks the run description that names the solver's sizes and files, and the order in which
 * WriteAnalysisInput writes its files. Its first line holds six numbers, the last of them the
 * material count, and the next five lines give the five paths. The element, node, material and
 * traction files are all written before the description. So a missing Analyze folder fails only at
 * that last step, with the other files already complete. Each test gets a fresh TWorkFolder and
 * its paths.
 */
#include "AnalysisFixtures.h"

#include "analysis/AnalysisInput.h"
#include "analysis/RunDescription.h"
#include "model/InOutError.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

class RunDescriptionTest : public ::testing::Test {
protected:
  TWorkFolder work_;
};

TEST_F(RunDescriptionTest, SizesThenThePathsNodeFileFirst) {
  TModel m = MakeGrid(2, 1);
  m.Materials.resize(3);
  m.MaterialCount = 3;
  const std::string path = work_.File("Analyze/in.txt");
  // 500 bytes are written first, so the exact comparison shows the file is truncated rather than
  // overwritten in place.
  WriteBytes(path, std::string(500, 'x'));
  WriteRunDescription(m, path, "N", "E", "M", "T", "/r/out/data.plr");
  // The last number on the first line is 3, the material count set above; the paths follow in
  // argument order.
  EXPECT_EQ(ReadBytes(path), "15 4 2 6 0 3\r\nN\r\nE\r\nM\r\nT\r\n/r/out/data.plr\r\n");
}

TEST_F(RunDescriptionTest, AnalysisInputOfAnEmptyStructure) {
  TModel m = MakeGrid(1, 1);
  // With the only block given material 0 there are no elements, so the element and node files come
  // out empty and the first two numbers are 0.
  m.GridBlocks[0].Material = 0;
  RebuildMesh(m);
  const TAnalysisPaths paths = work_.Paths();
  WriteAnalysisInput(m, paths);
  EXPECT_EQ(ReadBytes(paths.ElementFile), "");
  EXPECT_EQ(ReadBytes(paths.NodeFile), "");
  const std::string root = work_.Path().string();
  EXPECT_EQ(ReadBytes(paths.RunDescription),
            "0 0 2 6 0 1\r\n" + root + "/in/data.nnd\r\n" + root + "/in/data.iel\r\n" + root +
                "/in/data.mt0\r\n" + root + "/in/data.tr0\r\n" + root + "/out/data.plr\r\n");
}

TEST_F(RunDescriptionTest, MaterialAndTractionFilesAreWrittenBeforeIt) {
  const TAnalysisPaths paths = work_.Paths();
  // Existing content in the material file must be replaced, not kept.
  WriteBytes(paths.MaterialFile, "from elsewhere");
  WriteAnalysisInput(MakeGrid(1, 1), paths);
  EXPECT_EQ(ReadBytes(paths.MaterialFile),
            " 1.00000000000000E+0000  1.00000000000000E+0000  1.00000000000000E+0000\r\n");
  EXPECT_EQ(ReadBytes(paths.TractionFile), "0 0\r\n");
}

TEST_F(RunDescriptionTest, MissingAnalyzeFolderFailsAfterTheInputFiles) {
  // Without the Analyze folder, only the run description's path is unusable.
  std::filesystem::remove(work_.Path() / "Analyze");
  const TAnalysisPaths paths = work_.Paths();
  try {
    WriteAnalysisInput(MakeGrid(1, 1), paths);
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    // The error carries both the message and the path that failed.
    EXPECT_STREQ(error.what(), "Invalid filename");
    EXPECT_EQ(error.Path(), paths.RunDescription);
  }
  // 2 element lines of 43 bytes and 9 node lines of 49 bytes: both files were written in full
  // before the failure.
  EXPECT_EQ(ReadBytes(paths.ElementFile).size(), 2u * 43u);
  EXPECT_EQ(ReadBytes(paths.NodeFile).size(), 9u * 49u);
}

TEST(AnalysisPathsTest, PlainConcatenationUnderTheStartupDirectory) {
  // The base is joined as given, with no normalising, so a trailing slash yields "//".
  const TAnalysisPaths p = AnalysisPathsUnder("/w/");
  EXPECT_EQ(p.ElementFile, "/w//in/data.iel");
  EXPECT_EQ(p.NodeFile, "/w//in/data.nnd");
  EXPECT_EQ(p.MaterialFile, "/w//in/data.mt0");
  EXPECT_EQ(p.TractionFile, "/w//in/data.tr0");
  EXPECT_EQ(p.RunDescription, "/w//Analyze/in.txt");
  EXPECT_EQ(p.ResultFile, "/w//out/data.plr");
  EXPECT_EQ(p.SolverFolder, "/w//Analyze/");
}

} // namespace
} // namespace orvane::testing
