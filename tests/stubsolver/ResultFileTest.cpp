/*
 * Checks how a pair of values becomes a result line, comparing the rounding with std::to_chars and
 * with printf in the "C" locale, and checking that a comma locale changes nothing. Then
 * WriteResultFile: lines of successive draws, truncation when there are no lines, output large
 * enough to span chunks, the console descriptor used when the path is empty, and the failure texts
 * for missing folders, folders, full disks and read-only files. Last, RunStubSolver reads a run
 * description, is given the time of day through a function, and reports failures on the console
 * descriptor with exit status 1.
 */
#include "stubsolver/ResultFile.h"
#include "common/TempFolder.h"
#include "stubsolver/InOutError.h"
#include "stubsolver/StubSolver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace stubsolver {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;

// The same scaling as a draw, so a case can name a draw by its state.
double DrawOf(std::uint32_t state) {
  return static_cast<double>(state) / 4294967296.0;
}

struct TLineCase {
  double x;
  double y;
  const char* line;
};

// Prints the line without its CR LF, so each case's label stays on one line.
void PrintTo(const TLineCase& c, std::ostream* os) {
  const std::string line = c.line;
  *os << line.substr(0, line.find('\r'));
}

class ResultLineTest : public ::testing::TestWithParam<TLineCase> {};

TEST_P(ResultLineTest, TwoDecimalsOneBlankCrLf) {
  EXPECT_EQ(FormatResultLine(GetParam().x, GetParam().y), GetParam().line);
}

// DrawOf(134775814) is about 0.0314 and reads 0.03; -0.0 keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, ResultLineTest,
    ::testing::Values(TLineCase{0.0, 0.0, "0.00 0.00\r\n"},
                      TLineCase{DrawOf(1), DrawOf(134775814u), "0.00 0.03\r\n"},
                      TLineCase{0.5, 0.25, "0.50 0.25\r\n"},
                      TLineCase{0.004, 0.006, "0.00 0.01\r\n"},
                      // The draws on either side of 0.995: from there on a draw reads 1.00.
                      TLineCase{DrawOf(4273492459u), DrawOf(4273492460u), "0.99 1.00\r\n"},
                      TLineCase{DrawOf(0xFFFFFFFFu), 0.999, "1.00 1.00\r\n"},
                      // The only draws that are exact halves of a hundredth: they round to
                      // the even neighbour.
                      TLineCase{DrawOf(1u << 29), DrawOf(3u << 29), "0.12 0.38\r\n"},
                      TLineCase{DrawOf(5u << 29), DrawOf(7u << 29), "0.62 0.88\r\n"},
                      // Not draws, but the form holds for any value. The double
                      // nearest 0.995 lies just below it.
                      TLineCase{12.345678, -0.5, "12.35 -0.50\r\n"},
                      TLineCase{-0.0, 1.0, "-0.00 1.00\r\n"},
                      TLineCase{0.995, 0.9951, "0.99 1.00\r\n"}));

// std::to_chars in fixed form with precision 2 formats as printf does in the "C" locale, so it
// serves as the reference; the buffer holds both values and the blank before CR LF is appended.
std::string GeneralConversion(double x, double y) {
  char line[kResultLineCapacity];
  char* p = std::to_chars(line, line + sizeof line, x, std::chars_format::fixed, 2).ptr;
  *p++ = ' ';
  p = std::to_chars(p, line + sizeof line, y, std::chars_format::fixed, 2).ptr;
  return std::string(line, p) + "\r\n";
}

TEST(ResultLineTest, DrawsRoundAsTheGeneralConversionAtEveryHalfHundredth) {
  // For every boundary between two hundredths, the draws right at it and on
  // either side.
  for (std::uint64_t h = 0; h < 100; ++h) {
    // (2h + 1) x 2^32 / 200, floored; for h = 0 that is 21474836.48, floored to 21474836, and the
    // draws from 21474834 to 21474838 straddle 0.005.
    const std::uint64_t boundary = ((2 * h + 1) << 32) / 200; // floor((h + 0.5) / 100 x 2^32)
    // For h = 0, boundary - 2 stays positive; for h = 99 the boundary is 4273492459 and boundary +
    // 2 is still below 2^32, so the cast to 32 bits keeps every k.
    for (std::uint64_t k = boundary - 2; k <= boundary + 2; ++k) {
      const double x = DrawOf(static_cast<std::uint32_t>(k));
      ASSERT_EQ(FormatResultLine(x, x), GeneralConversion(x, x)) << "k = " << k;
    }
  }
}

