// orvane-batch asked for help or its version: an answer on standard output
// and status 0; the same words among other arguments stay usage errors.

#include "common/RunProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using orvane::testing::RunProcess;
using ::testing::HasSubstr;

// ORVANE_VERSION is joined to the expected text by string-literal concatenation.
TEST(BatchOptions, VersionIsTheAboutBoxVersion) {
  const auto r = RunProcess(ORVANE_BATCH, {"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "orvane-batch (Orvane Build 3) Version " ORVANE_VERSION "\n");
  EXPECT_EQ(r.err, "");
}

// Help is an answer, not an error: it goes to standard output with status 0, and each command has
// its own "  orvane-batch COMMAND ...\n" line.
TEST(BatchOptions, HelpListsEveryCommandOnStandardOutput) {
  const auto r = RunProcess(ORVANE_BATCH, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_THAT(r.out, HasSubstr("usage: orvane-batch COMMAND ARGUMENTS\n"));
  for (const char* command : {"info", "save", "analyze", "results", "export", "render",
                              "render-results", "section", "table"})
    EXPECT_THAT(r.out, HasSubstr(std::string("  orvane-batch ") + command + " ...\n")) << command;
  EXPECT_THAT(r.out, HasSubstr("  orvane-batch --version\n"));
}

// The cases are --help or --version with a further argument, an unknown long option, and -h, which
// is not taken as a short form of --help.
TEST(BatchOptions, AmongOtherArgumentsTheyAreUsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help", "info"}, {"--version", "x"}, {"--verbose"}, {"-h"}}) {
    const auto r = RunProcess(ORVANE_BATCH, args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_THAT(r.err, HasSubstr("usage: orvane-batch"));
    EXPECT_EQ(r.out, "");
  }
}

} // namespace
} // namespace orvane
