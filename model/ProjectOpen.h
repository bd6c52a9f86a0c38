#pragma once
// Opening a project at whatever completeness its file set has, completing it
// from the defaults, and saving all seven files, with the strength file when
// some material is Mohr-Coulomb.

#include "Model.h"

#include <string>

namespace orvane {

inline constexpr const char* kProjectNotExist = "Project not exist";
inline constexpr const char* kUnknownOpenError = "Unknown error to open project";

// 0: no .poj; 1: .poj only; 2: .poj and .div, some other file missing;
// 3: all seven files.
std::int32_t ProjectLevel(const std::string& basePath);

// The base path of a project file: its name less its last four characters,
// whatever they are (a dot and a three-letter extension are assumed); empty
// for a name of four characters or fewer.
std::string ProjectBasePathOf(const std::string& fileName);

enum class TOpenResult { Opened, ProjectNotExist };

// Replaces the whole model by the project. The project is read into a fresh
// model first, so a read error (EInOutError) or a refused project
// (EProjectError) leaves `m` exactly as it was; so does a missing project,
// which the caller reports as kProjectNotExist.
TOpenResult OpenProject(TModel& m, const std::string& basePath);

// Writes the seven files, and the strength file when some material is
// Mohr-Coulomb: all of them beside the project first, then each replaces its
// old file. A failure while writing raises EInOutError and leaves every old
// file as it was. Without a Mohr-Coulomb material an old strength file is
// removed once the others are in place. The strength file is read only
// with the seven files complete (level 3); a project opened at a lower
// level gets its materials from the defaults, elastic.
void SaveProject(const TModel& m, const std::string& basePath);

void DefaultDivisions(TModel& m);
void DefaultMasterNodes(TModel& m);
void DefaultGridBlocks(TModel& m);
void DefaultMaterials(TModel& m);
void DefaultTractions(TModel& m);
void DefaultKinematics(TModel& m);

} // namespace orvane
