// Saving where the file system refuses: a read-only folder, a full disk, a
// folder that does not exist. The user sees the error, and the project that
// was on disk before is still there byte for byte.

#include "FaultInjection.h"
#include "common/ModelFixtures.h"

#include "model/InOutError.h"
#include "model/ProjectFiles.h"
#include "model/ProjectOpen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace orvane {
namespace {

using orvane::testing::ExamplesDir;
using orvane::testing::MakeGrid;
using orvane::testing::ReadBytes;
using orvane::testing::RunInChild;
using orvane::testing::TChildOutcome;
using orvane::testing::TTempFolder;
namespace fs = std::filesystem;

const char* const kExtensions[] = {".poj", ".div", ".unm", ".ubm", ".mtl", ".trc", ".kin"};

// The project on disk before the save: the shaped example, with materials
// and boundary entries, so that every one of its files differs from the
// model being saved over it.
TModel PreviousModel() {
  TModel m;
  SetModelDefaults(m, 1, 1, 1.0, 1.0, 1.0, 1.0);
  OpenProject(m, ExamplesDir() + "/shaped4x3/shaped4x3");
  return m;
}

std::string ProjectText(const TModel& m) {
  return PojFileText(m) + "|" + DivFileText(m) + "|" + UnmFileText(m) + "|" + UbmFileText(m) + "|" +
         MtlFileText(m) + "|" + TrcFileText(m) + "|" + KinFileText(m);
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored))
    names.insert(entry.path().filename().string());
  return names;
}

// What a child found, one fact per line: "skip <why>", "error <text>",
// "changed <ext>", "extra <name>", "missing <name>", "note <text>".
struct TFindings {
  std::string skip;
  std::string error;
  std::vector<std::string> changed, extra, missing, notes;
};

TFindings Parse(const TChildOutcome& outcome) {
  TFindings f;
  if (!outcome.exited) {
    f.error = "the child died: " + outcome.report;
    return f;
  }
  std::istringstream in(outcome.report);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t blank = line.find(' ');
    const std::string kind = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (kind == "skip")
      f.skip = rest;
    else if (kind == "error")
      f.error = rest;
    else if (kind == "changed")
      f.changed.push_back(rest);
    else if (kind == "extra")
      f.extra.push_back(rest);
    else if (kind == "missing")
      f.missing.push_back(rest);
    else
      f.notes.push_back(line);
  }
  return f;
}

std::string SaveAndReport(const TModel& next, const std::string& base) {
  try {
    SaveProject(next, base);
    return "error none\n";
  } catch (const EInOutError& e) {
    return std::string("error ") + e.what() + "\n";
  }
}

// Compares the folder of the previous project with what it held before.
std::string CompareWithBefore(const fs::path& folder, const std::string& base,
                              const std::map<std::string, std::string>& before,
                              const std::set<std::string>& namesBefore) {
  std::string report;
  for (const auto& [ext, bytes] : before)
    if (ReadBytes(base + ext) != bytes)
      report += "changed " + ext + "\n";
  const std::set<std::string> namesAfter = Names(folder);
  for (const std::string& name : namesAfter)
    if (!namesBefore.count(name))
      report += "extra " + name + "\n";
  for (const std::string& name : namesBefore)
    if (!namesAfter.count(name))
      report += "missing " + name + "\n";
  return report;
}

enum class TFault { ReadOnlyFolder, ReadOnlyMount, FullDisk, FileSizeLimit, MissingFolder };

struct TSaveFault {
  const char* name;
  TFault fault;
  const char* expectedError;
};

class SaveFault : public ::testing::TestWithParam<TSaveFault> {};

TEST_P(SaveFault, ShowsTheErrorAndKeepsThePreviousProjectWhole) {
  const TSaveFault& c = GetParam();
  const TModel previous = PreviousModel();
  const TModel next = MakeGrid(6, 5, 2);
  ASSERT_NE(ProjectText(previous), ProjectText(next));
  TTempFolder scratch;
  const fs::path root = scratch.Path();

  const TChildOutcome outcome = RunInChild([&]() -> std::string {
    std::string why;
    if (c.fault == TFault::ReadOnlyMount || c.fault == TFault::FullDisk) {
      if (!(why = testing::PrivateMounts()).empty())
        return "skip " + why;
      if (c.fault == TFault::FullDisk && !(why = testing::MountTmpfs(root, 1 << 20)).empty())
        return "skip " + why;
    }
    const fs::path folder = root / "project";
    fs::create_directory(folder);
    const std::string base = (folder / "p").string();
    SaveProject(previous, base);
    std::map<std::string, std::string> before;
    for (const char* ext : kExtensions)
      before[ext] = ReadBytes(base + ext);
    const std::set<std::string> namesBefore = Names(folder);

    std::string target = base;
    switch (c.fault) {
    case TFault::ReadOnlyFolder:
      ::chmod(folder.c_str(), 0555);
      why = testing::DropFileOverride();
      break;
    case TFault::ReadOnlyMount:
      why = testing::BindReadOnly(folder);
      break;
    case TFault::FullDisk:
      why = testing::FillFileSystem(root / "filler");
      break;
    case TFault::FileSizeLimit:
      why = testing::LimitFileSize(0);
      break;
    case TFault::MissingFolder:
      target = (root / "missing" / "p").string();
      break;
    }
    if (!why.empty())
      return "skip " + why;
    std::string report = SaveAndReport(next, target);
    report += CompareWithBefore(folder, base, before, namesBefore);
    if (c.fault == TFault::MissingFolder && fs::exists(root / "missing"))
      report += "note the missing folder was created\n";
    return report;
  });

  const TFindings f = Parse(outcome);
  if (!f.skip.empty())
    GTEST_SKIP() << "this system does not allow the fault: " << f.skip;
  EXPECT_EQ(f.error, c.expectedError);
  EXPECT_THAT(f.changed, ::testing::IsEmpty()) << "previous project files changed";
  EXPECT_THAT(f.extra, ::testing::IsEmpty()) << "files left behind";
  EXPECT_THAT(f.missing, ::testing::IsEmpty()) << "files lost";
  EXPECT_THAT(f.notes, ::testing::IsEmpty());
}