TEST(ResultLineTest, EveryDrawGivesNineCharactersAndCrLf) {
  TRandomGenerator generator(86399999);
  char line[kResultLineCapacity];
  for (int k = 0; k < 200000; ++k) {
    const double x = generator.Draw();
    const double y = generator.Draw();
    const std::size_t length = FormatResultLine(x, y, line);
    // A draw lies in [0, 1), so each value reads "0.xx" or "1.00", four characters; 4 + blank + 4
    // + CR LF makes 11.
    ASSERT_EQ(length, 11u);
    const std::string text(line, length);
    ASSERT_EQ(text.substr(9), "\r\n") << text;
    ASSERT_EQ(text[4], ' ') << text;
    for (const std::size_t at : {0u, 5u}) {
      const std::string value = text.substr(at, 4);
      ASSERT_TRUE(value[0] == '0' || value == "1.00") << text;
      ASSERT_EQ(value[1], '.') << text;
      ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(value[2])) &&
                  std::isdigit(static_cast<unsigned char>(value[3])))
          << text;
    }
    // The C library's "%.2f" in the "C" locale is the reference rounding.
    char reference[32];
    // LC_NUMERIC is "C" here, because the locale test restores the saved setting.
    std::snprintf(reference, sizeof reference, "%.2f %.2f\r\n", x, y);
    ASSERT_EQ(text, reference);
  }
}

TEST(ResultLineTest, DecimalSeparatorIgnoresTheLocale) {
  // Copied into a string because the text setlocale returns may be overwritten by the next call.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = nullptr;
  // The first of these names that is installed is used.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      comma = name;
      break;
    }
  }
  if (comma == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma installed";
  const std::string line = FormatResultLine(0.25, 0.75);
  // Restored before the check, so the tests that follow run under the saved locale.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(line, "0.25 0.75\r\n") << "under " << comma;
}

class ResultFileTest : public ::testing::Test {
protected:
  std::string ResultPath() const { return folder_ / "data.plr"; }

  // Writes `count` lines with seed 1 and no console (-1), expects an EInOutError that names the
  // path, and returns its text; if nothing is thrown it records a failure and returns "".
  static std::string ExpectFailure(const std::string& path, std::int32_t count) {
    TRandomGenerator generator(1);
    try {
      WriteResultFile(path, count, generator, -1);
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.FileName(), path);
      return error.what();
    }
    ADD_FAILURE() << "no failure";
    return {};
  }

  TTempFolder folder_;
};

TEST_F(ResultFileTest, LinesOfSuccessiveDrawsFirstDrawFirst) {
  TRandomGenerator generator(86399999);
  WriteResultFile(ResultPath(), 3, generator, -1);
  // Seed 86399999 gives states 3106359292 and 4274149357 first, about 0.7233 and 0.9951, so the
  // first line reads "0.72 1.00"; x takes the earlier draw.
  EXPECT_EQ(ReadBytes(ResultPath()), "0.72 1.00\r\n0.34 0.23\r\n0.15 0.08\r\n");
}

TEST_F(ResultFileTest, NoLinesTruncatesAnExistingFile) {
  // Zero and every negative count, down to INT32_MIN, behave alike: the file is created empty and
  // the generator is not advanced.
  for (const std::int32_t count : {0, -1, INT32_MIN}) {
    WriteBytes(ResultPath(), "old contents\r\n");
    TRandomGenerator generator(1);
    WriteResultFile(ResultPath(), count, generator, -1);
    EXPECT_TRUE(std::filesystem::exists(ResultPath())) << count;
    EXPECT_EQ(ReadBytes(ResultPath()), "") << count;
    EXPECT_EQ(generator.Seed(), 1u) << "no draws for " << count;
  }
}

TEST_F(ResultFileTest, ManyLinesCrossChunksWithoutLoss) {
  // 50000 lines of 11 bytes, 550000 bytes in all.
  constexpr std::int32_t kCount = 50000; // several output chunks
  TRandomGenerator generator(4711);
  WriteResultFile(ResultPath(), kCount, generator, -1);
  const std::string written = ReadBytes(ResultPath());
  // Asserts the size first, so the substr calls below stay inside the string.
  ASSERT_EQ(written.size(), 11u * kCount);
  // A second generator with the same seed replays the draws the writer made.
  TRandomGenerator again(4711);
  for (std::int32_t k = 0; k < kCount; ++k) {
    const double x = again.Draw();
    const double y = again.Draw();
    ASSERT_EQ(written.substr(11u * k, 11), FormatResultLine(x, y)) << "line " << k + 1;
  }
}

TEST_F(ResultFileTest, EmptyPathWritesToTheConsole) {
  const std::string console = folder_ / "console.txt";
  // The descriptor takes the place of the console, and WriteResultFile writes to it because the
  // path is empty.
  const int fd = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  TRandomGenerator generator(0);
  WriteResultFile("", 3, generator, fd);
  ::close(fd);
  // From seed 0 the first states are 1 and 134775814, so the first line is "0.00 0.03", as in the
  // recurrence cases.
  EXPECT_EQ(ReadBytes(console), "0.00 0.03\r\n0.86 0.20\r\n0.27 0.67\r\n");
}

