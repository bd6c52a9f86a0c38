// A run of the solver replayed line by line, with a clock the test sets.

#include "analysis/SolverWatcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

// The watcher reads its time only through the lambda, so each test moves `now` by hand and End
// sees exactly the elapsed seconds the test set.
class SolverWatcherTest : public ::testing::Test {
protected:
  // Only the time between Start and End reaches the messages checked below, so the starting value
  // itself never shows.
  double now = 100;
  // The lambda captures `this`, so every call reads the field's current value rather than the
  // value it had at construction.
  TSolverWatcher watcher{[this] { return now; }};
};

TEST_F(SolverWatcherTest, TheStartNamesTheProgramWithoutItsFolder) {
  // The caption keeps only the last path component, so the folders before it never reach the
  // message line.
  EXPECT_EQ(watcher.Start("/home/a/Analyze/orvanesolve"), "Message: orvanesolve started");
}

TEST_F(SolverWatcherTest, EveryLineIsKeptAndOnlyTheSolversOwnLinesBringACaption) {
  struct TCase {
    const char* line;
    std::optional<std::string> caption;
  };
  // Progress and error lines give their text after the prefix, the done line gives "Solved in"
  // with the solver's own time, and any other line gives no caption.
  const TCase cases[] = {
      {"progress: assembling 50%\r\n", "Message: assembling 50%"},
      {"KSP residual norm 1e-3", std::nullopt},
      {"error: the structure is not held", "Message: the structure is not held"},
      {"done: 174 nodes, direct, solved in 1.25 s\n", "Message: Solved in 1.25 s"},
  };
  watcher.Start("orvanesolve");
  std::string kept;
  // Builds the expected Output alongside the calls: each line with its trailing CR and LF stripped
  // and one "\n" added, so "progress: assembling 50%\r\n" is kept as "progress: assembling 50%\n".
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(watcher.Line(c.line), c.caption);
    std::string line = c.line;
    // Strips any run of trailing '\r' and '\n' in either order, not just one final "\r\n".
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
      line.pop_back();
    kept += line + "\n";
  }
  // Lines without a caption are kept too, in the order they arrived.
  EXPECT_EQ(watcher.Output(), kept);
}

TEST_F(SolverWatcherTest, TheDoneLineWinsOverTheClockAndASilentRunIsTimed) {
  watcher.Start("orvanesolve");
  // The solver's done line says 2 s while the clock advances 7 s, and End reports the solver's
  // figure.
  watcher.Line("done: 1 nodes, solved in 2 s");
  now += 7;
  EXPECT_EQ(watcher.End(0, false, false).Message, "Message: Solved in 2 s");

  // A new run forgets the last one's done line and output.
  watcher.Start("stubsolver");
  // Start clears the previous run's output at once, before any line arrives.
  EXPECT_EQ(watcher.Output(), "");
  watcher.Line("reading the mesh");
  // With no done line End falls back to the clock: 1.254 s elapsed is shown as "1.25 s".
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
  // The cases are a failure with output, a bad exit status with no output, a crash after exit code
  // 0, and a program that never started. The first case's message comes from its last "error:"
  // line, and its report is the header, a blank line, then the kept lines, with no empty trailing
  // line from the final "".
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
    // Each case begins with Start, so no output carries over from the case before.
    watcher.Start("/a/orvanesolve");
    for (const std::string& line : c.lines)
      watcher.Line(line);
    // The arguments are exit code, crashed and failed-to-start. A crash wins over exit code 0, and
    // a failure to start names the whole path given to Start, unlike Start's own caption.
    const TSolverRunEnd end = watcher.End(c.exitCode, c.crashed, c.failedToStart);
    EXPECT_EQ(end.Message, c.message);
    EXPECT_EQ(end.FailureReport, c.report);
  }
}

