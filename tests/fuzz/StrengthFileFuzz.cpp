// The reader of the strength file: the first byte is the material count
// (0 to 7), the rest the file.
//
// Checks besides the sanitizers:
// - only EProjectError leaves the reader, and its message names the file;
// - what it accepts is exactly one strength per material, Model 0 or 1,
//   finite reals, and reads back the same from the text the writer makes
//   of it (the writer rounds to 15 digits, so the second text is compared);
// - opened beside a project of two materials, a refused file leaves the
//   previous model unchanged in every field, and an accepted one saves and
//   reopens to the same files.

#include "FuzzSupport.h"

#include "model/InOutError.h"
#include "model/ProjectChecks.h"
#include "model/ProjectOpen.h"
#include "model/StrengthFile.h"

#include <cmath>
#include <string>

using namespace orvane;
using namespace orvane::fuzz;

namespace {

constexpr const char* kPath = "base.str";

TModel g_previous;
std::string g_previousFingerprint;
std::string g_base;
std::string g_resaveBase;

// Two materials, the second Mohr-Coulomb, on a 2 x 1 grid.
TModel PreviousModel() {
  TModel m;
  SetModelDefaults(m, 1, 1, 1.0, 1.0, 1.0, 1.0);
  m.ncol = 2;
  m.nrow = 1;
  DefaultDivisions(m);
  DefaultMaterials(m);
  m.Materials.push_back({3e4, 0.25, 18.5});
  m.Strengths.push_back({1, 12.5, 32.0, 4.0});
  m.MaterialCount = 2;
  DefaultMasterNodes(m);
  DefaultGridBlocks(m);
  m.GridBlocks[1].Material = 2;
  return m;
}

void CheckParse(const std::string& bytes, std::size_t count) {
  std::vector<TStrength> strengths;
  try {
    strengths = ParseStrengths(bytes, kPath, count);
  } catch (const EProjectError& e) {
    if (std::string(e.what()).rfind(std::string(kPath) + ": ", 0) != 0)
      Fail("a refusal does not name the file: " + std::string(e.what()));
    return;
  }
  if (strengths.size() != count)
    Fail("the strengths differ in number from the materials");
  for (const TStrength& s : strengths) {
    if (s.Model != 0 && s.Model != 1)
      Fail("a Model other than 0 or 1 was accepted");
    if (!std::isfinite(s.Cohesion) || !std::isfinite(s.FrictionAngle) ||
        !std::isfinite(s.DilatancyAngle))
      Fail("a strength that is not finite was accepted");
  }
  TModel m;
  m.Materials.resize(count);
  m.Strengths = strengths;
  const std::string written = StrFileText(m);
  try {
    m.Strengths = ParseStrengths(written, kPath, count);
  } catch (const EProjectError& e) {
    Fail(std::string("the written file is refused: ") + e.what());
  }
  if (StrFileText(m) != written)
    Fail("the written file reads back to other strengths");
}

void CheckOpen(const std::string& bytes) {
  PutFile(g_base + kStrengthExtension, bytes);
  TModel m = g_previous;
  try {
    OpenProject(m, g_base);
  } catch (const EInOutError& e) {
    if (ModelFingerprint(m) != g_previousFingerprint)
      Fail(std::string("the previous model changed after a read error: ") + e.what());
    return;
  } catch (const EProjectError& e) {
    if (ModelFingerprint(m) != g_previousFingerprint)
      Fail(std::string("the previous model changed after a refusal: ") + e.what());
    return;
  }
  if (m.Strengths.size() != m.Materials.size())
    Fail("an opened project has not one strength per material");
  const std::string text = ProjectText(m);
  try {
    SaveProject(m, g_resaveBase);
  } catch (const EInOutError& e) {
    Fail(std::string("saving the opened model failed: ") + e.what());
  }
  TModel again;
  again.ModelDefaults = m.ModelDefaults;
  try {
    OpenProject(again, g_resaveBase);
  } catch (const std::exception& e) {
    Fail(std::string("a saved project does not open: ") + e.what());
  }
  if (ProjectText(again) != text)
    Fail("a saved project reopens to different files");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_base = ScratchDir() + "/p";
  g_resaveBase = ScratchDir() + "/resaved";
  const TModel previous = PreviousModel();
  try {
    SaveProject(previous, g_base);
  } catch (const std::exception& e) {
    Fail(std::string("the previous project cannot be saved: ") + e.what());
  }
  SetModelDefaults(g_previous, 1, 1, 1.0, 1.0, 1.0, 1.0);
  try {
    if (OpenProject(g_previous, g_base) != TOpenResult::Opened)
      Fail("the previous project does not exist");
  } catch (const std::exception& e) {
    Fail(std::string("the previous project does not open: ") + e.what());
  }
  if (g_previous.Strengths != previous.Strengths)
    Fail("the previous project does not keep its strengths");
  g_previousFingerprint = ModelFingerprint(g_previous);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckParse(bytes, data[0] % 8);
  CheckOpen(bytes);
  return 0;
}
