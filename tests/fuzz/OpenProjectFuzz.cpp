// Opens a project made of fuzzed files at every completeness level.
//
// Input: the first byte chooses the file set, the rest is split at '|' into
// the texts of .poj, .div, .unm, .ubm, .mtl, .trc and .kin (missing parts are
// empty files). Bits 0-1 of the first byte give the level to build: 0 leaves
// out the .poj, 1 the .div, 2 one or more of the other five (bits 2-6 say
// which exist), 3 none. Files that the level ignores still exist per bits
// 2-6, so that the open must also leave them alone.
//
// Checks besides the sanitizers:
// - only EInOutError and EProjectError may leave OpenProject;
// - after a failed open, or a missing project, the previous model is
//   unchanged in every field;
// - after a successful open, every number in the derived data names an item
//   that exists, the model saves and reopens to the same files, and the
//   solver input written from it reads back as a mesh that the result
//   viewer can draw.

#include "FuzzSupport.h"

#include "analysis/AnalysisInput.h"
#include "analysis/ResultCheck.h"
#include "analysis/ResultReaders.h"
#include "model/InOutError.h"
#include "model/Model.h"
#include "model/ProjectChecks.h"
#include "model/ProjectOpen.h"

#include <array>
#include <cstdint>
#include <string>

using namespace orvane;
using namespace orvane::fuzz;

