#pragma once
// The mesh as the solver gets it, in the terms its checks need: the nodes in
// the node file's order with their coordinates and held directions, the
// six-node triangles with their corner nodes first and their material, and
// the materials. Orvane builds it from the model before it writes the solver
// input, and orvanesolve from the files it has read, so that both run the
// same checks on the same numbers.

#include "model/Model.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvane {

struct TSolverMeshNode {
  double X = 0.0;
  double Y = 0.0;
  bool HeldX = false; // the code iu is 0
  bool HeldY = false; // the code iv is 0
};

// Nodes 0-based: corner 1, corner 2, corner 3, mid-side 1-2, mid-side 2-3,
// mid-side 3-1. The material 1-based, as the element file has it.
struct TSolverMeshElement {
  std::array<std::int32_t, 6> Nodes{};
  std::int32_t Material = 0;
};

struct TSolverMeshMaterial {
  double Elastic = 0.0;
  double PossionRate = 0.0;
};

struct TSolverMesh {
  std::vector<TSolverMeshNode> Nodes;
  std::vector<TSolverMeshElement> Elements;
  std::vector<TSolverMeshMaterial> Materials;
};

// What WriteAnalysisInput would send: element k is the k-th existing
// sub-element, node k the k-th used sub-element-level node. The materials
// carry the values the material file rounds them to, since a PossionRate
// just below 0.5 can be written as 0.5.
TSolverMesh SolverMeshOf(const TModel& m);

} // namespace orvane
