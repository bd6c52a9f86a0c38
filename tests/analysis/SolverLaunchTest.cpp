/*
 * Checks which solver program a folder offers and how solver output becomes the message-line
 * caption. SolverProgramIn returns "orvanesolve" only when that name is a runnable file in the
 * folder, and otherwise "stubsolver", even if no stubsolver file exists. SolverMessageFor maps one
 * output line to a caption or to nothing. SolverFailureMessage takes the last non-blank line of
 * the output, or falls back to the exit status when there is none.
 */
#include "common/ModelFixtures.h"

#include "analysis/SolverChoice.h"
#include "analysis/SolverProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

class SolverChoiceTest : public ::testing::Test {
protected:
  // The folder is passed with a trailing slash, which lets the test below append "missing/".
  std::string Folder() const { return folder_.Path().string() + "/"; }
  // Writes a small shell script, then sets exactly the permissions given.
  void Put(const std::string& name, fs::perms perms) {
    WriteBytes(folder_.Path() / name, "#!/bin/sh\n");
    fs::permissions(folder_.Path() / name, perms);
  }
  TTempFolder folder_;
};

TEST_F(SolverChoiceTest, RealSolverWhenItCanBeRunElseTheStandIn) {
  EXPECT_EQ(SolverProgramIn(Folder()), "stubsolver");
  Put("stubsolver", fs::perms::owner_all);
  EXPECT_EQ(SolverProgramIn(Folder()), "stubsolver");
  Put("orvanesolve", fs::perms::owner_all);
  EXPECT_EQ(SolverProgramIn(Folder()), "orvanesolve");
}

TEST_F(SolverChoiceTest, AFileThatCannotRunOrAFolderIsPassedOver) {
  // Read and write only: no execute bit for anyone.
  Put("orvanesolve", fs::perms::owner_read | fs::perms::owner_write);
  // Root may run anything with some execute bit, never a file with none.
  EXPECT_EQ(SolverProgramIn(Folder()), "stubsolver");
  fs::remove(folder_.Path() / "orvanesolve");
  fs::create_directory(folder_.Path() / "orvanesolve");
  EXPECT_EQ(SolverProgramIn(Folder()), "stubsolver");
  // A folder that does not exist also falls back to "stubsolver".
  EXPECT_EQ(SolverProgramIn(Folder() + "missing/"), "stubsolver");
}

struct TProgressCase {
  const char* line;
  std::optional<std::string> message;
};

TEST(SolverProgressTest, LinesBecomeMessageLineCaptions) {
  // The "progress: " and "error: " prefixes are stripped, timing lines capitalise "Solved", and a
  // prefix with no text, no space after it, leading blanks or an unknown prefix yields nothing.
  const TProgressCase cases[] = {
      {"progress: reading\n", "Message: reading"},
      {"progress: assembling 40%\r\n", "Message: assembling 40%"},
      {"progress: factorizing", "Message: factorizing"},
      {"solved in 3 s\n", "Message: Solved in 3 s"},
      {"done: 174 nodes, 70 elements, direct, solved in 0.07 s\r\n", "Message: Solved in 0.07 s"},
      {"done: 174 nodes", std::nullopt},
      {"error: the structure is not held: it can move as a rigid body\n",
       "Message: the structure is not held: it can move as a rigid body"},
      {"error: ", std::nullopt},
      {"progress: \n", std::nullopt},
      {"progress:reading", std::nullopt},
      {"  progress: reading", std::nullopt},
      {"orvanesolve: the structure is not held\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const TProgressCase& c : cases)
    EXPECT_EQ(SolverMessageFor(c.line), c.message) << c.line;
}

TEST(SolverProgressTest, AFailureShowsTheSolversLastWordOrItsStatus) {
  // The last non-blank line wins, and an "error: " prefix is stripped from it; output with only
  // blank lines reports the exit status.
  EXPECT_EQ(SolverFailureMessage("orvanesolve: reading\norvanesolve: node 7 has code 2\n", 1),
            "Message: orvanesolve: node 7 has code 2");
  EXPECT_EQ(SolverFailureMessage("the structure is not held\r\n  \r\n\n", 1),
            "Message: the structure is not held");
  EXPECT_EQ(SolverFailureMessage("one line without an end", 1), "Message: one line without an end");
  EXPECT_EQ(SolverFailureMessage("progress: reading\nerror: material 2 has Elastic <= 0\n", 1),
            "Message: material 2 has Elastic <= 0");
  EXPECT_EQ(SolverFailureMessage("", 3), "Message: The solver failed with exit status 3");
  EXPECT_EQ(SolverFailureMessage(" \n\t\n", 139),
            "Message: The solver failed with exit status 139");
}

} // namespace
} // namespace orvane::testing