namespace {

constexpr std::array<const char*, 7> kExtensions = {".poj", ".div", ".unm", ".ubm",
                                                    ".mtl", ".trc", ".kin"};

// The model that every input tries to replace: small, but with every part
// filled, boundary entries included, so that a partial replacement shows.
constexpr std::array<const char*, 7> kPreviousProject = {
    "2 1\r\n",
    "1  1.00000000000000E+0000 2  5.00000000000000E-0001 \r\n1  2.00000000000000E+0000 ",
    "1 1  0.00000000000000E+0000  0.00000000000000E+0000  0.00000000000000E+0000 "
    " 0.00000000000000E+0000\r\n"
    "2 3  0.00000000000000E+0000  2.00000000000000E+0000  0.00000000000000E+0000 "
    " 2.00000000000000E+0000\r\n"
    "3 7  1.00000000000000E+0000 -1.00000000000000E-0001  1.00000000000000E+0000 "
    " 0.00000000000000E+0000\r\n"
    "4 9  1.00000000000000E+0000  2.00000000000000E+0000  1.00000000000000E+0000 "
    " 2.00000000000000E+0000\r\n"
    "7 19  1.50000000000000E+0000  0.00000000000000E+0000  1.50000000000000E+0000 "
    " 0.00000000000000E+0000\r\n"
    "8 21  1.50000000000000E+0000  2.00000000000000E+0000  1.50000000000000E+0000 "
    " 2.00000000000000E+0000\r\n",
    "1 3 4 2 1\r\n3 5 6 4 2\r\n",
    " 2.10000000000000E+0005  3.00000000000000E-0001  7.85000000000000E+0001\r\n"
    " 3.00000000000000E+0004  2.00000000000000E-0001  2.40000000000000E+0001\r\n",
    "1 5  1.00000000000000E+0001  0.00000000000000E+0000\r\n",
    "1 2 1 1  0.00000000000000E+0000  0.00000000000000E+0000\r\n"};

TModel g_previous;
std::string g_previousFingerprint;
std::string g_base;
std::string g_resaveBase;

void WriteProject(const std::string& base, const std::array<std::string_view, 7>& texts,
                  const std::array<bool, 7>& present) {
  for (std::size_t k = 0; k < kExtensions.size(); ++k) {
    if (present[k])
      PutFile(base + kExtensions[k], texts[k]);
    else
      RemoveFile(base + kExtensions[k]);
  }
}

void CheckUnchanged(const TModel& m, const std::string& how) {
  if (ModelFingerprint(m) != g_previousFingerprint)
    Fail("the previous model changed after " + how);
}

void CheckNumbers(const TIntArray& numbers, std::size_t count, const std::string& what) {
  for (const std::int32_t n : numbers)
    if (n < 1 || static_cast<std::size_t>(n) > count)
      Fail(what + " holds " + std::to_string(n) + ", beyond 1.." + std::to_string(count));
}

void CheckBoundaryLists(const TModel& m, const std::vector<TBoundary>& entries,
                        std::size_t elementNodes, const char* what) {
  for (const TBoundary& b : entries) {
    CheckNumbers(b.MasterNodeList, m.MasterNodes.size(), std::string(what) + " master list");
    CheckNumbers(b.ElementNodeList, elementNodes, std::string(what) + " element list");
    CheckNumbers(b.SubElementNodeList, m.SubNodes.size(), std::string(what) + " sub list");
  }
}

// Later steps index one array by the numbers held in another.
void CheckDerivedNumbers(const TModel& m) {
  const auto elementNodes = static_cast<std::size_t>(m.NEX()) * static_cast<std::size_t>(m.NEY());
  if (m.SubNodes.size() != static_cast<std::size_t>(m.NSX()) * static_cast<std::size_t>(m.NSY()))
    Fail("SubNodes does not hold NSX x NSY nodes");
  if (m.ElementNodeToSubNode.size() != elementNodes)
    Fail("ElementNodeToSubNode does not hold NEX x NEY entries");
  if (m.SubNodeRenumber.size() != m.SubNodes.size())
    Fail("SubNodeRenumber does not hold an entry per sub node");
  CheckNumbers(m.ExistingBlocks, m.GridBlocks.size(), "ExistingBlocks");
  CheckNumbers(m.MasterUsedNodes, m.MasterNodes.size(), "MasterUsedNodes");
  for (const TElement& e : m.Elements) {
    CheckNumbers({e.BottomLeft, e.BottomRight, e.TopRight, e.TopLeft}, elementNodes, "an element");
    if (e.Block < 0 || static_cast<std::size_t>(e.Block) > m.GridBlocks.size())
      Fail("an element names the block " + std::to_string(e.Block));
  }
  CheckNumbers(m.ExistingElements, m.Elements.size(), "ExistingElements");
  CheckNumbers(m.ElementNodeToSubNode, m.SubNodes.size(), "ElementNodeToSubNode");
  CheckNumbers(m.ElementUsedNodes, elementNodes, "ElementUsedNodes");
  for (const TSubElement& s : m.SubElements) {
    CheckNumbers(TIntArray(s.Nodes.begin(), s.Nodes.end()), m.SubNodes.size(), "a sub-element");
    CheckNumbers({s.Element}, m.Elements.size(), "a sub-element's element");
  }
  CheckNumbers(m.ExistingSubElements, m.SubElements.size(), "ExistingSubElements");
  CheckNumbers(m.SubUsedNodes, m.SubNodes.size(), "SubUsedNodes");
  CheckBoundaryLists(m, m.Tractions, elementNodes, "a traction");
  CheckBoundaryLists(m, m.Kinematics, elementNodes, "a kinematic entry");
}

// What Analyze Mode writes must read back as a mesh the viewer can draw
// with a result of a row per node.
void CheckSolverInput(const TModel& m) {
  const std::string elementFile = ScratchDir() + "/data.iel";
  const std::string nodeFile = ScratchDir() + "/data.nnd";
  TResultData read;
  try {
    WriteElementFile(m, elementFile);
    WriteNodeFile(m, nodeFile);
    ReadNodeFile(nodeFile, read);
    ReadElementFile(elementFile, read);
  } catch (const EInOutError& e) {
    Fail(std::string("the solver input of an opened model fails: ") + e.what());
  }
  if (read.ResultNodes.size() != m.SubUsedNodes.size())
    Fail("the node file does not hold the used sub nodes");
  if (read.ResultElements.size() != 2 * m.ExistingElements.size())
    Fail("the element file does not hold the existing sub-elements");
  read.ResultValues.assign(read.ResultNodes.size(), T1DFloats{0.0, 1.0});
  const std::string mismatch = ResultMismatch(read, 2);
  if (!mismatch.empty())
    Fail("the solver input of an opened model does not fit together: " + mismatch);
}

// A model that opened must save to files that open to the same model.
void CheckResave(const TModel& opened) {
  const std::string text = ProjectText(opened);
  try {
    SaveProject(opened, g_resaveBase);
  } catch (const EInOutError& e) {
    Fail(std::string("saving the opened model failed: ") + e.what());
  }
  if (ProjectLevel(g_resaveBase) != 3)
    Fail("a saved project is not complete");
  TModel again;
  again.ModelDefaults = opened.ModelDefaults;
  try {
    if (OpenProject(again, g_resaveBase) != TOpenResult::Opened)
      Fail("a saved project does not exist");
  } catch (const std::exception& e) {
    Fail(std::string("a saved project does not open: ") + e.what());
  }
  if (ProjectText(again) != text)
    Fail("a saved project reopens to different files");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Keep accepted meshes small enough for many runs a second; the limit
  // itself is what is being exercised, not the machine's memory.
  SetMeshMemoryLimit(std::int64_t{256} << 10);
  g_base = ScratchDir() + "/p";
  g_resaveBase = ScratchDir() + "/resaved";
  SetModelDefaults(g_previous, 1, 1, 1.0, 1.0, 1.0, 1.0);
  std::array<std::string_view, 7> texts;
  for (std::size_t k = 0; k < texts.size(); ++k)
    texts[k] = kPreviousProject[k];
  WriteProject(g_base, texts, {true, true, true, true, true, true, true});
  try {
    if (OpenProject(g_previous, g_base) != TOpenResult::Opened)
      Fail("the previous project does not exist");
  } catch (const std::exception& e) {
    Fail(std::string("the previous project does not open: ") + e.what());
  }
  g_previousFingerprint = ModelFingerprint(g_previous);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::uint8_t selector = data[0];
  const std::int32_t level = selector & 3;
  std::array<bool, 7> present{};
  for (std::size_t k = 2; k < 7; ++k)
    present[k] = (selector >> k) & 1;
  present[0] = level >= 1;
  present[1] = level >= 2 || (level == 0 && (selector & 0x80));
  if (level == 3)
    present.fill(true);
  if (level == 2 && present[2] && present[3] && present[4] && present[5] && present[6])
    present[6] = false;

  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string_view> parts = SplitParts(input, 7);
  std::array<std::string_view, 7> texts{};
  for (std::size_t k = 0; k < parts.size(); ++k)
    texts[k] = parts[k];
  WriteProject(g_base, texts, present);
  if (ProjectLevel(g_base) != level)
    Fail("the file set does not have level " + std::to_string(level));

  TModel m = g_previous;
  try {
    if (OpenProject(m, g_base) == TOpenResult::ProjectNotExist) {
      if (level != 0)
        Fail("an existing project was reported missing");
      CheckUnchanged(m, "a missing project");
      return 0;
    }
  } catch (const EInOutError& e) {
    CheckUnchanged(m, std::string("a read error: ") + e.what());
    return 0;
  } catch (const EProjectError& e) {
    CheckUnchanged(m, std::string("a refused project: ") + e.what());
    return 0;
  }
  if (level == 0)
    Fail("a project without .poj was opened");
  CheckDerivedNumbers(m);
  CheckResave(m);
  CheckSolverInput(m);
  return 0;
}
