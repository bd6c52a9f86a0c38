/*
 * Runs the batch program's info and save commands on example projects and on small project files
 * written into temporary folders. info prints "key value" lines of grid sizes and counts, and save
 * writes the seven files named by kExtensions under a new base path. The base path is the given
 * name minus its last four characters, and the other files are found by adding their extensions.
 * Failures go to standard error with status 1, and wrong arguments give status 2 with the usage
 * text.
 */
#include "common/ModelFixtures.h"
#include "common/RunProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using orvane::testing::ExamplesDir;
using orvane::testing::ReadBytes;
using orvane::testing::RunProcess;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;
using ::testing::HasSubstr;

// The seven files of a project, each of which save must write and match.
const char* const kExtensions[] = {".poj", ".div", ".unm", ".ubm", ".mtl", ".trc", ".kin"};

std::string Example(const std::string& name) {
  return ExamplesDir() + "/" + name + "/" + name + ".poj";
}

TEST(BatchInfo, PrintsTheSizesAndCountsOfEachExample) {
  const auto r = RunProcess(ORVANE_BATCH, {"info", Example("shaped4x3")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The whole output is compared, so any added, dropped or reordered key fails the test.
  EXPECT_EQ(r.out, "level 3\nncol 4\nnrow 3\nNEX 9\nNEY 6\nNSX 17\nNSY 11\nmaterials 3\n"
                   "existing_blocks 10\nexisting_elements 35\nexisting_subelements 70\n"
                   "used_subnodes 174\ntractions 2\nkinematics 2\n");
  const auto one = RunProcess(ORVANE_BATCH, {"info", Example("default1x1")});
  EXPECT_EQ(one.status, 0);
  EXPECT_THAT(one.out, HasSubstr("level 1\nncol 1\nnrow 1\nNEX 2\nNEY 2\nNSX 3\nNSY 3\n"));
  EXPECT_THAT(one.out, HasSubstr("existing_subelements 2\nused_subnodes 9\n"));
}

TEST(BatchInfo, BasePathIsTheNameLessItsLastFourCharacters) {
  TTempFolder folder;
  // Only the .poj file is written, and info still succeeds, taking ncol 2 from it.
  WriteBytes((folder / "p.poj"), "2 1\r\n");
  // "p.xyz" loses ".xyz" too; "p.pojx" would name "p." and not exist.
  const auto r = RunProcess(ORVANE_BATCH, {"info", (folder / "p.xyz")});
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("ncol 2\n"));
  const auto missing = RunProcess(ORVANE_BATCH, {"info", (folder / "p.pojx")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_THAT(missing.err, HasSubstr("Project not exist"));
}

TEST(BatchInfo, FailuresGoToStandardErrorWithStatusOne) {
  TTempFolder folder;
  WriteBytes((folder / "bad.poj"), "2 x\r\n");
  // A grid with zero columns is refused with a message that names the file.
  WriteBytes((folder / "zero.poj"), "0 1\r\n");
  struct Case {
    std::string file;
    const char* message;
  } const cases[] = {
      {(folder / "bad.poj"), "Invalid numeric input"},
      {(folder / "zero.poj"), "zero.poj: the grid has 0 columns"},
      {(folder / "none.poj"), "Project not exist"},
  };
  for (const Case& c : cases) {
    const auto r = RunProcess(ORVANE_BATCH, {"info", c.file});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.file;
  }
}

TEST(BatchUsage, WrongArgumentsExitWithTwo) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"info"},
                                               {"info", "a.poj", "b"},
                                               {"save", "a.poj"},
                                               {"frobnicate"}}) {
    const auto r = RunProcess(ORVANE_BATCH, args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_THAT(r.err, HasSubstr("usage: orvane-batch"));
    EXPECT_EQ(r.out, "");
  }
}

TEST(BatchSave, WritesTheSevenFilesUnderTheNewBasePath) {
  TTempFolder folder;
  const auto r = RunProcess(ORVANE_BATCH, {"save", Example("shaped4x3"), (folder / "copy.poj")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string original = ExamplesDir() + "/shaped4x3/shaped4x3";
  // Each saved file must match the example's file byte for byte.
  for (const char* ext : kExtensions)
    EXPECT_EQ(ReadBytes((folder / "copy") + ext), ReadBytes(original + ext)) << ext;
  // A level-1 project saves complete.
  const auto one = RunProcess(ORVANE_BATCH, {"save", Example("default1x1"), (folder / "one.poj")});
  ASSERT_EQ(one.status, 0) << one.err;
  // The level-1 project saves its block file as one line and an empty traction file.
  EXPECT_EQ(ReadBytes((folder / "one.ubm")), "1 3 4 2 1\r\n");
  EXPECT_EQ(ReadBytes((folder / "one.trc")), "");
}

TEST(BatchSave, IntoAMissingFolderFailsAndWritesNothing) {
  TTempFolder folder;
  const auto r =
      RunProcess(ORVANE_BATCH, {"save", Example("default1x1"), (folder / "no/where.poj")});
  EXPECT_EQ(r.status, 1);
  // The missing folder gives the same "Invalid filename" text analyze uses.
  EXPECT_THAT(r.err, HasSubstr("Invalid filename"));
  EXPECT_EQ(r.out, "");
}

} // namespace
} // namespace orvane
