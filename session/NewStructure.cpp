/*
 * Checks a structure gathered by the new-structure wizard and writes its two project files. Each
 * check fills a scratch model with only what it needs and turns an EProjectError into refusal
 * text. The file texts keep the wizard's typed text wherever the model's writer would not
 * reproduce it.
 */
#include "session/NewStructure.h"

#include "model/GridLines.h"
#include "model/InOutError.h"
#include "model/ProjectChecks.h"
#include "model/ProjectFiles.h"
#include "model/ProjectOpen.h"
#include "model/TextWriter.h"
#include "session/DivisionEdit.h"

#include <filesystem>
#include <system_error>

namespace orvane::session {

namespace {

constexpr const char* kWhat = "New structure";

// Drops the typed texts; the checks use only the values.
std::vector<TDivision> ValuesOf(const std::vector<TTypedDivision>& typed) {
  std::vector<TDivision> divisions;
  divisions.reserve(typed.size());
  for (const TTypedDivision& d : typed)
    divisions.push_back({d.SubDivision.Value, d.Length.Value});
  return divisions;
}

// "2" for 2 matches; "02" or "+2" does not, and is then written as typed.
bool TypedAsWritten(const TTypedInteger& number) {
  return number.Text == std::to_string(number.Value);
}

void AppendTyped(std::string& out, const std::vector<TTypedDivision>& divisions) {
  for (const TTypedDivision& d : divisions)
    out += d.SubDivision.Text + " " + d.Length.Text + " ";
}

} // namespace

// Without divisions, LineCount counts three lines per column and row, the smallest mesh these
// sizes can have.
std::optional<std::string> RefuseNewStructureSizes(std::int32_t ncol, std::int32_t nrow) {
  TModel trial;
  trial.ncol = ncol;
  trial.nrow = nrow;
  try {
    CheckMeshCountable(trial, kWhat);
    CheckGridSize(trial, kWhat);
  } catch (const EProjectError& e) {
    return e.what();
  }
  return std::nullopt;
}

std::optional<std::string> RefuseNewStructureDivisions(const TNewStructure& structure) {
  TModel trial;
  trial.ncol = structure.Columns.Value;
  trial.nrow = structure.Rows.Value;
  trial.XDivisions = ValuesOf(structure.XDivisions);
  trial.YDivisions = ValuesOf(structure.YDivisions);
  // Grid lines come first, as in ApplyDivisions, so that CheckDivisions sees the grid the
  // divisions make.
  RebuildGridLines(trial);
  try {
    CheckMeshCountable(trial, kWhat);
    CheckDivisions(trial, kWhat);
  } catch (const EProjectError& e) {
    return e.what();
  }
  return std::nullopt;
}

std::string NewStructurePojText(const TNewStructure& structure) {
  if (TypedAsWritten(structure.Columns) && TypedAsWritten(structure.Rows)) {
    TModel m;
    m.ncol = structure.Columns.Value;
    m.nrow = structure.Rows.Value;
    return PojFileText(m);
  }
  // Otherwise the typed texts, joined by one space.
  return structure.Columns.Text + " " + structure.Rows.Text + kLineEnd;
}

std::string NewStructureDivText(const TNewStructure& structure) {
  std::string out;
  AppendTyped(out, structure.XDivisions);
  out += kLineEnd;
  AppendTyped(out, structure.YDivisions);
  return out;
}

std::string WriteNewStructure(const TNewStructure& structure, const std::string& fileName) {
  // The project file goes first; if its write raises, the division file is not written and no file
  // is removed.
  WriteFileReplacing(fileName, NewStructurePojText(structure));
  const std::string basePath = ProjectBasePathOf(fileName);
  WriteFileReplacing(basePath + ".div", NewStructureDivText(structure));
  for (const char* extension : {".unm", ".ubm", ".mtl", ".trc", ".kin", ".str"}) {
    std::error_code ignored;
    // The error_code form does not raise, so an absent file, the usual case, or one that cannot be
    // removed does not stop the write.
    std::filesystem::remove(basePath + extension, ignored);
  }
  return basePath;
}

} // namespace orvane::session
