/*
 * Writes a gmsh script for a unit square whose four sides are transfinite lines of `points` points
 * each, meshed as second-order triangles without recombination, then checks whether an executable
 * gmsh exists and runs it on that script. GmshAvailable scans the PATH entries for an executable
 * file named gmsh. RunGmsh passes the argument list to RunChild with gmsh's output going to
 * `logPath`.
 */
#include "GmshRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace orvane::bench {

void WriteTransfiniteSquareGeo(const std::string& geoPath, int points) {
  std::ofstream geo(geoPath, std::ios::binary | std::ios::trunc);
  // The heading counts cells, one fewer than points per side: points = 1001 gives 1000 x 1000.
  geo << "// Unit square, structured " << points - 1 << " x " << points - 1
      << ", cut into second-order triangles\n"
         "Point(1) = {0, 0, 0, 1};\n"
         "Point(2) = {1, 0, 0, 1};\n"
         "Point(3) = {1, 1, 0, 1};\n"
         "Point(4) = {0, 1, 0, 1};\n"
         "Line(1) = {1, 2};\n"
         "Line(2) = {2, 3};\n"
         "Line(3) = {3, 4};\n"
         "Line(4) = {4, 1};\n"
         "Curve Loop(1) = {1, 2, 3, 4};\n"
         "Plane Surface(1) = {1};\n"
         "Transfinite Curve {1, 2, 3, 4} = "
      << points
      << ";\n"
         "Transfinite Surface {1};\n"
         "Mesh.ElementOrder = 2;\n"
         "Mesh.RecombineAll = 0;\n";
  // A failed open or write leaves the stream failed, so this one check covers both.
  if (!geo)
    throw std::runtime_error("cannot write " + geoPath);
}

bool GmshAvailable() {
  const char* path = std::getenv("PATH");
  // An unset PATH reads as empty, so the loop finds nothing and the result is false.
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  // Empty entries, as between two adjacent colons, are skipped rather than tried as "/gmsh".
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && ::access((folder + "/gmsh").c_str(), X_OK) == 0)
      return true;
  return false;
}

TChildRun RunGmsh(const std::string& geoPath, const std::string& mshPath,
                  const std::string& logPath) {
  // "-2" meshes in two dimensions and "-order 2" gives the second-order nodes.
  return RunChild({"gmsh", "-2", "-order", "2", geoPath, "-o", mshPath}, logPath);
}

} // namespace orvane::bench
