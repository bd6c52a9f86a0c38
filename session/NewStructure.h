#pragma once
// A new structure as the new-structure wizard gathers it: the numbers of
// master grid columns and rows and the division of each, every number with
// the text it was typed as. The checks that keep a structure no project
// could hold from being written, and the two files that make the project.

#include "model/Model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::session {

struct TTypedInteger {
  std::int32_t Value = 0;
  std::string Text;
};

struct TTypedReal {
  double Value = 0.0;
  std::string Text;
};

struct TTypedDivision {
  TTypedInteger SubDivision;
  TTypedReal Length;
};

struct TNewStructure {
  TTypedInteger Columns;
  TTypedInteger Rows;
  // One per column and one per row.
  std::vector<TTypedDivision> XDivisions;
  std::vector<TTypedDivision> YDivisions;
};

// Sizes whose smallest mesh no project could hold; the refusal text, or
// nothing when the sizes can be given divisions.
std::optional<std::string> RefuseNewStructureSizes(std::int32_t ncol, std::int32_t nrow);

// Divisions that each are positive can still add up to a mesh that no
// project could hold; such a project is not written, since it could not be
// opened. The refusal text, or nothing.
std::optional<std::string> RefuseNewStructureDivisions(const TNewStructure& structure);

// The project file: the sizes on one line. Written by the model's writer
// when the sizes were typed as it writes them, and as typed otherwise ("02").
std::string NewStructurePojText(const TNewStructure& structure);

// The linear division file: the SubDivision and Length texts as typed. The
// model's writer gives every Length a fixed exponent field, which is never
// what was typed, so it is not used here.
std::string NewStructureDivText(const TNewStructure& structure);

// Writes the project file under `fileName` and the linear division file
// beside it (the name less its last four characters, plus ".div"), and
// removes the other files of a project of that name: they would describe
// another grid. Raises EInOutError when a file cannot be written. Returns
// the project's base path.
std::string WriteNewStructure(const TNewStructure& structure, const std::string& fileName);

} // namespace orvane::session
