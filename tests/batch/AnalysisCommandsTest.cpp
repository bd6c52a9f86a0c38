/*
 * Runs the batch program named by ORVANE_BATCH as a child process against example projects and a
 * temporary work folder, and checks its "analyze" and "results" commands. Analyze writes the
 * solver's input under in/ and Analyze/, and with --solve it runs a shell script placed in Analyze
 * as the solver and returns that script's status. Results reads in/ and out/data.plr and prints
 * sizes and column ranges. Each test gets a fresh temporary folder with in, out and Analyze made
 * by the fixture constructor, and ResultsCommandTest also runs analyze in SetUp so the mesh files
 * exist before results reads them.
 */
#include "common/ModelFixtures.h"
#include "common/RunProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace orvane {
namespace {

using orvane::testing::ExamplesDir;
using orvane::testing::ReadBytes;
using orvane::testing::RunProcess;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace fs = std::filesystem;

// Every example project lies as NAME/NAME.poj under ExamplesDir.
std::string Example(const std::string& name) {
  return ExamplesDir() + "/" + name + "/" + name + ".poj";
}

// Counts newline characters, so a final line without one is not counted; the files checked here
// end every line with "\r\n".
long Lines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

// A start-up directory with the folders in, out and Analyze.
class AnalysisCommandsTest : public ::testing::Test {
protected:
  // Tests that need one of these folders missing remove it after construction.
  AnalysisCommandsTest() {
    for (const char* sub : {"in", "out", "Analyze"})
      fs::create_directory(work_.Path() / sub);
  }
  std::string Work() const { return work_.Path().string(); }
  std::string File(const std::string& name) const { return work_ / name; }

  // A stand-in solver: a shell script run as the program itself.
  void PutSolver(const std::string& script) {
    // Analyze/stubsolver is the name the program runs when Analyze/orvanesolve cannot be run (see
    // SolveStartsTheRealSolverWhenItCanRun).
    const std::string path = File("Analyze/stubsolver");
    WriteBytes(path, "#!/bin/sh\n" + script);
    // owner_all sets the owner's execute bit, without which the program could not start the
    // script.
    fs::permissions(path, fs::perms::owner_all);
  }

