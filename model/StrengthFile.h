#pragma once
// The strength file, base path + ".str": one line per material in material
// order, "Model Cohesion FrictionAngle DilatancyAngle", the reals in the
// form of the .mtl file. A project without one is wholly elastic, so the
// file is written only while some material is Mohr-Coulomb.
//
// Unlike the seven older files it is read line by line and strictly: it
// came later, and a line that is short or holds a stray token would
// otherwise give some material another material's strength.

#include "Model.h"

#include <cstddef>
#include <string>
#include <vector>

namespace orvane {

inline constexpr const char* kStrengthExtension = ".str";

// One entry per material of the model, elastic for a material without one.
std::string StrFileText(const TModel& m);

// The strengths of `materialCount` materials from the file's bytes. Lines
// end at CR LF, CR or LF, a Ctrl-Z ends the file and blank lines are passed
// over. Raises EProjectError naming `path` and the line: a line without
// exactly four fields, a field that the strict number parsers refuse, a
// Model other than 0 or 1, and more or fewer lines than materials.
std::vector<TStrength> ParseStrengths(const std::string& bytes, const std::string& path,
                                      std::size_t materialCount);

// Reads base path + ".str" into m.Strengths for the materials that `m`
// holds; a project without the file gets elastic materials. Raises
// EInOutError when the file exists and cannot be read.
void ReadStrFile(TModel& m, const std::string& basePath);

} // namespace orvane
