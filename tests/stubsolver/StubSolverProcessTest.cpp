// stubsolver run as a real process, the way Orvane starts it: in its own
// working folder that holds in.txt, without arguments.

#include "common/TempFolder.h"
#include "stubsolver/RandomGenerator.h"
#include "stubsolver/ResultFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stubsolver {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;

// 86400000 milliseconds.
constexpr std::uint32_t kMillisecondsPerDay = 24u * 60 * 60 * 1000;
const std::string kOldResult = "old result\r\n";

// system_clock counts from midnight UTC and ignores leap seconds, so this remainder is the UTC
// millisecond of the day the program seeds from.
std::uint32_t MillisecondOfDayNow() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(ms % kMillisecondsPerDay);
}

// Rebuilds what the program writes for a seed: `count` lines, each of two successive draws, x
// first.
std::string ExpectedLines(std::uint32_t seed, std::size_t count) {
  TRandomGenerator generator(seed);
  std::string lines;
  for (std::size_t k = 0; k < count; ++k) {
    const double x = generator.Draw();
    const double y = generator.Draw();
    lines += FormatResultLine(x, y);
  }
  return lines;
}

struct TRun {
  int exitStatus = -1;
  std::string console;
  std::uint32_t startedAt = 0;  // millisecond of the day, UTC
  std::uint32_t finishedAt = 0; // likewise

  // Whether `text` begins with the lines of a seed taken between start and
  // end of the run, `count` lines in all.
  bool SeededDuringRun(const std::string& text, std::size_t count) const {
    // More bytes than `count` lines cannot be a prefix of them.
    if (text.size() > 11 * count)
      return false;
    if (text.empty())
      return true; // every seed gives no lines
    // Milliseconds from start to finish, wrapping at midnight; started at 86399990 and finished at
    // 5 gives (5 + 86400000 - 86399990) % 86400000 = 15, so 16 seeds are tried, both ends
    // included.
    const std::uint32_t span = (finishedAt + kMillisecondsPerDay - startedAt) % kMillisecondsPerDay;
    for (std::uint32_t k = 0; k <= span; ++k) {
      const std::uint32_t seed = (startedAt + k) % kMillisecondsPerDay;
      // The one-line match rules out most seeds before the full `count` lines are built for the
      // prefix match.
      if (ExpectedLines(seed, 1) == text.substr(0, 11) &&
          ExpectedLines(seed, count).compare(0, text.size(), text) == 0)
        return true;
    }
    return false;
  }
};

