/*
 * Opens and saves a project as its set of files and builds the default parts of a model. Which
 * files exist sets a level, and the level decides what is read and checked and what is defaulted.
 * Everything is built in a fresh model and moved into the caller's model only at the end, so a
 * throw leaves that model as it was. Saving writes every file to a temporary beside its target
 * before any target is replaced.
 */
#include "ProjectOpen.h"

#include "GridLines.h"
#include "MeshRebuild.h"
#include "Numbering.h"
#include "ProjectChecks.h"
#include "ProjectFiles.h"
#include "StrengthFile.h"
#include "TextWriter.h"

#include <sys/stat.h>

namespace orvane {

namespace {

// Only a regular file counts; a directory with the same name does not.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void ReadCheckedPoj(TModel& m, const std::string& base) {
  ReadPojFile(m, base);
  CheckGridSize(m, base + ".poj");
}

void ReadCheckedDiv(TModel& m, const std::string& base) {
  ReadDivFile(m, base);
  CheckDivisions(m, base + ".div");
}

void CheckedDefaultDivisions(TModel& m, const std::string& base) {
  DefaultDivisions(m);
  // The defaults can still make a mesh too large for the grid of the .poj.
  CheckDivisions(m, base + ".poj");
}

} // namespace

// Drops the last four characters, the dot and extension: "dam.poj" gives "dam"; a name of four
// characters or fewer gives an empty string.
std::string ProjectBasePathOf(const std::string& fileName) {
  return fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

// Level 1 has only .poj, level 2 adds .div, level 3 has all seven; if any of the last five is
// missing, the ones present are ignored.
std::int32_t ProjectLevel(const std::string& basePath) {
  if (!FileExists(basePath + ".poj"))
    return 0;
  if (!FileExists(basePath + ".div"))
    return 1;
  for (const char* ext : {".ubm", ".unm", ".mtl", ".trc", ".kin"})
    if (!FileExists(basePath + ext))
      return 2;
  return 3;
}

TOpenResult OpenProject(TModel& m, const std::string& basePath) {
  const std::int32_t level = ProjectLevel(basePath);
  if (level == 0)
    return TOpenResult::ProjectNotExist;
  TModel fresh;
  // The defaults are carried over because the lower levels build their missing parts from them.
  fresh.ModelDefaults = m.ModelDefaults;
  switch (level) {
  // The order matters: .poj sets the grid size that .div needs, .unm and .ubm need the grid lines,
  // and the boundary files need the mesh from RebuildMesh.
  case 3:
    ReadMtlFile(fresh, basePath);
    CheckMaterials(fresh, basePath + ".mtl");
    ReadStrFile(fresh, basePath);
    ReadCheckedPoj(fresh, basePath);
    ReadCheckedDiv(fresh, basePath);
    ReadUnmFile(fresh, basePath);
    CheckMasterNodes(fresh, basePath + ".unm");
    ReadUbmFile(fresh, basePath);
    CheckGridBlocks(fresh, basePath + ".ubm");
    RebuildMesh(fresh);
    ReadTrcFile(fresh, basePath);
    CheckBoundaryEnds(fresh, fresh.Tractions, basePath + ".trc");
    ReadKinFile(fresh, basePath);
    CheckBoundaryEnds(fresh, fresh.Kinematics, basePath + ".kin");
    break;
  case 2:
    DefaultMaterials(fresh);
    ReadCheckedPoj(fresh, basePath);
    ReadCheckedDiv(fresh, basePath);
    DefaultMasterNodes(fresh);
    DefaultGridBlocks(fresh);
    RebuildMesh(fresh);
    DefaultTractions(fresh);
    DefaultKinematics(fresh);
    break;
  default: // 1
    ReadCheckedPoj(fresh, basePath);
    CheckedDefaultDivisions(fresh, basePath);
    DefaultMaterials(fresh);
    DefaultMasterNodes(fresh);
    DefaultGridBlocks(fresh);
    RebuildMesh(fresh);
    DefaultTractions(fresh);
    DefaultKinematics(fresh);
    break;
  }
  // Reached only once every read and check has passed.
  m = std::move(fresh);
  return TOpenResult::Opened;
}

void SaveProject(const TModel& m, const std::string& basePath) {
  // All files are written beside the project before any of them replaces
  // its old file: a disk that fills half-way through must not leave new
  // sizes beside old master nodes, a set that opens as neither project.
  std::vector<std::pair<std::string, std::string>> texts = {
      {".poj", PojFileText(m)}, {".mtl", MtlFileText(m)}, {".trc", TrcFileText(m)},
      {".kin", KinFileText(m)}, {".div", DivFileText(m)}, {".unm", UnmFileText(m)},
      {".ubm", UbmFileText(m)}};
  // A strength file is added only when some material is Mohr-Coulomb.
  const bool strengths = AnyMohrCoulomb(m);
  if (strengths)
    texts.emplace_back(kStrengthExtension, StrFileText(m));
  std::vector<std::pair<std::string, std::string>> written; // temporary, target
  try {
    for (const auto& [ext, text] : texts) {
      const std::string path = basePath + ext;
      // The temporary's path is kept beside its target, so a failure can remove it and the
      // replacement can find it.
      written.emplace_back(WriteTemporaryBeside(path, text), path);
    }
  } catch (...) {
    // A failure while writing removes every temporary written so far and leaves all targets
    // untouched.
    for (const auto& [temporary, path] : written)
      RemoveTemporary(temporary);
    throw;
  }
  for (std::size_t k = 0; k < written.size(); ++k) {
    try {
      // Targets are replaced in list order; after a failed replacement the later temporaries are
      // removed, while the files already replaced keep their new text.
      ReplaceWithTemporary(written[k].first, written[k].second);
    } catch (...) {
      for (std::size_t rest = k + 1; rest < written.size(); ++rest)
        RemoveTemporary(written[rest].first);
      throw;
    }
  }
  // Removed last, once the new materials are in place: left behind, an old
  // strength file would make the elastic materials Mohr-Coulomb again on
  // the next open, and removed first it would be lost with a save that fails.
  if (!strengths)
    RemoveFileIfPresent(basePath + kStrengthExtension);
}

void DefaultDivisions(TModel& m) {
  const TDivision d{m.ModelDefaults.DefaultSubDivision, m.ModelDefaults.DefaultLength};
  // A negative count gives no divisions.
  m.XDivisions.assign(static_cast<std::size_t>(std::max(m.ncol, 0)), d);
  m.YDivisions.assign(static_cast<std::size_t>(std::max(m.nrow, 0)), d);
  RebuildGridLines(m);
}

void DefaultMasterNodes(TModel& m) {
  const std::int64_t count = (std::int64_t{m.ncol} + 1) * (std::int64_t{m.nrow} + 1);
  m.MasterNodes.assign(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), TMasterNode{});
  UpdateMasterNodeGrid(m);
  for (TMasterNode& n : m.MasterNodes) {
    // The shaped positions start equal to the unshaped ones.
    n.ShapedX = n.UnshapedX;
    n.ShapedY = n.UnshapedY;
  }
}

