// orvane-batch safety driven as a real process, with a solver script that
// answers as orvanesolve --safety does.

#include "common/ModelFixtures.h"
#include "common/RunProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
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

namespace fs = std::filesystem;

// Records its arguments, prints a trial per factor, writes a nine-column
// result and safety.txt beside it, and ends with the factor.
const char* const kSafetySolver =
    "#!/bin/sh\n"
    "echo \"$@\" > arguments\n"
    "[ \"$1\" = --safety ] || { echo 'error: not a safety run'; exit 1; }\n"
    "n=$(head -n 1 in.txt | cut -d ' ' -f 1)\n"
    "out=$(sed -n 6p in.txt | tr -d '\\r')\n"
    "echo 'progress: F = 1: converged in 6 steps'\n"
    "echo 'progress: F = 2: no equilibrium past load factor 0.83'\n"
    "awk -v n=\"$n\" 'BEGIN { for (i = 1; i <= n; i++) printf \"0 0 0.5 0 1 2 3 4 %s\\r\\n\", "
    "(i == 2 ? \"0.01\" : \"0\") }' > \"$out\"\n"
    "printf 'F converged steps newton_iterations largest_displacement\\r\\n"
    "1 yes 6 21 0.0123\\r\\n2 no 9 40 0.0567\\r\\n1.5 no 9 38 0.04\\r\\n1.39 yes 8 30 0.03\\r\\n"
    "factor_of_safety 1.39\\r\\nbracket 1.39 1.3925\\r\\n' > \"$(dirname \"$out\")/safety.txt\"\n"
    "echo 'done: factor of safety 1.39, bracket 1.39 1.3925, 4 trials, solved in 0.5 s'\n";

// Each test gets a new temporary root whose bin folder holds a copy of the orvane-batch binary at
// ORVANE_BATCH, so the only solver it can find is the script the test places with PutScript.
class SafetyCommandTest : public ::testing::Test {
protected:
  SafetyCommandTest() {
    fs::create_directory(root_.Path() / "bin");
    fs::copy_file(ORVANE_BATCH, Batch());
  }
  // The paths are absolute and lie inside the temporary root, built with TTempFolder's operator/.
  std::string Batch() const { return root_ / "bin/orvane-batch"; }
  std::string Work() const { return root_ / "work"; }
  std::string WorkFile(const std::string& name) const { return Work() + "/" + name; }
  // The tests below expect this example's report to begin with 174 nodes and 70 elements.
  std::string Shaped() const { return ExamplesDir() + "/shaped4x3/shaped4x3.poj"; }

  // Any missing parent folders are made first, and the permissions are replaced by owner read,
  // write and execute so that the script can be run.
  void PutScript(const std::string& relative, const std::string& script) {
    fs::create_directories((root_.Path() / relative).parent_path());
    WriteBytes(root_.Path() / relative, script);
    fs::permissions(root_.Path() / relative, fs::perms::owner_all);
  }

  TTempFolder root_;
};

// The expected end of the report. The two lines copied from safety.txt lose their "\r". The count
// of 4 agrees both with the four trial rows the script writes (1, 2, 1.5 and 1.39) and with its
// done line.
constexpr const char* kReport = "factor_of_safety 1.39\nbracket 1.39 1.3925\ntrials 4\n";

TEST_F(SafetyCommandTest, RunsTheSolverForTheFactorAndPrintsItsFile) {
  PutScript("bin/orvanesolve", kSafetySolver);
  const auto r = RunProcess(Batch(), {"safety", Shaped(), Work()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The file sits in work/Analyze, so the solver ran there and was given the single argument
  // --safety.
  EXPECT_EQ(ReadBytes(WorkFile("Analyze/arguments")), "--safety\n");
  EXPECT_THAT(r.out, ::testing::StartsWith("nodes 174\nelements 70\nseconds "));
  EXPECT_THAT(r.out, ::testing::EndsWith(kReport));
  // The trials reach the terminal as they come; the report stays clean.
  EXPECT_THAT(r.err, HasSubstr("progress: F = 1: converged in 6 steps\n"));
  // Progress appears only on stderr; stdout holds nothing but the report.
  EXPECT_THAT(r.out, Not(HasSubstr("progress")));
}

// The solver reads in.txt's paths from its own folder: a relative work
// folder must reach it whole, and the safety file is found under it.
TEST_F(SafetyCommandTest, ARelativeWorkFolderWorks) {
  PutScript("bin/orvanesolve", kSafetySolver);
  // The child starts in the root, so "work" means root/work, and Work() is then the same folder.
  const auto r = RunProcess(Batch(), {"safety", Shaped(), "work"}, root_.Path().string());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, ::testing::EndsWith(kReport));
  EXPECT_THAT(ReadBytes(WorkFile("Analyze/in.txt")),
              HasSubstr("\r\n" + fs::canonical(Work()).string() + "/out/data.plr\r\n"));
  EXPECT_TRUE(fs::exists(WorkFile("out/safety.txt")));
}

TEST_F(SafetyCommandTest, RanksGoThroughMpirunWithTheOptionAfterTheSolver) {
  PutScript("bin/orvanesolve", kSafetySolver);
  PutScript("fake-mpi/mpirun", "#!/bin/sh\necho \"$@\" > mpirun-arguments\nshift 2\nexec \"$@\"\n");
  // getenv may return null, so an unset PATH is kept as empty, and the restored value is then
  // empty as well.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", ((root_ / "fake-mpi") + ":" + oldPath).c_str(), 1);
  const auto r = RunProcess(Batch(), {"safety", Shaped(), Work(), "--np", "2"});
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(WorkFile("Analyze/mpirun-arguments")),
            "-np 2 " + fs::canonical((root_ / "bin/orvanesolve")).string() + " --safety\n");
  EXPECT_THAT(r.out, ::testing::EndsWith(kReport));
}

