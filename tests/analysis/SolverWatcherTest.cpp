// A run of the solver replayed line by line, with a clock the test sets.

#include "analysis/SolverWatcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

class SolverWatcherTest : public ::testing::Test {
protected:
  double now = 100;
  TSolverWatcher watcher{[this] { return now; }};
};

TEST_F(SolverWatcherTest, TheStartNamesTheProgramWithoutItsFolder) {
  EXPECT_EQ(watcher.Start("/home/a/Analyze/orvanesolve"), "Message: orvanesolve started");
}

TEST_F(SolverWatcherTest, EveryLineIsKeptAndOnlyTheSolversOwnLinesBringACaption) {
  struct TCase {
    const char* line;
    std::optional<std::string> caption;
  };
  const TCase cases[] = {
      {"progress: assembling 50%\r\n", "Message: assembling 50%"},
      {"KSP residual norm 1e-3", std::nullopt},
      {"error: the structure is not held", "Message: the structure is not held"},
      {"done: 174 nodes, direct, solved in 1.25 s\n", "Message: Solved in 1.25 s"},
  };
  watcher.Start("orvanesolve");
  std::string kept;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(watcher.Line(c.line), c.caption);
    std::string line = c.line;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
      line.pop_back();
    kept += line + "\n";
  }
  EXPECT_EQ(watcher.Output(), kept);
}

TEST_F(SolverWatcherTest, TheDoneLineWinsOverTheClockAndASilentRunIsTimed) {
  watcher.Start("orvanesolve");
  watcher.Line("done: 1 nodes, solved in 2 s");
  now += 7;
  EXPECT_EQ(watcher.End(0, false, false).Message, "Message: Solved in 2 s");

  // A new run forgets the last one's done line and output.
  watcher.Start("stubsolver");
  EXPECT_EQ(watcher.Output(), "");
  watcher.Line("reading the mesh");
  now += 1.254;
  const TSolverRunEnd end = watcher.End(0, false, false);
  EXPECT_EQ(end.Message, "Message: Solved in 1.25 s");
  EXPECT_EQ(end.FailureReport, "") << "a success opens no box";
}

TEST_F(SolverWatcherTest, AFailureShowsItsReasonOnTheLineAndAllTheSolverWroteInTheReport) {
  struct TCase {
    std::vector<std::string> lines;
    int exitCode;
    bool crashed;
    bool failedToStart;
    const char* message;
    const char* report;
  };
  const TCase cases[] = {
      {{"progress: reading", "block 3 is held at no node", "error: the structure is not held", ""},
       1,
       false,
       false,
       "Message: the structure is not held",
       "The solver failed with exit status 1\n\nprogress: reading\nblock 3 is held at no "
       "node\nerror: the structure is not held"},
      {{},
       4,
       false,
       false,
       "Message: The solver failed with exit status 4",
       "The solver failed with exit status 4"},
      {{"progress: reading"},
       0,
       true,
       false,
       "Message: The solver stopped abnormally; the previous result is kept",
       "The solver stopped abnormally; the previous result is kept\n\nprogress: reading"},
      {{},
       0,
       false,
       true,
       "Message: The solver could not be started: /a/orvanesolve",
       "The solver could not be started: /a/orvanesolve"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message);
    watcher.Start("/a/orvanesolve");
    for (const std::string& line : c.lines)
      watcher.Line(line);
    const TSolverRunEnd end = watcher.End(c.exitCode, c.crashed, c.failedToStart);
    EXPECT_EQ(end.Message, c.message);
    EXPECT_EQ(end.FailureReport, c.report);
  }
}

TEST_F(SolverWatcherTest, AChattySolversOutputIsTrimmedToWholeLastLines) {
  watcher.Start("orvanesolve");
  const std::string line(99, 'r');
  for (int i = 0; i < 2000; ++i)
    watcher.Line(line + std::to_string(i % 10));
  watcher.Line("error: out of memory");
  const std::string& kept = watcher.Output();
  EXPECT_LE(kept.size(), kSolverOutputLimit + 200);
  EXPECT_GE(kept.size(), kKeptSolverOutput);
  EXPECT_EQ(kept.front(), 'r') << "the first kept line is whole";
  EXPECT_EQ(kept.find('\n'), line.size() + 1);
  EXPECT_TRUE(kept.ends_with("error: out of memory\n"));
  EXPECT_EQ(watcher.End(1, false, false).Message, "Message: out of memory");
}

} // namespace
} // namespace orvane::testing