// A factor-of-safety run as orvanesolve reports it: every trial on the
// message line as it comes, then the factor, which stays when it ends.
TEST_F(SolverWatcherTest, ASafetyRunShowsEachTrialAndEndsWithTheFactor) {
  struct TCase {
    const char* line;
    std::optional<std::string> caption;
  };
  // A trial line is shown as it comes, and the factor-of-safety done line gives "Factor of safety
  // 1.39" rather than its time.
  const TCase cases[] = {
      {"progress: reading", "Message: reading"},
      {"progress: load factor 0.5", "Message: load factor 0.5"},
      {"progress: F = 1: converged in 6 steps\r\n", "Message: F = 1: converged in 6 steps"},
      {"progress: F = 1.5: no equilibrium past load factor 0.83",
       "Message: F = 1.5: no equilibrium past load factor 0.83"},
      {"progress: F = 1.35: converged in 8 steps", "Message: F = 1.35: converged in 8 steps"},
      {"done: factor of safety 1.39, bracket 1.39 1.3925, 9 trials, solved in 12.5 s\r\n",
       "Message: Factor of safety 1.39"},
  };
  watcher.Start("orvanesolve");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(watcher.Line(c.line), c.caption);
  }
  // Thirty seconds pass, yet End keeps the factor caption and shows no time.
  now += 30;
  const TSolverRunEnd end = watcher.End(0, false, false);
  EXPECT_EQ(end.Message, "Message: Factor of safety 1.39");
  EXPECT_EQ(end.FailureReport, "");
  // The done line is kept whole in Output, its "\r\n" turned into "\n".
  EXPECT_TRUE(watcher.Output().ends_with("9 trials, solved in 12.5 s\n")) << watcher.Output();

  // The next, ordinary run says how long it took again.
  watcher.Start("orvanesolve");
  // A done line without a factor gives "Solved in" again, so the factor shown by the previous run
  // does not carry into this one.
  watcher.Line("done: 174 nodes, 70 elements, load factor 1 reached in 5 steps, 12 of 420 "
               "integration points yielded, solved in 0.5 s");
  EXPECT_EQ(watcher.End(0, false, false).Message, "Message: Solved in 0.5 s");
}

TEST_F(SolverWatcherTest, ASafetyRunThatFailsShowsTheSolversReason) {
  const struct {
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {{"progress: reading", "error: the factor of safety needs a Mohr-Coulomb material"},
       "Message: the factor of safety needs a Mohr-Coulomb material"},
      // The trials' lines stay in the report; the last line names why.
      {{"progress: F = 1: no equilibrium past load factor 0.42",
        "error: no equilibrium past load factor 0.42: the structure cannot carry its loads"},
       "Message: no equilibrium past load factor 0.42: the structure cannot carry its loads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    watcher.Start("/a/orvanesolve");
    for (const std::string& line : c.lines)
      watcher.Line(line);
    // Every case exits with status 1, so the report always opens with that header and a blank
    // line.
    const TSolverRunEnd end = watcher.End(1, false, false);
    EXPECT_EQ(end.Message, c.message);
    EXPECT_TRUE(end.FailureReport.starts_with("The solver failed with exit status 1\n\n"));
    // The report ends with the last line the solver wrote, the error line, and adds no trailing
    // newline.
    EXPECT_TRUE(end.FailureReport.ends_with(c.lines.back()));
    // FailureReason is the message without its "Message: " prefix, which is 9 characters long,
    // hence substr(9).
    EXPECT_EQ(end.FailureReason, std::string(c.message).substr(9));
  }
}

TEST_F(SolverWatcherTest, AChattySolversOutputIsTrimmedToWholeLastLines) {
  watcher.Start("orvanesolve");
  // Each line is 99 'r's plus one digit, 101 bytes once kept with its "\n", so 2000 lines make
  // about 202000 bytes, well past the limit.
  const std::string line(99, 'r');
  for (int i = 0; i < 2000; ++i)
    watcher.Line(line + std::to_string(i % 10));
  watcher.Line("error: out of memory");
  const std::string& kept = watcher.Output();
  // The 200 bytes of slack allow about two of these 101-byte lines beyond kSolverOutputLimit,
  // while at least kKeptSolverOutput bytes must remain.
  EXPECT_LE(kept.size(), kSolverOutputLimit + 200);
  EXPECT_GE(kept.size(), kKeptSolverOutput);
  EXPECT_EQ(kept.front(), 'r') << "the first kept line is whole";
  // The cut falls on a line boundary: the first newline sits at index 100, after one whole
  // 100-character line.
  EXPECT_EQ(kept.find('\n'), line.size() + 1);
  EXPECT_TRUE(kept.ends_with("error: out of memory\n"));
  // The error line written after the trimming still gives the failure message.
  EXPECT_EQ(watcher.End(1, false, false).Message, "Message: out of memory");
}

} // namespace
} // namespace orvane::testing