  TTempFolder work_;
};

TEST_F(AnalysisCommandsTest, AnalyzeWritesWhatAnalysisModeWrites) {
  // The arguments are the command, the project file and the work folder.
  const auto r = RunProcess(ORVANE_BATCH, {"analyze", Example("default1x1"), Work()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // Two element lines in fixed-width columns, each ending in "\r\n".
  EXPECT_EQ(ReadBytes(File("in/data.iel")), "    1     7     9     4     8     5     1\r\n"
                                            "    1     9     3     5     6     2     1\r\n");
  const std::string nodes = ReadBytes(File("in/data.nnd"));
  EXPECT_EQ(Lines(nodes), 9);
  // Each node line holds x and y in a fixed 15-digit exponent form, then two codes, here 1 1.
  EXPECT_THAT(nodes, StartsWith("0.00000000000000E+000 0.00000000000000E+000 1 1\r\n"
                                "0.00000000000000E+000 5.00000000000000E-001 1 1\r\n"));
  // A line of numbers that starts with the node and element counts (9 and 2), then five whole
  // paths under the work folder, the last being the result file out/data.plr.
  EXPECT_EQ(ReadBytes(File("Analyze/in.txt")),
            "9 2 2 6 0 1\r\n" + Work() + "/in/data.nnd\r\n" + Work() + "/in/data.iel\r\n" + Work() +
                "/in/data.mt0\r\n" + Work() + "/in/data.tr0\r\n" + Work() + "/out/data.plr\r\n");
  // The default material, and no loads: the solver's two further files.
  EXPECT_EQ(ReadBytes(File("in/data.mt0")),
            " 1.00000000000000E+0000  3.00000000000000E-0001  1.00000000000000E+0000\r\n");
  // No loads are written as "0 0".
  EXPECT_EQ(ReadBytes(File("in/data.tr0")), "0 0\r\n");
}

// Only the existing subelements and used subnodes are sent: 70 elements and 174 nodes, the counts
// info prints for this project.
TEST_F(AnalysisCommandsTest, AnalyzeSendsOnlyTheExistingPartWithItsCodes) {
  const auto r = RunProcess(ORVANE_BATCH, {"analyze", Example("shaped4x3"), Work()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(ReadBytes(File("in/data.iel"))), 70);
  const std::string nodes = ReadBytes(File("in/data.nnd"));
  EXPECT_EQ(Lines(nodes), 174);
  // The kinematic entries give codes other than 1 1 to some nodes.
  EXPECT_THAT(nodes, HasSubstr(" 0 0\r\n"));
  // The line again starts with the node and element counts, 174 and 70.
  EXPECT_THAT(ReadBytes(File("Analyze/in.txt")), StartsWith("174 70 2 6 0 3\r\n"));
}

struct TFailureCase {
  const char* name;
  const char* removed; // folder taken away before the run
  const char* project;
  const char* message;
};

class AnalyzeFailureTest : public AnalysisCommandsTest,
                           public ::testing::WithParamInterface<TFailureCase> {};

// When a folder is named, it is removed before the run, and the program must not create it again
// while failing.
TEST_P(AnalyzeFailureTest, ReportsOnStandardErrorWithStatusOne) {
  if (*GetParam().removed != '\0')
    fs::remove_all(work_.Path() / GetParam().removed);
  const auto r = RunProcess(ORVANE_BATCH, {"analyze", Example(GetParam().project), Work()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr(GetParam().message));
  if (*GetParam().removed != '\0') {
    EXPECT_FALSE(fs::exists(work_.Path() / GetParam().removed)) << "a folder was created";
  }
}

// A missing in folder fails on the first element file, a missing Analyze folder fails on in.txt,
// and a missing project fails before anything is written.
INSTANTIATE_TEST_SUITE_P(Cases, AnalyzeFailureTest,
                         ::testing::Values(TFailureCase{"NoInFolder", "in", "default1x1",
                                                        "/in/data.iel: Invalid filename"},
                                           TFailureCase{"NoAnalyzeFolder", "Analyze", "default1x1",
                                                        "/Analyze/in.txt: Invalid filename"},
                                           TFailureCase{"NoProject", "", "nonexistent",
                                                        "Project not exist"}),
                         [](const auto& test) { return std::string(test.param.name); });

// fs::remove succeeds on the empty Analyze folder. The in/ files are written before in.txt fails,
// and they remain.
TEST_F(AnalysisCommandsTest, InputFilesStayWhenTheRunDescriptionFails) {
  fs::remove(work_.Path() / "Analyze");
  RunProcess(ORVANE_BATCH, {"analyze", Example("default1x1"), Work()});
  EXPECT_EQ(Lines(ReadBytes(File("in/data.iel"))), 2);
  EXPECT_EQ(Lines(ReadBytes(File("in/data.nnd"))), 9);
}

// The cases are a missing work folder, a misspelled option, an argument after --solve, and results
// with no folder or with two.
TEST_F(AnalysisCommandsTest, UsageErrorsGiveStatusTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"analyze", Example("default1x1")},
        {"analyze", Example("default1x1"), Work(), "--solv"},
        {"analyze", Example("default1x1"), Work(), "--solve", "x"},
        {"results"},
        {"results", Work(), Work()}}) {
    const auto r = RunProcess(ORVANE_BATCH, args);
    // The argument count is printed to tell the failing case apart.
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr("usage"));
  }
}

TEST_F(AnalysisCommandsTest, SolveRunsTheSolverInItsFolderAndTakesItsStatus) {
  // The solver finds in.txt in its working folder and leaves a trace there.
  PutSolver("test -f in.txt || exit 9\npwd > ran-in\nexit 3\n");
  const auto r = RunProcess(ORVANE_BATCH, {"analyze", Example("default1x1"), Work(), "--solve"});
  EXPECT_EQ(r.status, 3) << r.err;
  // Compared with the canonical Analyze path, plus the newline pwd writes.
  EXPECT_EQ(ReadBytes(File("Analyze/ran-in")),
            fs::canonical(work_.Path() / "Analyze").string() + "\n");
}

// A solver in WORKDIR/Analyze finds every file that in.txt names, also when
// WORKDIR was given relative to the caller's folder.
TEST_F(AnalysisCommandsTest, ARelativeWorkFolderIsNamedWholeInTheRunDescription) {
  PutSolver(
      "for f in $(tail -n +2 in.txt | tr -d '\\r' | head -n 2); do test -f \"$f\" || exit 7; done\n"
      "out=$(tail -n 1 in.txt | tr -d '\\r'); : > \"$out\" || exit 8\n");
  // The work folder is named relative to its parent, and the program runs with that parent as its
  // working folder.
  const auto rel = fs::relative(work_.Path(), work_.Path().parent_path()).string();
  const auto s = RunProcess(ORVANE_BATCH, {"analyze", Example("default1x1"), rel, "--solve"},
                            work_.Path().parent_path().string());
  EXPECT_EQ(s.status, 0) << s.err;
  // The result file appears at the whole path, so the path resolved from inside Analyze.
  EXPECT_TRUE(fs::exists(File("out/data.plr")));
  EXPECT_THAT(ReadBytes(File("Analyze/in.txt")), HasSubstr("\r\n" + Work() + "/in/data.nnd\r\n"));
}

// With read and write bits only, orvanesolve cannot be run, so stubsolver runs instead.
TEST_F(AnalysisCommandsTest, SolveStartsTheRealSolverWhenItCanRun) {
  PutSolver("echo stub > ran\n");
  const std::string real = File("Analyze/orvanesolve");
  WriteBytes(real, "#!/bin/sh\necho real > ran\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  auto r = RunProcess(ORVANE_BATCH, {"analyze", Example("default1x1"), Work(), "--solve"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(File("Analyze/ran")), "stub\n");
  // Once orvanesolve is executable it is chosen over stubsolver.
  fs::permissions(real, fs::perms::owner_all);
  r = RunProcess(ORVANE_BATCH, {"analyze", Example("default1x1"), Work(), "--solve"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(File("Analyze/ran")), "real\n");
}

TEST_F(AnalysisCommandsTest, SolveWithoutASolverSaysSo) {
  const auto r = RunProcess(ORVANE_BATCH, {"analyze", Example("default1x1"), Work(), "--solve"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("cannot start " + Work() + "/Analyze/stubsolver"));
  // The input was written before the solver was looked for.
  EXPECT_EQ(Lines(ReadBytes(File("Analyze/in.txt"))), 6);
}

// "." as work folder, with the work folder itself as the working directory.
TEST_F(AnalysisCommandsTest, SolveWithRelativeWorkFolder) {
  PutSolver("pwd > ran-in\n");
  const auto r =
      RunProcess(ORVANE_BATCH, {"analyze", Example("default1x1"), ".", "--solve"}, Work());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(File("Analyze/ran-in")));
  // Named whole: the solver reads these paths from its own folder.
  EXPECT_THAT(ReadBytes(File("Analyze/in.txt")), HasSubstr("\r\n" + Work() + "/in/data.nnd\r\n"));
}

#ifdef ORVANE_STUBSOLVER
TEST_F(AnalysisCommandsTest, SolveWithTheStubSolverGivesOneResultLinePerNode) {
  // The solver program that ORVANE_STUBSOLVER names is copied into Analyze, and it writes one
  // result line per node.
  fs::copy_file(ORVANE_STUBSOLVER, File("Analyze/stubsolver"));
  const auto r = RunProcess(ORVANE_BATCH, {"analyze", Example("shaped4x3"), Work(), "--solve"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(ReadBytes(File("out/data.plr"))), 174);

  const auto summary = RunProcess(ORVANE_BATCH, {"results", Work()});
  ASSERT_EQ(summary.status, 0) << summary.err;
  EXPECT_THAT(summary.out, StartsWith("nodes 174\nelements 70\nrows 174\ncolumns 2\nmin_1 "));
  std::istringstream lines(summary.out);
  std::string name;
  double value = 0;
  std::vector<double> bounds;
  // rfind with position 0 is a prefix test, and it collects min_1, max_1, min_2 and max_2 from the
  // two-column result.
  while (lines >> name >> value)
    if (name.rfind("m", 0) == 0)
      bounds.push_back(value);
  ASSERT_EQ(bounds.size(), 4u);
  // Each column's minimum is not above its maximum.
  EXPECT_LE(bounds[0], bounds[1]);
  EXPECT_LE(bounds[2], bounds[3]);
}
#endif

class ResultsCommandTest : public AnalysisCommandsTest {
protected:
  void SetUp() override {
    // Analyze writes the 9-node, 2-element mesh that each results test reads, and ASSERT stops the
    // test if this fails.
    ASSERT_EQ(RunProcess(ORVANE_BATCH, {"analyze", Example("default1x1"), Work()}).status, 0);
  }
};

TEST_F(ResultsCommandTest, PrintsSizesAndEachColumnsRangeInTheGeneralForm) {
  std::string result;
  // Row k holds (10 - k) + 0.5 and -k E-5, so column 1 runs from 9.5 down to 1.5 and column 2 from
  // -1E-5 down to -9E-5, printed in general form.
  for (int k = 1; k <= 9; ++k)
    result += std::to_string(10 - k) + ".5 -" + std::to_string(k) + "E-5\r\n";
  WriteBytes(File("out/data.plr"), result);
  const auto r = RunProcess(ORVANE_BATCH, {"results", Work()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "nodes 9\nelements 2\nrows 9\ncolumns 2\n"
                   "min_1 1.5\nmax_1 9.5\nmin_2 -9E-5\nmax_2 -1E-5\n");
}

TEST_F(ResultsCommandTest, EightColumnsAddTheLargestDisplacement) {
  std::string result;
  // Row 4 has columns 3 and 4 at -3 and 4, so max_displacement is sqrt(9 + 16) = 5. Every other
  // row gives sqrt(0.5) in those columns, about 0.71.
  for (int k = 1; k <= 9; ++k)
    result += k == 4 ? "1 2 -3 4 0 0 0 0\r\n" : "1 2 0.5 0.5 0 0 0 0\r\n";
  WriteBytes(File("out/data.plr"), result);
  const auto r = RunProcess(ORVANE_BATCH, {"results", Work()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("nodes 9\nelements 2\nrows 9\ncolumns 8\n"));
  EXPECT_THAT(r.out, HasSubstr("min_3 -3\nmax_3 0.5\n"));
  EXPECT_THAT(r.out, ::testing::EndsWith("max_8 0\nmax_displacement 5\n"));
}

TEST_F(ResultsCommandTest, EmptyMeshAndEmptyResult) {
  WriteBytes(File("in/data.iel"), "");
  WriteBytes(File("in/data.nnd"), "");
  WriteBytes(File("out/data.plr"), "");
  const auto r = RunProcess(ORVANE_BATCH, {"results", Work()});
  EXPECT_EQ(r.status, 0) << r.err;
  // With zero columns, no min_ or max_ lines follow the sizes.
  EXPECT_EQ(r.out, "nodes 0\nelements 0\nrows 0\ncolumns 0\n");
}

struct TBadResultCase {
  const char* name;
  const char* file; // under the work folder
  // The word "remove" means delete the file rather than write these bytes.
  std::string bytes;
  const char* message;
};

class BadResultTest : public ResultsCommandTest,
                      public ::testing::WithParamInterface<TBadResultCase> {};

TEST_P(BadResultTest, FailsWithTheReasonAndPrintsNothing) {
  // A valid nine-row result comes first, so each case breaks exactly one thing.
  WriteBytes(File("out/data.plr"),
             "1 2\r\n2 3\r\n3 4\r\n4 5\r\n5 6\r\n6 7\r\n7 8\r\n8 9\r\n9 0\r\n");
  if (GetParam().bytes == "remove")
    fs::remove(File(GetParam().file));
  else
    WriteBytes(File(GetParam().file), GetParam().bytes);
  const auto r = RunProcess(ORVANE_BATCH, {"results", Work()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr(GetParam().message));
}

// A blank line ends the reading, so only the first of the three rows counts. An element naming
// node 10 is rejected against the 9 nodes on file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadResultTest,
    ::testing::Values(
        TBadResultCase{"NoResultFile", "out/data.plr", "remove", "data.plr: File not found"},
        TBadResultCase{"NoNodeFile", "in/data.nnd", "remove", "data.nnd: File not found"},
        TBadResultCase{"CommaDecimal", "out/data.plr", "1,5 2\r\n", "Invalid numeric input"},
        // A partial run: three rows for nine nodes.
        TBadResultCase{"TooFewRows", "out/data.plr", "1 2\r\n3 4\r\n5 6\r\n",
                       "The result file has 3 rows for 9 nodes"},
        TBadResultCase{"BlankLineCutsTheResult", "out/data.plr", "1 2\r\n\r\n3 4\r\n",
                       "The result file has 1 rows for 9 nodes"},
        TBadResultCase{"ElementNamesNoNode", "in/data.iel",
                       "    1     7     9     4     8     5     1\r\n"
                       "    1     9    10     5     6     2     1\r\n",
                       "Element 2 of the element file names node 10, but the node file has 9 "
                       "nodes"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace orvane
