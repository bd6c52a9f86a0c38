// The slope example is made by the verbs a person uses in the windows: the
// new-structure wizard's files, the node, material, piece and boundary
// editors' apply steps and Save. Made again here, it must come out as the
// files under examples/slope, byte for byte, and be a job the solver takes.
// With ORVANE_WRITE_SLOPE_EXAMPLE set to a folder, the files are also
// written there, which is how the example was made.

#include "common/ModelFixtures.h"
#include "session/AnalysisCheck.h"
#include "session/BoundaryEdit.h"
#include "session/MaterialEdit.h"
#include "session/NewStructure.h"
#include "session/NodeEdit.h"
#include "session/PieceEdit.h"
#include "session/ProjectSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

session::TTypedDivision Division(std::int32_t subDivision, const char* length) {
  return {{subDivision, std::to_string(subDivision)}, {std::stod(length), length}};
}

// A 2:1 slope 10 high on ground 10 deep: the toe at (15, 10), the crest at
// (35, 20), 55 wide. Three columns (before the toe, under the slope, behind
// the crest) and two rows, the line between them half-way down, so that
// every block is a true quadrilateral.
void MakeSlope(const std::string& fileName) {
  session::TNewStructure grid;
  grid.Columns = {3, "3"};
  grid.Rows = {2, "2"};
  grid.XDivisions = {Division(6, "15"), Division(8, "20"), Division(8, "20")};
  grid.YDivisions = {Division(4, "5"), Division(4, "10")};
  session::WriteNewStructure(grid, fileName);

  TModel model;
  session::TProjectSession project(model);
  ASSERT_EQ(project.Open(fileName), TOpenResult::Opened);
  // Master nodes are numbered up each column line, three to a line.
  const struct {
    std::int32_t node;
    double x, y;
  } moves[] = {{3, 0, 10}, {6, 15, 10}, {8, 35, 10}, {9, 35, 20}, {11, 55, 10}, {12, 55, 20}};
  for (const auto& m : moves)
    ASSERT_TRUE(session::MoveMasterNode(project, m.node, m.x, m.y).Applied()) << m.node;
  // Unit weight 20, c = 10, phi = 20 degrees, no dilatancy.
  ASSERT_TRUE(session::ApplyMaterials(project, {{1e5, 0.3, 20}}, {{1, 10, 20, 0}}).Applied());
  ASSERT_TRUE(session::ApplyBlockMaterials(project, {1, 1, 1, 1, 1, 1}).Applied());
  // The sides slide up and down; the base, last so that it has the corners,
  // is held.
  const auto held = [](std::int32_t from, std::int32_t to, std::int32_t iu, std::int32_t iv) {
    return session::TKinematicEntry{from, to, false, {iu, iv, 0.0, 0.0}};
  };
  const session::TBoundaryVerdict boundaries = session::ApplyBoundaries(
      project, {}, {held(1, 3, 0, 1), held(10, 12, 0, 1), held(1, 10, 0, 0)});
  ASSERT_TRUE(boundaries.Applied()) << boundaries.Refusal;
  project.Save();
}

TEST(SlopeExample, MadeByTheEditorsVerbsItIsTheExampleByteForByte) {
  TTempFolder folder;
  const std::string made = (folder.Path() / "slope.poj").string();
  MakeSlope(made);
  if (const char* out = std::getenv("ORVANE_WRITE_SLOPE_EXAMPLE"))
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      fs::copy_file(entry.path(), fs::path(out) / entry.path().filename(),
                    fs::copy_options::overwrite_existing);

  const fs::path example = fs::path(ExamplesDir()) / "slope";
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(example / entry.path().filename()));
    ++files;
  }
  // The seven project files and the strength file of its Mohr-Coulomb
  // material.
  EXPECT_EQ(files, 8u);
  EXPECT_EQ(static_cast<std::size_t>(
                std::distance(fs::directory_iterator(example), fs::directory_iterator{})),
            files);
}

TEST(SlopeExample, OpensAsAMohrCoulombSlopeTheSolverTakes) {
  TModel model;
  session::TProjectSession project(model);
  ASSERT_EQ(project.Open(ExamplesDir() + "/slope/slope.poj"), TOpenResult::Opened);
  ASSERT_EQ(model.Strengths.size(), 1u);
  EXPECT_EQ(model.Strengths[0], (TStrength{1, 10, 20, 0}));
  EXPECT_EQ(model.Materials[0], (TMaterial{1e5, 0.3, 20}));
  const session::TAnalysisCheck check = session::CheckAnalysis(model, TPlaneMode::Strain);
  EXPECT_TRUE(check.Passed()) << check.Refusal;
}

} // namespace
} // namespace orvane::testing
