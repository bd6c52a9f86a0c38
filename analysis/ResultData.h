#pragma once
// What the result viewer shows: the mesh as it was sent to the solver, read
// back from the node and element files, and the solver's values per node.

#include "model/ModelTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

struct TResultNode {
  double X = 0.0;
  double Y = 0.0;
  std::int32_t iu = 0;
  std::int32_t iv = 0;
};

// Node numbers are 1-based into ResultNodes.
struct TResultElement {
  std::int32_t Corner1 = 0;
  std::int32_t Corner2 = 0;
  std::int32_t Corner3 = 0;
  std::int32_t Mid12 = 0;
  std::int32_t Mid23 = 0;
  std::int32_t Mid31 = 0;
  std::int32_t Material = 0;
};

// One result set, read whole (LoadResultSet): whoever shows or summarises
// results holds its own, so no half-read set is ever in reach.
struct TResultData {
  std::vector<TResultNode> ResultNodes;       // line i of the node file at index i-1
  std::vector<TResultElement> ResultElements; // line i of the element file at index i-1
  T2DFloats ResultValues; // row r for node r+1; column 0 Pressure, column 1 Energy
  // Set when the values are the state at a factor of safety that a safety
  // run found and left beside them.
  std::optional<double> FactorOfSafety;
};

} // namespace orvane
