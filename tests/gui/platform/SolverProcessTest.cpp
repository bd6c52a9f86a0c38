// A watched solver: its output lines arrive in order while it runs, its end
// is reported with its exit status, a program that cannot start is reported
// as such, and a second start while one runs is refused.

#include "platform/SolverProcess.h"
#include "tests/common/TempFolder.h"
#include "tests/gui/platform/PlatformFixture.h"
#include "tests/gui/support/QtEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

// Writes a /bin/sh script to a file whose name holds a space, gives its owner read, write and
// execute rights, and returns its path for Start.
std::string WriteScript(const std::filesystem::path& folder, const std::string& body) {
  const auto path = folder / "solver script";
  // The temporary stream is flushed and closed at the end of this statement, before the
  // permissions change.
  std::ofstream(path) << "#!/bin/sh\n" << body;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path.string();
}

// Collects what one watch reports: each output line in arrival order, then the exit code and the
// crash and not-started flags from the end callback.
struct TRecord {
  std::vector<std::string> lines;
  bool finished = false;
  int exitCode = 0;
  bool crashed = false;
  bool failedToStart = false;

  // Both lambdas capture this, so the record must outlive the run that uses the returned watch.
  platform::TSolverWatch Watch() {
    return {[this](const std::string& line) { lines.push_back(line); },
            [this](int code, bool crash, bool notStarted) {
              finished = true;
              exitCode = code;
              crashed = crash;
              failedToStart = notStarted;
            }};
  }
};

class SolverProcessTest : public PlatformTest {};

TEST_F(SolverProcessTest, DeliversLinesInOrderThenTheExitStatusFromItsFolder) {
  TTempFolder temp;
  // The script prints a line ended by CR LF, its working folder, and a tail with no line end, then
  // exits with 3; the expectations show the CR LF stripped, the tail still delivered as a line,
  // and pwd giving the canonical form of the folder passed to Start.
  const std::string script = WriteScript(
      temp.Path(), "printf 'progress: reading\\r\\n'\npwd\nprintf 'no line end'\nexit 3\n");
  platform::TQtSolverProcess process;
  TRecord record;
  ASSERT_TRUE(process.Start(script, temp.Path().string(), record.Watch()));
  EXPECT_TRUE(process.Running());
  ASSERT_TRUE(WaitUntil([&] { return record.finished; }));
  EXPECT_FALSE(process.Running());
  EXPECT_EQ(record.lines, (std::vector<std::string>{
                              "progress: reading", std::filesystem::canonical(temp.Path()).string(),
                              "no line end"}));
  EXPECT_EQ(record.exitCode, 3);
  EXPECT_FALSE(record.crashed);
  EXPECT_FALSE(record.failedToStart);
}

TEST_F(SolverProcessTest, RefusesASecondStartWhileOneRunsAndStartsAgainAfterwards) {
  TTempFolder temp;
  const auto gate = temp.Path() / "gate";
  // The script loops until the gate file exists, which keeps the first run alive while the second
  // Start is tried.
  const std::string script = WriteScript(temp.Path(), "while [ ! -e '" + gate.string() +
                                                          "' ]; do sleep 0.02; done\necho done\n");
  platform::TQtSolverProcess process;
  TRecord first;
  TRecord second;
  ASSERT_TRUE(process.Start(script, temp.Path().string(), first.Watch()));
  // Start returns false while a run is active, and the refused watch never hears anything, as
  // checked once the first run ends.
  EXPECT_FALSE(process.Start(script, temp.Path().string(), second.Watch()));
  // Creating the gate lets the first script print done and exit with 0.
  std::ofstream(gate) << "";
  ASSERT_TRUE(WaitUntil([&] { return first.finished; }));
  EXPECT_EQ(first.lines, std::vector<std::string>{"done"});
  EXPECT_FALSE(second.finished);
  TRecord third;
  // Once the end has been reported, the same process object accepts a new start.
  ASSERT_TRUE(process.Start(script, temp.Path().string(), third.Watch()));
  ASSERT_TRUE(WaitUntil([&] { return third.finished; }));
  EXPECT_EQ(third.exitCode, 0);
}

TEST_F(SolverProcessTest, AProgramThatCannotStartIsReportedAsNotStarted) {
  TTempFolder temp;
  platform::TQtSolverProcess process;
  TRecord record;
  // The return value is not checked: the failure is expected through the end callback, with the
  // not-started flag set.
  process.Start((temp.Path() / "missing").string(), temp.Path().string(), record.Watch());
  ASSERT_TRUE(WaitUntil([&] { return record.finished; }));
  EXPECT_TRUE(record.failedToStart);
  EXPECT_FALSE(process.Running());
}

TEST_F(SolverProcessTest, AnErrorInALineHandlerIsShownAndTheWatchGoesOn) {
  TTempFolder temp;
  const std::string script = WriteScript(temp.Path(), "echo one\necho two\n");
  platform::TQtSolverProcess process;
  TRecord record;
  platform::TSolverWatch watch = record.Watch();
  // Only the line handler is replaced; the end handler from record.Watch() stays and still sets
  // finished.
  watch.OnOutputLine = [&](const std::string& line) {
    record.lines.push_back(line);
    if (line == "one")
      throw std::runtime_error("line handler failed");
  };
  ASSERT_TRUE(process.Start(script, temp.Path().string(), watch));
  ASSERT_TRUE(WaitUntil([&] { return record.finished; }));
  EXPECT_EQ(record.lines, (std::vector<std::string>{"one", "two"}));
  // The exception thrown for the first line shows up as one dialog holding its message, and the
  // second line still arrives.
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"line handler failed"});
}

} // namespace
} // namespace orvane::testing