TEST_F(ResultFileTest, FailuresCarryThePlatformText) {
  WriteBytes(folder_ / "plain", "x");
  std::filesystem::create_directory(folder_ / "folder");
  // A missing folder and a plain file used as a folder both give kInvalidFilename, an existing
  // folder used as the file gives kFileAccessDenied, and no missing folder is created.
  EXPECT_EQ(ExpectFailure(folder_ / "missing/data.plr", 1), kInvalidFilename);
  EXPECT_EQ(ExpectFailure(folder_ / "plain/data.plr", 1), kInvalidFilename);
  EXPECT_EQ(ExpectFailure(folder_ / "folder", 1), kFileAccessDenied);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

TEST_F(ResultFileTest, FullDiskIsDiskFull) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full";
  // /dev/full opens but fails every write, so a one-line file and one spanning many chunks must
  // both report kDiskFull.
  EXPECT_EQ(ExpectFailure("/dev/full", 1), kDiskFull);
  EXPECT_EQ(ExpectFailure("/dev/full", 100000), kDiskFull);
}

TEST_F(ResultFileTest, ReadOnlyFileIsAccessDenied) {
  // The superuser ignores mode bits, so the file would still be writable.
  if (::geteuid() == 0)
    GTEST_SKIP() << "permissions do not bind the superuser";
  WriteBytes(ResultPath(), "old\r\n");
  std::filesystem::permissions(ResultPath(), std::filesystem::perms::owner_read);
  EXPECT_EQ(ExpectFailure(ResultPath(), 1), kFileAccessDenied);
  // The old contents survive: the refused open never truncates the file.
  EXPECT_EQ(ReadBytes(ResultPath()), "old\r\n");
}

// The run as a whole, with the time of day put in by the test.
class RunStubSolverTest : public ::testing::Test {
protected:
  // A fresh console file for each test; RunStubSolver writes its failure reports to this
  // descriptor.
  void SetUp() override {
    console_ = ::open((folder_ / "console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(console_, 0);
  }
  void TearDown() override { ::close(console_); }

  void WriteRunDescription(std::int32_t count, const std::string& resultPath) {
    // Six integers, the first being the line count, then four placeholder lines and the result
    // path, each ended by CR LF.
    WriteBytes(folder_ / "in.txt",
               std::to_string(count) + " 1 2 6 0 1\r\nn\r\ne\r\nm\r\nt\r\n" + resultPath + "\r\n");
  }
  int Run(const TTimeOfDay& time) {
    // The time is captured by value, so each run sees one fixed time of day.
    return RunStubSolver(
        folder_ / "in.txt", [time] { return time; }, console_);
  }
  std::string Console() const { return ReadBytes(folder_ / "console.txt"); }

  TTempFolder folder_;
  int console_ = -1;
};

TEST_F(RunStubSolverTest, SeedsFromTheTimeOfDay) {
  WriteRunDescription(3, folder_ / "data.plr");
  // 23:59:59.999 seeds 86399999 and gives the same three lines as the WriteResultFile test;
  // 01:02:03.004 seeds 3723004, whose first four draws round to "0.64 0.28" and "0.72 0.43".
  ASSERT_EQ(Run({23, 59, 59, 999}), 0);
  EXPECT_EQ(ReadBytes(folder_ / "data.plr"), "0.72 1.00\r\n0.34 0.23\r\n0.15 0.08\r\n");
  ASSERT_EQ(Run({1, 2, 3, 4}), 0);
  EXPECT_EQ(ReadBytes(folder_ / "data.plr"), "0.64 0.28\r\n0.72 0.43\r\n0.39 0.46\r\n");
  EXPECT_EQ(Console(), "");
}

TEST_F(RunStubSolverTest, SameMillisecondSameFileNextMillisecondAnother) {
  WriteRunDescription(1000, folder_ / "data.plr");
  ASSERT_EQ(Run({12, 30, 15, 250}), 0);
  const std::string first = ReadBytes(folder_ / "data.plr");
  ASSERT_EQ(Run({12, 30, 15, 250}), 0);
  EXPECT_EQ(ReadBytes(folder_ / "data.plr"), first);
  ASSERT_EQ(Run({12, 30, 15, 251}), 0);
  EXPECT_NE(ReadBytes(folder_ / "data.plr"), first);
  // 1000 lines of 11 bytes.
  EXPECT_EQ(first.size(), 11000u);
}

TEST_F(RunStubSolverTest, FailureReportNamesKindFileAndText) {
  // No run description was written, so reading in.txt fails: exit 1 and a report with the kind,
  // the quoted file and the platform text.
  ASSERT_EQ(Run({0, 0, 0, 0}), 1);
  EXPECT_EQ(Console(), "Input/output error on \"" + folder_ / "in.txt" + "\": File not found\r\n");
}

TEST_F(RunStubSolverTest, FailureToCreateTheResultFileIsReported) {
  WriteRunDescription(2, folder_ / "missing/data.plr");
  ASSERT_EQ(Run({0, 0, 0, 0}), 1);
  EXPECT_EQ(Console(),
            "Input/output error on \"" + folder_ / "missing/data.plr" + "\": Invalid filename\r\n");
}

} // namespace
} // namespace stubsolver