// Starts the program in `workFolder` with standard output going to a file,
// and optionally a limit on the size of the files that it writes.
TRun RunStubSolverIn(const std::string& workFolder, const std::string& consolePath,
                     std::optional<rlim_t> fileSizeLimit = std::nullopt) {
  TRun run;
  // Read before the fork, so the child's seed is at or after this millisecond.
  run.startedAt = MillisecondOfDayNow();
  const pid_t child = ::fork();
  if (child == 0) {
    // In the child, standard output goes to the console file and the working folder is set; exit
    // 126 if that fails and 127 if exec fails, codes apart from the program's 0, 1 and 2.
    const int console = ::open(consolePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (console < 0 || ::dup2(console, STDOUT_FILENO) < 0 || ::chdir(workFolder.c_str()) != 0)
      ::_exit(126);
    if (fileSizeLimit) {
      // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
      // process by a signal.
      std::signal(SIGXFSZ, SIG_IGN); // stays ignored across exec
      // Soft and hard limits are both set, so the program cannot raise the soft one.
      const rlimit limit{*fileSizeLimit, *fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ::_exit(126);
    }
    ::execl(STUBSOLVER_EXECUTABLE, "stubsolver", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  // exitStatus stays -1 if the fork or the wait failed or the child ended by a signal.
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.exitStatus = WEXITSTATUS(status);
  // Read after the child has exited, so the window covers the whole run.
  run.finishedAt = MillisecondOfDayNow();
  run.console = ReadBytes(consolePath);
  return run;
}

// Starts the program in `workFolder` with standard output going into a pipe
// that nobody reads; returns the exit status, or -1 if it did not exit.
int RunWithStandardOutputGone(const std::string& workFolder) {
  int pipeEnds[2];
  // -2 when no pipe could be made, apart from -1 for no normal exit.
  if (::pipe(pipeEnds) != 0)
    return -2;
  const pid_t child = ::fork();
  // The child closes the read end and the parent closes both, so no process holds a read end and
  // every write to standard output fails.
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::dup2(pipeEnds[1], STDOUT_FILENO) < 0 || ::chdir(workFolder.c_str()) != 0)
      ::_exit(126);
    ::execl(STUBSOLVER_EXECUTABLE, "stubsolver", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    return WEXITSTATUS(status);
  return -1;
}

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Folders as Orvane lays them out: the program runs in Analyze, the result
// goes to out.
class StubSolverProcess : public ::testing::Test {
protected:
  // Both folders are made inside the temporary root, which removes them.
  void SetUp() override {
    std::filesystem::create_directory(Work());
    std::filesystem::create_directory(Out());
  }
  std::string Work() const { return root_ / "Analyze"; }
  std::string Out() const { return root_ / "out"; }
  std::string Console() const { return root_ / "console.txt"; }
  std::string ResultPath() const { return Out() + "/data.plr"; }

  // {work}, {out} and {root} in `text` stand for the folders.
  void WriteRunDescription(const std::string& text) const {
    // Each placeholder is replaced with the full path of its folder.
    std::string written = Replace(text, "{work}", Work());
    written = Replace(written, "{out}", Out());
    written = Replace(written, "{root}", root_.Path().string());
    WriteBytes(Work() + "/in.txt", written);
  }
  TRun Run(std::optional<rlim_t> fileSizeLimit = std::nullopt) const {
    return RunStubSolverIn(Work(), Console(), fileSizeLimit);
  }

  TTempFolder root_;
};

// Four lines that stand between the first line and the result path; the files they name are never
// created.
const std::string kInputPaths = "{root}/in/data.nnd\r\n{root}/in/data.iel\r\n"
                                "{root}/in/data.mt0\r\n{root}/in/data.tr0\r\n";

struct TProcessCase {
  const char* name;
  // Without a description no in.txt is written at all.
  std::optional<std::string> runDescription; // none: no in.txt at all
  int exitStatus;
  // Success: the file holding the lines (empty: standard output) and their
  // count. Failure: the failure text on standard output.
  std::string resultFile;
  std::size_t lines;
  const char* failureText;
};

void PrintTo(const TProcessCase& c, std::ostream* os) {
  *os << c.name;
}

class StubSolverProcessCases : public StubSolverProcess,
                               public ::testing::WithParamInterface<TProcessCase> {};

TEST_P(StubSolverProcessCases, Runs) {
  const TProcessCase& c = GetParam();
  // The old result is written first, so failures and console runs must leave it as it was.
  WriteBytes(ResultPath(), kOldResult);
  if (c.runDescription)
    WriteRunDescription(*c.runDescription);
  const TRun run = Run();
  ASSERT_EQ(run.exitStatus, c.exitStatus) << run.console;
  if (c.exitStatus != 0) {
    EXPECT_NE(run.console.find(c.failureText), std::string::npos) << run.console;
    // Every failure report ends with CR LF.
    EXPECT_EQ(run.console.substr(run.console.size() - 2), "\r\n");
    EXPECT_EQ(ReadBytes(ResultPath()), kOldResult) << "a failed read touches no result";
    return;
  }
  // The expected path gets the same folder substitution as the run description.
  const std::string resultFile = Replace(Replace(c.resultFile, "{out}", Out()), "{work}", Work());
  const std::string lines = resultFile.empty() ? run.console : ReadBytes(resultFile);
  if (resultFile.empty()) {
    EXPECT_EQ(ReadBytes(ResultPath()), kOldResult) << "no file is written";
  } else {
    EXPECT_EQ(run.console, "") << "nothing on the console on success";
    EXPECT_TRUE(std::filesystem::exists(resultFile));
  }
  EXPECT_EQ(lines.size(), 11 * c.lines);
  // The lines must match a seed taken from a millisecond within the run.
  EXPECT_TRUE(run.SeededDuringRun(lines, c.lines)) << lines;
}

// Negative counts truncate like zero, tokens after the sixth are ignored, blanks in the result
// path are kept, and a relative path starts from Analyze; with fewer than six CR LF lines the
// lines go to standard output, and a non-integer, a real or too few integers on the first line
// fail.
INSTANTIATE_TEST_SUITE_P(
    RunDescriptions, StubSolverProcessCases,
    ::testing::Values(
        TProcessCase{"ThreeNodes", "3 10 2 6 0 1\r\n" + kInputPaths + "{out}/data.plr\r\n", 0,
                     "{out}/data.plr", 3, ""},
        TProcessCase{"NoNodesTruncates", "0 0 2 6 0 1\r\n" + kInputPaths + "{out}/data.plr\r\n", 0,
                     "{out}/data.plr", 0, ""},
        TProcessCase{"NegativeCountTruncates",
                     "-5 0 2 6 0 1\r\n" + kInputPaths + "{out}/data.plr\r\n", 0, "{out}/data.plr",
                     0, ""},
        TProcessCase{"ExtraTokensAfterSixthIgnored",
                     "3 10 2 6 0 1 77 -1 and some text\r\n" + kInputPaths + "{out}/data.plr\r\n", 0,
                     "{out}/data.plr", 3, ""},
        TProcessCase{"ResultPathBlanksKept",
                     "2 1 2 6 0 1\r\n" + kInputPaths + "{out}/my data.plr \r\n", 0,
                     "{out}/my data.plr ", 2, ""},
        TProcessCase{"RelativeResultPathFromWorkingFolder",
                     "2 1 2 6 0 1\r\n" + kInputPaths + "data.plr\r\n", 0, "{work}/data.plr", 2, ""},
        TProcessCase{"FewerThanSixLinesGoToStandardOutput", "4 1 2 6 0 1\r\na\r\nb\r\n", 0, "", 4,
                     ""},
        TProcessCase{"LineFeedsEndNoLineSoStandardOutput",
                     "2 1 2 6 0 1\na\nb\nc\nd\n" + std::string("{out}/data.plr\n"), 0, "", 2, ""},
        TProcessCase{"MissingRunDescription", std::nullopt, 1, "", 0, "File not found"},
        TProcessCase{"BadFirstLine", "x 10 2 6 0 1\r\n" + kInputPaths + "{out}/data.plr\r\n", 1, "",
                     0, "Invalid numeric input"},
        TProcessCase{"FirstLineWithFourIntegers",
                     "3 10 2 6\r\n" + kInputPaths + "{out}/data.plr\r\n", 1, "", 0,
                     "Invalid numeric input"},
        TProcessCase{"RealNodeCount", "3.0 10 2 6 0 1\r\n" + kInputPaths + "{out}/data.plr\r\n", 1,
                     "", 0, "Invalid numeric input"}),
    [](const ::testing::TestParamInfo<TProcessCase>& testCase) { return testCase.param.name; });

TEST_F(StubSolverProcess, MissingResultFolderIsInvalidFilename) {
  WriteRunDescription("3 10 2 6 0 1\r\n" + kInputPaths + "{root}/nosuch/data.plr\r\n");
  const TRun run = Run();
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.console.find("Invalid filename"), std::string::npos) << run.console;
  // The writer creates no missing folder.
  EXPECT_FALSE(std::filesystem::exists(root_ / "nosuch"));
}

TEST_F(StubSolverProcess, FullDiskIsReported) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full";
  WriteRunDescription("3 10 2 6 0 1\r\n" + kInputPaths + "/dev/full\r\n");
  const TRun run = Run();
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.console.find("Disk full"), std::string::npos) << run.console;
}

TEST_F(StubSolverProcess, WriteFailureLeavesThePartialFile) {
  constexpr std::size_t kLines = 100000;
  // 100000 lines take 1100000 bytes, far past the 200000-byte limit, so writing stops partway.
  constexpr rlim_t kLimit = 200000; // bytes: the file may grow no further
  WriteRunDescription(std::to_string(kLines) + " 10 2 6 0 1\r\n" + kInputPaths +
                      "{out}/data.plr\r\n");
  const TRun run = Run(kLimit);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.console.find("Disk full"), std::string::npos) << run.console;
  const std::string partial = ReadBytes(ResultPath());
  EXPECT_GT(partial.size(), 0u);
  EXPECT_LE(partial.size(), kLimit);
  // The partial file must be a prefix of one seed's lines.
  EXPECT_TRUE(run.SeededDuringRun(partial, kLines)) << "the partial file holds the first lines";
}

TEST_F(StubSolverProcess, StandardOutputGoneIsAFailureNotASignal) {
  // With no result path the lines go to a pipe without a reader; the program must end with status
  // 1 rather than be stopped by a signal.
  WriteRunDescription("100000 1 2 6 0 1\r\n"); // no result path: the lines go to standard output
  EXPECT_EQ(RunWithStandardOutputGone(Work()), 1);
}

} // namespace
} // namespace stubsolver
