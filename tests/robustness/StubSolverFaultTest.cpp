// stubsolver started, as Orvane starts it, with a result folder it may not
// write: it ends with status 1 and a report that names the file and the
// failure, and the result of the previous run stays as it was.

#include "FaultInjection.h"
#include "common/ModelFixtures.h"
#include "common/RunProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace orvane {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::RunInChild;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Written into data.plr before the run with CRLF line ends; the file is compared with it byte for
// byte afterwards to show the solver left the previous result alone.
const std::string kPreviousResult = "0.25 0.50\r\n0.75 1.00\r\n0.00 0.33\r\n";

// Two ways of making the result folder unwritable: permission bits, or a read-only bind mount.
enum class TFault { ReadOnlyFolder, ReadOnlyMount };

struct TSolverFault {
  const char* name;
  TFault fault;
};

class StubSolverResultFolder : public ::testing::TestWithParam<TSolverFault> {};

TEST_P(StubSolverResultFolder, UnwritableEndsWithStatus1AndItsReport) {
  const TSolverFault& c = GetParam();
  TTempFolder scratch;
  const fs::path root = scratch.Path();
  const fs::path analyze = root / "Analyze";
  const fs::path out = root / "out";
  fs::create_directories(analyze);
  fs::create_directories(out);
  const std::string result = (out / "data.plr").string();
  WriteBytes(result, kPreviousResult);
  const std::string in = (root / "in").string();
  // in.txt holds a line of numbers and then five paths, with the result file last. The input files
  // under root/in are never created.
  WriteBytes(analyze / "in.txt", "3 2 2 6 0 1\r\n" + in + "/data.nnd\r\n" + in + "/data.iel\r\n" +
                                     in + "/data.mt0\r\n" + in + "/data.tr0\r\n" + result + "\r\n");

  // The fault is set up in a child so its permission, mount and override changes stay out of the
  // test process. The report's first line is "status N" or "skip", the second is "kept", "changed"
  // or the skip reason, and the rest is the solver's console output.
  const std::string report = RunInChild([&]() -> std::string {
                               std::string why;
                               if (c.fault == TFault::ReadOnlyFolder) {
                                 ::chmod(result.c_str(), 0444);
                                 ::chmod(out.c_str(), 0555);
                                 // Both the file and its folder are made read-only, so the solver
                                 // can neither overwrite the result nor write a replacement beside
                                 // it.
                                 why = testing::DropFileOverride();
                               } else if ((why = testing::PrivateMounts()).empty()) {
                                 why = testing::BindReadOnly(out);
                               }
                               if (!why.empty())
                                 return "skip\n" + why;
                               const testing::TProcessResult run =
                                   testing::RunProcess(STUBSOLVER_EXECUTABLE, {}, analyze.string());
                               // Checked inside the child, after the run and while the fault is
                               // still in place.
                               const bool kept = ReadBytes(result) == kPreviousResult;
                               return "status " + std::to_string(run.status) + "\n" +
                                      (kept ? "kept" : "changed") + "\n" + run.out;
                             }).report;

  std::istringstream lines(report);
  std::string status, previous;
  std::getline(lines, status);
  std::getline(lines, previous);
  const std::string console(std::istreambuf_iterator<char>(lines), {});
  if (status == "skip")
    GTEST_SKIP() << "this system does not allow the fault: " << previous;
  EXPECT_EQ(status, "status 1") << console;
  // The console must name the result path as well as the failure.
  EXPECT_THAT(console, HasSubstr(result));
  EXPECT_THAT(console, HasSubstr("File access denied"));
  EXPECT_EQ(previous, "kept") << "the previous result changed";
}

const TSolverFault kSolverFaults[] = {
    {"ReadOnlyFolder", TFault::ReadOnlyFolder},
    {"ReadOnlyMount", TFault::ReadOnlyMount},
};

// The test is named after each case, for example
// Faults/StubSolverResultFolder.UnwritableEndsWithStatus1AndItsReport/ReadOnlyMount.
INSTANTIATE_TEST_SUITE_P(Faults, StubSolverResultFolder, ::testing::ValuesIn(kSolverFaults),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace orvane
