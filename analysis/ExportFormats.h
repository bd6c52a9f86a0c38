#pragma once
// The exported mesh as a VTK XML unstructured grid (ASCII) or a Gmsh mesh
// file of format 2.2 (ASCII).

#include "MeshExport.h"

#include <string>

namespace orvane {

std::string VtuText(const TExportMesh& mesh);
std::string MshText(const TExportMesh& mesh);

// Picks the form by the ending of `path` (".vtu" or ".msh") and writes the
// file through a temporary file, so a failed write leaves no partial file.
// Raises EProjectError for another ending, EInOutError when writing fails.
void WriteExportFile(const std::string& path, const TExportMesh& mesh);

} // namespace orvane
