#pragma once
// The solver input: the element file and the node file of the existing part
// of the SubElement mesh, the material file and the traction file (forms in
// LoadFiles.h). Each writer creates or truncates its file and raises
// EInOutError when it cannot.

#include "AnalysisPaths.h"
#include "NodeFixity.h"

#include "model/Model.h"

#include <string>

namespace orvane {

// One line per existing sub-element: its three corners, its three mid-side
// nodes (compact node numbers) and its material, each "%5d".
void WriteElementFile(const TModel& m, const std::string& path);

// One line per used sub-element-level node: ShapedX and ShapedY as "%-10e"
// and the codes iu and iv (BuildNodeFixity).
void WriteNodeFile(const TModel& m, const std::string& path);

// One line per material; the edge loads and prescribed displacements.
void WriteMaterialFile(const TModel& m, const std::string& path);
void WriteTractionFile(const TModel& m, const std::string& path);

// What entering analysis mode writes, in its order: element file, node file,
// material file, traction file, run description. The first failure stops it;
// the files written before it stay.
void WriteAnalysisInput(const TModel& m, const TAnalysisPaths& paths);

} // namespace orvane
