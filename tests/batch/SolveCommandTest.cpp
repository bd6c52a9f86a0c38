#include "common/ModelFixtures.h"
#include "common/RunProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvane {
namespace {

using orvane::testing::ExamplesDir;
using orvane::testing::ReadBytes;
using orvane::testing::RunProcess;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace fs = std::filesystem;

// Stands in for the real solver: reads in.txt from its folder and writes the
// eight-column result, p = -n and Energy = 2n at node n, every displacement
// (0.5, 0) but node 3's (3, -4).
const char* const kFakeSolver =
    "#!/bin/sh\n"
    "pwd > ran-in\n"
    "echo \"$#\" > argument-count\n"
    "echo 'progress: reading'\n"
    "n=$(head -n 1 in.txt | cut -d ' ' -f 1)\n"
    "out=$(sed -n 6p in.txt | tr -d '\\r')\n"
    "awk -v n=\"$n\" 'BEGIN { for (i = 1; i <= n; i++) printf \"%d %d %s 1 2 3 4\\r\\n\", "
    "-i, 2 * i, (i == 3 ? \"3 -4\" : \"0.5 0\") }' > \"$out\"\n"
    "echo 'solved in 0 s'\n";

// orvane-batch copied into a folder of its own, so that the test decides
// what lies beside it.
class SolveCommandTest : public ::testing::Test {
protected:
  // Only bin is created here; the work folder is left for orvane-batch to make, so the tests can
  // check whether it exists.
  SolveCommandTest() {
    fs::create_directory(root_.Path() / "bin");
    fs::copy_file(ORVANE_BATCH, Batch());
  }
  std::string Batch() const { return root_ / "bin/orvane-batch"; }
  std::string Work() const { return root_ / "work"; }
  std::string WorkFile(const std::string& name) const { return Work() + "/" + name; }
  std::string Shaped() const { return ExamplesDir() + "/shaped4x3/shaped4x3.poj"; }

  // The file gets owner-only rwx permissions, replacing the default ones, so that it can be
  // executed directly.
  void PutScript(const std::string& relative, const std::string& script) {
    fs::create_directories((root_.Path() / relative).parent_path());
    WriteBytes(root_.Path() / relative, script);
    fs::permissions(root_.Path() / relative, fs::perms::owner_all);
  }

