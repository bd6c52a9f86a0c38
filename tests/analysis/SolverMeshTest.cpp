// The mesh that the checks read before the input is written is the mesh
// that the input files give the solver: the same numbering, codes and
// materials, or a check would judge another job than the one it guards.

#include "AnalysisFixtures.h"

#include "analysis/AnalysisInput.h"
#include "analysis/SolverMesh.h"
#include "model/ProjectOpen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace orvane::testing {
namespace {

TEST(SolverMesh, IsWhatTheInputFilesSay) {
  TModel m;
  SetModelDefaults(m, 1, 1, 1.0, 1.0, 1.0, 1.0);
  // The project leaves two blocks out and holds a path of nodes: the compact
  // numbers skip the nodes that no element uses.
  ASSERT_EQ(OpenProject(m, ExamplesDir() + "/shaped4x3/shaped4x3"), TOpenResult::Opened);
  m.Materials[0].PossionRate = 0.4999999999999999; // written as 0.5
  const TSolverMesh mesh = SolverMeshOf(m);
  TWorkFolder work;
  WriteAnalysisInput(m, work.Paths());

  std::istringstream elements(ReadBytes(work.Paths().ElementFile));
  std::size_t k = 0;
  for (std::array<std::int32_t, 7> line{}; elements >> line[0];) {
    for (std::size_t i = 1; i < 7; ++i)
      elements >> line[i];
    ASSERT_LT(k, mesh.Elements.size());
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_EQ(mesh.Elements[k].Nodes[i] + 1, line[i]) << "element " << k + 1;
    EXPECT_EQ(mesh.Elements[k].Material, line[6]) << "element " << k + 1;
    ++k;
  }
  EXPECT_EQ(k, mesh.Elements.size());

  std::istringstream nodes(ReadBytes(work.Paths().NodeFile));
  k = 0;
  double x = 0.0, y = 0.0;
  std::int32_t iu = 0, iv = 0;
  std::size_t held = 0;
  while (nodes >> x >> y >> iu >> iv) {
    ASSERT_LT(k, mesh.Nodes.size());
    EXPECT_NEAR(mesh.Nodes[k].X, x, 1e-12 * std::max(1.0, std::abs(x))) << "node " << k + 1;
    EXPECT_NEAR(mesh.Nodes[k].Y, y, 1e-12 * std::max(1.0, std::abs(y))) << "node " << k + 1;
    EXPECT_EQ(mesh.Nodes[k].HeldX, iu == 0) << "node " << k + 1;
    EXPECT_EQ(mesh.Nodes[k].HeldY, iv == 0) << "node " << k + 1;
    held += iu == 0 ? 1 : 0;
    ++k;
  }
  EXPECT_EQ(k, mesh.Nodes.size());
  EXPECT_GT(held, 0u);

  std::istringstream materials(ReadBytes(work.Paths().MaterialFile));
  k = 0;
  double elastic = 0.0, possionRate = 0.0, unitWeight = 0.0;
  while (materials >> elastic >> possionRate >> unitWeight) {
    ASSERT_LT(k, mesh.Materials.size());
    EXPECT_EQ(mesh.Materials[k].Elastic, elastic);
    EXPECT_EQ(mesh.Materials[k].PossionRate, possionRate);
    ++k;
  }
  EXPECT_EQ(k, mesh.Materials.size());
  EXPECT_EQ(mesh.Materials[0].PossionRate, 0.5);
}

} // namespace
} // namespace orvane::testing
