// A project whose mesh would need more memory than the machine has is
// refused with a message that says why, before the mesh is allocated and
// without touching the model that was open.

#include "common/ModelFixtures.h"

#include "model/InOutError.h"
#include "model/ProjectChecks.h"
#include "model/ProjectFiles.h"
#include "model/ProjectOpen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace orvane {
namespace {

using orvane::testing::ExamplesDir;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;
using ::testing::HasSubstr;

std::string ProjectText(const TModel& m) {
  return PojFileText(m) + "|" + DivFileText(m) + "|" + UnmFileText(m) + "|" + UbmFileText(m) + "|" +
         MtlFileText(m) + "|" + TrcFileText(m) + "|" + KinFileText(m);
}

// The peak resident memory of this process since the last reset, in KiB;
// -1 when the system cannot reset it.
long ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.close();
  return clear.fail() ? -1 : 0;
}

long PeakMemoryKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == "VmHWM:" && status >> value)
      return value;
  }
  return -1;
}

long CurrentMemoryKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == "VmRSS:" && status >> value)
      return value;
  }
  return -1;
}

std::string Divisions(int count, int subDivision) {
  std::string line;
  for (int k = 0; k < count; ++k)
    line += std::to_string(subDivision) + " 1.0 ";
  return line;
}

struct THugeProject {
  const char* name;
  std::string poj;
  std::string div; // empty: no .div file
  const char* refusedFile;
  const char* reason;
  std::int64_t meshBytes = 0; // set when only the memory limit refuses it
};

class HugeProject : public ::testing::TestWithParam<THugeProject> {};

TEST_P(HugeProject, IsRefusedQuicklyBeforeAnyAllocation) {
  const THugeProject& c = GetParam();
  if (c.meshBytes > 0 && c.meshBytes <= MeshMemoryLimit())
    GTEST_SKIP() << "this machine could hold the mesh";
  TTempFolder folder;
  const std::string base = (folder / "huge");
  WriteBytes(base + ".poj", c.poj);
  if (!c.div.empty())
    WriteBytes(base + ".div", c.div);

  TModel m;
  SetModelDefaults(m, 1, 1, 1.0, 1.0, 1.0, 1.0);
  ASSERT_EQ(OpenProject(m, ExamplesDir() + "/shaped4x3/shaped4x3"), TOpenResult::Opened);
  const std::string before = ProjectText(m);

  const bool measured = ResetPeakMemory() == 0;
  const long startKiB = CurrentMemoryKiB();
  const auto start = std::chrono::steady_clock::now();
  try {
    OpenProject(m, base);
    ADD_FAILURE() << "the project was opened";
  } catch (const EProjectError& e) {
    EXPECT_THAT(e.what(), HasSubstr(base + c.refusedFile + ": the mesh would have"));
    EXPECT_THAT(e.what(), HasSubstr(c.reason));
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 2.0) << "refused only after it started building";
  if (measured) {
    // Reading the files takes a little; the mesh would take gigabytes.
    EXPECT_LT(PeakMemoryKiB() - startKiB, 64 * 1024) << "memory grew before the refusal";
  }
  EXPECT_EQ(ProjectText(m), before) << "the open model changed";
}

const THugeProject kHugeProjects[] = {
    // 100000 x 100000 blocks of 1000 x 1000 elements each: refused on the
    // grid size alone, before the 1.4 MB .div is read.
    {"GridOfSubDividedBlocks", "100000 100000\r\n",
     Divisions(100000, 1000) + "\r\n" + Divisions(100000, 1000), ".poj",
     "more than node numbers can count"},
    // The same grid where the defaults would complete it.
    {"GridAlone", "100000 100000\r\n", "", ".poj", "more than node numbers can count"},
    // One block, but subdivided past what 32-bit node numbers can count.
    {"OneBlockSubDividedPastTheNumbering", "1 1\r\n", "100000 1.0\r\n100000 1.0", ".div",
     "more than node numbers can count"},
    // Node numbers suffice (46001 x 46001 nodes), the memory does not:
    // about 150 GiB of mesh.
    {"OneBlockSubDividedPastTheMemory", "1 1\r\n", "23000 1.0\r\n23000 1.0", ".div",
     "MiB this machine can give it", MeshBytes(46001, 46001)},
};

INSTANTIATE_TEST_SUITE_P(Limits, HugeProject, ::testing::ValuesIn(kHugeProjects),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace orvane