  TTempFolder root_;
};

// The fake solver writes p = -n and Energy = 2n for n = 1..174, so min_p is -174, max_p is -1,
// min_energy is 2 and max_energy is 348. Node 3's displacement (3, -4) has length 5 and beats
// every other node's 0.5, which gives max_displacement 5 at node 3.
TEST_F(SolveCommandTest, LaysOutTheFolderRunsTheSolverBesideAndSummarizes) {
  PutScript("bin/orvanesolve", kFakeSolver);
  const auto r = RunProcess(Batch(), {"solve", Shaped(), Work()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("nodes 174\nelements 70\nseconds "));
  EXPECT_THAT(r.out, HasSubstr("\nmax_displacement 5\nmax_displacement_node 3\n"
                               "min_p -174\nmax_p -1\nmin_energy 2\nmax_energy 348\n"));
  // The solver's progress reaches the terminal, not the report.
  EXPECT_THAT(r.err, HasSubstr("progress: reading\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("progress")));
  // The script's pwd equals the canonical Analyze folder, so the solver was started with Analyze
  // as its working folder.
  EXPECT_EQ(ReadBytes(WorkFile("Analyze/ran-in")),
            fs::canonical(WorkFile("Analyze")).string() + "\n");
  // A plain solve passes no arguments, unlike a safety run, which passes --safety.
  EXPECT_EQ(ReadBytes(WorkFile("Analyze/argument-count")), "0\n");
  EXPECT_THAT(ReadBytes(WorkFile("Analyze/in.txt")), StartsWith("174 70 2 6 0 3\r\n"));
  // The input data files are written under work/in as well as Analyze/in.txt.
  EXPECT_THAT(ReadBytes(WorkFile("in/data.tr0")), StartsWith("13 27\r\n"));
}

// With no bin/orvanesolve, the solver in the solver folder beside bin is used.
TEST_F(SolveCommandTest, FindsTheSolverOfTheBuildTree) {
  PutScript("solver/orvanesolve", kFakeSolver);
  const auto r = RunProcess(Batch(), {"solve", Shaped(), Work()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("max_displacement 5\n"));
}

TEST_F(SolveCommandTest, WithoutASolverSaysWhereItLookedAndWritesNothing) {
  // A file named orvanesolve.txt does not count as the solver, so the error names the exact path
  // it looked for and no work folder is created.
  PutScript("bin/orvanesolve.txt", kFakeSolver);
  const auto r = RunProcess(Batch(), {"solve", Shaped(), Work()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("orvanesolve not found: looked for " + (root_ / "bin/orvanesolve")));
  EXPECT_FALSE(fs::exists(Work()));
}

// default1x1 fails the check that the structure is held. The refusal comes before the work folder
// exists, so the solver script never runs.
TEST_F(SolveCommandTest, AModelTheSolverWouldRefuseIsRefusedBeforeAnythingIsWritten) {
  PutScript("bin/orvanesolve", kFakeSolver);
  const auto r =
      RunProcess(Batch(), {"solve", ExamplesDir() + "/default1x1/default1x1.poj", Work()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("The structure is not held: the part containing block 1 can still "
                               "move sideways and up and down, and turn."));
  EXPECT_FALSE(fs::exists(Work()));
}

TEST_F(SolveCommandTest, RanksGoThroughMpirun) {
  PutScript("bin/orvanesolve", kFakeSolver);
  // A stand-in mpirun first on the PATH: records its arguments, runs the rest.
  PutScript("fake-mpi/mpirun", "#!/bin/sh\necho \"$@\" > mpirun-arguments\nshift 2\nexec \"$@\"\n");
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", ((root_ / "fake-mpi") + ":" + oldPath).c_str(), 1);
  const auto r = RunProcess(Batch(), {"solve", Shaped(), Work(), "--np", "2"});
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_EQ(r.status, 0) << r.err;
  // Nothing follows the solver path, which matches the argument-count of 0 for a plain solve.
  EXPECT_EQ(ReadBytes(WorkFile("Analyze/mpirun-arguments")),
            "-np 2 " + fs::canonical((root_ / "bin/orvanesolve")).string() + "\n");
  EXPECT_THAT(r.out, HasSubstr("max_displacement 5\n"));
}

TEST_F(SolveCommandTest, AFailedRunIsReportedWithItsStatus) {
  // The message goes to the solver's stderr and its status is 4. orvane-batch ends with 1 but
  // names the 4 in its message.
  PutScript("bin/orvanesolve", "#!/bin/sh\necho 'orvanesolve: the structure is not held' >&2\n"
                               "exit 4\n");
  const auto r = RunProcess(Batch(), {"solve", Shaped(), Work()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("the structure is not held"));
  EXPECT_THAT(r.err, HasSubstr("failed with exit status 4"));
}

// The solver reads in.txt's paths from its own folder, so a work folder named
// relative to where orvane-batch runs must reach it whole.
TEST_F(SolveCommandTest, ARelativeWorkFolderIsResolvedBeforeTheSolverStarts) {
  PutScript("bin/orvanesolve", kFakeSolver);
  // The run starts in the root with the relative path "work", yet in.txt must hold absolute paths.
  const auto r = RunProcess(Batch(), {"solve", Shaped(), "work"}, root_.Path().string());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("max_displacement 5\n"));
  const std::string inTxt = ReadBytes(WorkFile("Analyze/in.txt"));
  const std::string work = fs::canonical(Work()).string();
  // Both the input and the output paths in in.txt must start with the resolved work folder.
  EXPECT_THAT(inTxt, HasSubstr("\r\n" + work + "/in/data.nnd\r\n")) << inTxt;
  EXPECT_THAT(inTxt, HasSubstr("\r\n" + work + "/out/data.plr\r\n")) << inTxt;
}

// Counts overlapping matches, because each search resumes one character after the previous hit:
// "aa" occurs 3 times in "aaaa". An empty part matches at every position, giving text.size() + 1.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The solver's "error: " line is its message; orvane-batch prints it once,
// with the exit status, and still passes the progress on.
TEST_F(SolveCommandTest, ASolverErrorIsPrintedOnceWithTheStatus) {
  PutScript("bin/orvanesolve", "#!/bin/sh\necho 'progress: checking'\n"
                               "echo 'error: The structure is not held.'\nexit 1\n");
  const auto r = RunProcess(Batch(), {"solve", Shaped(), Work()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The error line written to the solver's stdout must not be echoed again as progress, in
  // addition to the failure message.
  EXPECT_EQ(Occurrences(r.err, "The structure is not held."), 1u) << r.err;
  EXPECT_THAT(r.err, HasSubstr("failed with exit status 1: The structure is not held.\n"));
  EXPECT_THAT(r.err, HasSubstr("progress: checking\n"));
}

TEST_F(SolveCommandTest, TheStandInsTwoColumnsAreNotASolution) {
  // Each row here holds only two numbers, "1.00 2.00", which must be rejected with status 1 and no
  // report.
  PutScript("bin/orvanesolve", "#!/bin/sh\nout=$(sed -n 6p in.txt | tr -d '\\r')\n"
                               "n=$(head -n 1 in.txt | cut -d ' ' -f 1)\n"
                               "awk -v n=\"$n\" 'BEGIN { for (i = 1; i <= n; i++) printf \"1.00 "
                               "2.00\\r\\n\" }' > \"$out\"\n");
  const auto r = RunProcess(Batch(), {"solve", Shaped(), Work()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("does not hold the eight columns of orvanesolve"));
}

// A project with a Mohr-Coulomb material is solved elasto-plastically: the
// report adds how far the load went and how much yielded.
TEST_F(SolveCommandTest, AnElastoPlasticSolveReportsTheLoadFactorAndTheYieldedPoints) {
  // Nine columns: the first eight are as in kFakeSolver but with p = Energy = 0 and displacement
  // (0.5, 0), and the ninth is plastic strain, 0.0125 at node 5 only. The done line supplies load
  // factor 1, 7 steps, and 37 of 210 points.
  PutScript(
      "bin/orvanesolve",
      "#!/bin/sh\nout=$(sed -n 6p in.txt | tr -d '\\r')\n"
      "n=$(head -n 1 in.txt | cut -d ' ' -f 1)\n"
      "echo 'progress: load factor 0.5'\n"
      "awk -v n=\"$n\" 'BEGIN { for (i = 1; i <= n; i++) printf \"0 0 0.5 0 1 2 3 4 %s\\r\\n\", "
      "(i == 5 ? \"0.0125\" : \"0\") }' > \"$out\"\n"
      "echo 'done: 174 nodes, 70 elements, load factor 1 reached in 7 steps, 37 of 210 "
      "integration points yielded, solved in 0.2 s'\n");
  const auto r = RunProcess(Batch(), {"solve", Shaped(), Work()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\nload_factor 1\nload_steps 7\nyielded_points 37\n"
                               "integration_points 210\nmax_displacement 0.5\n"));
  // The largest value in the ninth column, 0.0125, closes the report.
  EXPECT_THAT(r.out, ::testing::EndsWith("\nmax_plastic_strain 0.0125\n"));
  EXPECT_THAT(r.err, HasSubstr("progress: load factor 0.5\n"));

  // An elastic solve's report has neither.
  PutScript("bin/orvanesolve", kFakeSolver);
  const auto elastic = RunProcess(Batch(), {"solve", Shaped(), Work()});
  ASSERT_EQ(elastic.status, 0) << elastic.err;
  EXPECT_THAT(elastic.out, Not(HasSubstr("load_factor")));
  EXPECT_THAT(elastic.out, Not(HasSubstr("plastic")));
}

TEST_F(SolveCommandTest, ACollapseIsReportedWithTheLastLoadFactor) {
  PutScript("bin/orvanesolve", "#!/bin/sh\necho 'progress: load factor 0.75'\n"
                               "echo 'error: no equilibrium past load factor 0.8125: the "
                               "structure cannot carry its loads'\nexit 1\n");
  const auto r = RunProcess(Batch(), {"solve", Shaped(), Work()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The whole text after "error: " is carried into the message, including the last load factor.
  EXPECT_THAT(r.err, HasSubstr("failed with exit status 1: no equilibrium past load factor "
                               "0.8125: the structure cannot carry its loads\n"));
}

TEST_F(SolveCommandTest, UsageErrorsGiveStatusTwo) {
  PutScript("bin/orvanesolve", kFakeSolver);
  // --np must be a positive whole number written as digits alone: "2x", " 2" and "2.0" are
  // refused, and so is the unknown option --ranks.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"solve", Shaped()},
                                             {"solve", Shaped(), Work(), "--np"},
                                             {"solve", Shaped(), Work(), "--np", "0"},
                                             {"solve", Shaped(), Work(), "--np", "2x"},
                                             {"solve", Shaped(), Work(), "--np", " 2"},
                                             {"solve", Shaped(), Work(), "--np", "2.0"},
                                             {"solve", Shaped(), Work(), "--ranks", "2"}}) {
    const auto r = RunProcess(Batch(), args);
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_THAT(r.err, HasSubstr("solve FILE.poj WORKDIR [--np N]"));
  }
  // No usage error may create the work folder.
  EXPECT_FALSE(fs::exists(Work()));
}

} // namespace
} // namespace orvane
