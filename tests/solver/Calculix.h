#pragma once
// Where CalculiX is installed, and what it prints to its .dat file
// (*NODE PRINT, *EL PRINT) read back.

#include "common/TempFolder.h"

#include <array>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvanesolve::testing {

using orvane::testing::ReadBytes;

inline std::string Calculix() {
  for (const char* path : {"/usr/bin/ccx", "/usr/local/bin/ccx"})
    if (::access(path, X_OK) == 0)
      return path;
  return {};
}

// The number rows of the .dat file's blocks whose heading starts with
// `heading` ("displacements", "stresses", "global coordinates").
inline std::vector<std::vector<double>> CalculixRows(const std::string& path,
                                                     const std::string& heading) {
  std::istringstream text(ReadBytes(path));
  std::vector<std::vector<double>> rows;
  bool inside = false;
  std::string line;
  while (std::getline(text, line)) {
    std::istringstream fields(line);
    std::vector<double> row;
    double value = 0;
    while (fields >> value)
      row.push_back(value);
    if (!fields.eof()) { // a heading
      const auto start = line.find_first_not_of(' ');
      inside = start != std::string::npos && line.compare(start, heading.size(), heading) == 0;
    } else if (inside && !row.empty()) {
      rows.push_back(row);
    }
  }
  return rows;
}

// Displacements (u, v) of the nodes 1..count.
inline std::map<std::size_t, std::array<double, 2>> CalculixDisplacements(const std::string& path,
                                                                          std::size_t count) {
  std::map<std::size_t, std::array<double, 2>> u;
  for (const auto& row : CalculixRows(path, "displacements"))
    if (row.size() == 4 && row[0] >= 1 && row[0] <= static_cast<double>(count))
      u[static_cast<std::size_t>(row[0])] = {row[1], row[2]};
  return u;
}

} // namespace orvanesolve::testing