void DefaultGridBlocks(TModel& m) {
  const std::int64_t count = std::int64_t{std::max(m.ncol, 0)} * std::max(m.nrow, 0);
  m.GridBlocks.assign(static_cast<std::size_t>(count), TGridBlock{});
  const std::int32_t rows = m.nrow + 1;
  // Blocks are numbered with nrow per column and nodes with nrow + 1: with nrow = 2, block 1 at
  // (1,1) has the corners 1, 4, 5 and 2.
  for (std::int32_t i = 1; i <= m.ncol; ++i)
    for (std::int32_t j = 1; j <= m.nrow; ++j)
      m.GridBlocks[GridNumber(m.nrow, i, j) - 1] = {
          GridNumber(rows, i, j), GridNumber(rows, i + 1, j), GridNumber(rows, i + 1, j + 1),
          GridNumber(rows, i, j + 1), m.ModelDefaults.DefaultMaterial};
  m.BlockSpans.assign(static_cast<std::size_t>(count), TBlockSpan{});
  RebuildBlockSpans(m);
}

void DefaultMaterials(TModel& m) {
  m.MaterialCount = 1;
  m.Materials = {{m.ModelDefaults.DefaultElastic, m.ModelDefaults.DefaultPossionRate,
                  m.ModelDefaults.DefaultUnitWeight}};
  // The single default material gets one default strength to go with it.
  m.Strengths = {TStrength{}};
}

void DefaultTractions(TModel& m) {
  m.Tractions.clear();
  // shrink_to_fit also gives back the memory of a large earlier list.
  m.Tractions.shrink_to_fit();
  m.TractionValues.clear();
  m.TractionValues.shrink_to_fit();
}

void DefaultKinematics(TModel& m) {
  m.Kinematics.clear();
  m.Kinematics.shrink_to_fit();
  m.KinematicValues.clear();
  m.KinematicValues.shrink_to_fit();
}

} // namespace orvane
