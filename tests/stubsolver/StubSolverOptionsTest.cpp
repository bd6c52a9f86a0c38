// stubsolver asked for help or its version at a console; any other argument
// is a usage error, so that a mistyped call never runs the stand-in.

#include "common/RunProcess.h"
#include "common/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace stubsolver {
namespace {

using orvane::testing::RunProcess;
using ::testing::HasSubstr;

TEST(StubSolverOptions, VersionIsTheAboutBoxVersion) {
  const auto r = RunProcess(STUBSOLVER_EXECUTABLE, {"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "stubsolver (Orvane Build 3) Version " ORVANE_VERSION "\n");
  EXPECT_EQ(r.err, "");
}

TEST(StubSolverOptions, HelpGoesToStandardOutput) {
  const auto r = RunProcess(STUBSOLVER_EXECUTABLE, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("usage: stubsolver"));
  EXPECT_THAT(r.out, HasSubstr("in.txt"));
  EXPECT_EQ(r.err, "");
}

TEST(StubSolverOptions, OtherArgumentsAreUsageErrorsAndTouchNothing) {
  orvane::testing::TTempFolder folder;
  // A run description that would make a result file if the program ran.
  orvane::testing::WriteBytes(folder / "in.txt",
                              "1 1 1 1 1 1\r\na\r\nb\r\nc\r\nd\r\nresult.txt\r\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--frobnicate"}, {"in.txt"}, {"--help", "--version"}, {"-"}}) {
    const auto r = RunProcess(STUBSOLVER_EXECUTABLE, args, folder.Path().string());
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_THAT(r.err, HasSubstr("usage: stubsolver"));
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder / "result.txt"));
  }
}

} // namespace
} // namespace stubsolver
