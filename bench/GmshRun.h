#pragma once
// The peer job: gmsh meshing a unit square as a 1000 x 1000 transfinite grid
// of second-order triangles (4,004,001 nodes, 2,000,000 triangles) and
// writing a .msh file.

#include "ChildProcess.h"

#include <string>

namespace orvane::bench {

// Lines of `points` points on each side of the square.
void WriteTransfiniteSquareGeo(const std::string& geoPath, int points);

// True when a program named gmsh is on the PATH.
bool GmshAvailable();

// gmsh -2 -order 2 GEO -o MSH, its output in `logPath`.
TChildRun RunGmsh(const std::string& geoPath, const std::string& mshPath,
                  const std::string& logPath);

} // namespace orvane::bench
