#pragma once
// Where CalculiX is installed, and the nodal displacements it prints
// (*NODE PRINT, U) read back from its .dat file.

#include "TempFolder.h"

#include <array>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace orvanesolve::testing {

inline std::string Calculix() {
  for (const char* path : {"/usr/bin/ccx", "/usr/local/bin/ccx"})
    if (::access(path, X_OK) == 0)
      return path;
  return {};
}

// Displacements (u, v) of the nodes 1..count.
inline std::map<std::size_t, std::array<double, 2>> CalculixDisplacements(const std::string& path,
                                                                          std::size_t count) {
  std::istringstream text(ReadBytes(path));
  std::map<std::size_t, std::array<double, 2>> u;
  std::string line;
  while (std::getline(text, line)) {
    std::istringstream fields(line);
    std::size_t node = 0;
    double x = 0, y = 0, z = 0;
    if (fields >> node >> x >> y >> z && node >= 1 && node <= count)
      u[node] = {x, y};
  }
  return u;
}

} // namespace orvanesolve::testing