TEST_F(SafetyCommandTest, TheSolversRefusalIsPrintedOnceWithItsStatus) {
  PutScript("bin/orvanesolve", "#!/bin/sh\necho 'progress: reading'\n"
                               "echo 'error: the factor of safety needs a Mohr-Coulomb material'\n"
                               "exit 1\n");
  const auto r = RunProcess(Batch(), {"safety", Shaped(), Work()});
  // The solver's own status here is 1, and orvane-batch also ends with 1.
  EXPECT_EQ(r.status, 1);
  // Nothing reaches stdout when the run fails, not even the nodes and elements header.
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("failed with exit status 1: the factor of safety needs a "
                               "Mohr-Coulomb material\n"));
  EXPECT_THAT(r.err, HasSubstr("progress: reading\n"));
}

// A solver that wrote a result but no factor must not be reported with the
// factor of an earlier run.
TEST_F(SafetyCommandTest, AnEarlierRunsSafetyFileIsNotThisRunsFactor) {
  // This solver writes a result with nine columns of zeros, one row per node, and no safety.txt.
  PutScript("bin/orvanesolve", "#!/bin/sh\nout=$(sed -n 6p in.txt | tr -d '\\r')\n"
                               "n=$(head -n 1 in.txt | cut -d ' ' -f 1)\n"
                               "awk -v n=\"$n\" 'BEGIN { for (i = 1; i <= n; i++) printf \"0 0 0 "
                               "0 0 0 0 0 0\\r\\n\" }' > \"$out\"\n");
  fs::create_directories(WorkFile("out"));
  // A safety file left by an earlier run with factor 2; the test expects its factor never to be
  // reported.
  WriteBytes(WorkFile("out/safety.txt"),
             "F converged steps newton_iterations largest_displacement\r\n"
             "factor_of_safety 2\r\nbracket 2 2.01\r\n");
  // The file is backdated by one hour so that it is older than the run about to start.
  fs::last_write_time(WorkFile("out/safety.txt"),
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  const auto r = RunProcess(Batch(), {"safety", Shaped(), Work()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("the solver did not write this run's factor of safety"));

  // Without any safety file the file's absence is named.
  fs::remove(WorkFile("out/safety.txt"));
  // Second case in the same work folder: with no safety file at all, the error message must
  // contain the file's path.
  const auto none = RunProcess(Batch(), {"safety", Shaped(), Work()});
  EXPECT_EQ(none.status, 1);
  EXPECT_THAT(none.err, HasSubstr("out/safety.txt"));
}

TEST_F(SafetyCommandTest, UsageErrorsGiveStatusTwo) {
  PutScript("bin/orvanesolve", kSafetySolver);
  // The cases are a missing WORKDIR, --np with no value, --np 0, and --safety given to
  // orvane-batch, which it rejects even though it is the solver's own option.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"safety", Shaped()},
                                             {"safety", Shaped(), Work(), "--np"},
                                             {"safety", Shaped(), Work(), "--np", "0"},
                                             {"safety", Shaped(), Work(), "--safety"}}) {
    const auto r = RunProcess(Batch(), args);
    // Streaming args.size() identifies which case failed.
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_THAT(r.err, HasSubstr("safety FILE.poj WORKDIR [--np N]"));
  }
  // No usage error may create the work folder.
  EXPECT_FALSE(fs::exists(Work()));
}

} // namespace
} // namespace orvane