const TSaveFault kSaveFaults[] = {
    // Permission bits, with root's override dropped as a user never has it.
    {"ReadOnlyFolder", TFault::ReadOnlyFolder, kFileAccessDenied},
    // A read-only file system stops root too.
    {"ReadOnlyMount", TFault::ReadOnlyMount, kFileAccessDenied},
    // A real full file system: a small tmpfs filled up.
    {"FullDisk", TFault::FullDisk, kDiskFull},
    // Where no file system may be mounted: the file-size limit fails the
    // writes as a full disk would.
    {"FileSizeLimit", TFault::FileSizeLimit, kDiskFull},
    {"MissingFolder", TFault::MissingFolder, kInvalidFilename},
};

INSTANTIATE_TEST_SUITE_P(Faults, SaveFault, ::testing::ValuesIn(kSaveFaults),
                         [](const auto& param) { return std::string(param.param.name); });

std::string FileText(const TModel& m, const std::string& ext) {
  if (ext == ".poj")
    return PojFileText(m);
  if (ext == ".div")
    return DivFileText(m);
  if (ext == ".unm")
    return UnmFileText(m);
  if (ext == ".ubm")
    return UbmFileText(m);
  if (ext == ".mtl")
    return MtlFileText(m);
  if (ext == ".trc")
    return TrcFileText(m);
  return KinFileText(m);
}

// The disk fills up in the middle of a save: there is room for the small
// files, not for the master nodes of a 20 x 20 grid. Reports, per file,
// "old", "new" or "changed" (neither), leftover files, and what opening the
// folder afterwards gives.
TFindings SaveUntilTheDiskFills(const TModel& previous, const TModel& next) {
  TTempFolder scratch;
  const fs::path root = scratch.Path();
  return Parse(RunInChild([&]() -> std::string {
    std::string why;
    if (!(why = testing::PrivateMounts()).empty() ||
        !(why = testing::MountTmpfs(root, 1 << 20)).empty())
      return "skip " + why;
    const fs::path folder = root / "project";
    fs::create_directory(folder);
    const std::string base = (folder / "p").string();
    SaveProject(previous, base);
    const std::set<std::string> namesBefore = Names(folder);
    if (!(why = testing::FillFileSystem(root / "filler", 4 * 4096)).empty())
      return "skip " + why;
    std::string report = SaveAndReport(next, base);
    for (const char* ext : kExtensions) {
      const std::string now = ReadBytes(base + ext);
      const char* state = now == FileText(previous, ext) ? "old"
                          : now == FileText(next, ext)   ? "new"
                                                         : "changed";
      report += std::string("note ") + state + " " + ext + "\n";
      if (std::string(state) == "changed")
        report += std::string("changed ") + ext + "\n";
    }
    for (const std::string& name : Names(folder))
      if (!namesBefore.count(name))
        report += "extra " + name + "\n";
    TModel reopened;
    SetModelDefaults(reopened, 1, 1, 1.0, 1.0, 1.0, 1.0);
    try {
      OpenProject(reopened, base);
      const std::string text = ProjectText(reopened);
      report += text == ProjectText(previous) ? "note reopened previous\n"
                : text == ProjectText(next)   ? "note reopened next\n"
                                              : "note reopened a mixture\n";
    } catch (const std::exception& e) {
      report += std::string("note reopened refused: ") + e.what() + "\n";
    }
    return report;
  }));
}

bool Has(const std::vector<std::string>& notes, const std::string& note) {
  return std::find(notes.begin(), notes.end(), note) != notes.end();
}

TEST(SaveOntoAFillingDisk, EveryFileIsWholeOldOrWholeNew) {
  const TModel previous = PreviousModel();
  const TModel next = MakeGrid(20, 20);
  const TFindings f = SaveUntilTheDiskFills(previous, next);
  if (!f.skip.empty())
    GTEST_SKIP() << "this system does not allow the fault: " << f.skip;
  EXPECT_EQ(f.error, kDiskFull);
  EXPECT_THAT(f.changed, ::testing::IsEmpty()) << "files cut short";
  EXPECT_THAT(f.extra, ::testing::IsEmpty()) << "temporary files left behind";
  // The disk filled while the files were being written beside the project,
  // so none of them has replaced its old file yet.
  EXPECT_TRUE(Has(f.notes, "note old .poj"));
  EXPECT_TRUE(Has(f.notes, "note old .unm"));
}

// The files together must still be a project: the previous one. Replacing
// the files one by one would leave a new .poj beside the old master nodes, a
// set that opens as neither project.
TEST(SaveOntoAFillingDisk, ThePreviousProjectStillOpens) {
  const TModel previous = PreviousModel();
  const TModel next = MakeGrid(20, 20);
  const TFindings f = SaveUntilTheDiskFills(previous, next);
  if (!f.skip.empty())
    GTEST_SKIP() << "this system does not allow the fault: " << f.skip;
  EXPECT_EQ(f.error, kDiskFull);
  EXPECT_TRUE(Has(f.notes, "note reopened previous")) << ::testing::PrintToString(f.notes);
}

} // namespace
} // namespace orvane
