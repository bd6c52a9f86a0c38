// The material editor's apply step, without its window.

#include "session/MaterialEdit.h"
#include "common/ModelFixtures.h"
#include "tests/session/ModelSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvane::testing {
namespace {

// A 2 x 1 grid whose second block names material 2, which does not exist yet.
TModel TwoBlocksOneMaterial() {
  TModel m = MakeGrid(2, 1);
  m.GridBlocks[1].Material = 2;
  RebuildMesh(m);
  return m;
}

TEST(MaterialEditTest, NewMaterialsReplaceTheListRebuildTheMeshAndForceABoundaryEdit) {
  for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{255}}) {
    SCOPED_TRACE(count);
    TModel m = TwoBlocksOneMaterial();
    ASSERT_EQ(m.ExistingBlocks, (TIntArray{1}));
    session::TProjectSession session(m);
    std::vector<TMaterial> materials(count, TMaterial{2e5, 0.3, 24.0});
    materials[0] = {.Elastic = 3e4, .PossionRate = 0.2, .UnitWeight = 18.5};
    const session::TEditVerdict verdict = session::ApplyMaterials(session, materials, {});
    EXPECT_TRUE(verdict.Applied());
    EXPECT_TRUE(verdict.ForcesBoundaryEdit);
    EXPECT_FALSE(session.ProjectSaved());
    EXPECT_EQ(m.MaterialCount, static_cast<std::int32_t>(count));
    ASSERT_EQ(m.Materials.size(), count);
    EXPECT_EQ(m.Materials[0].Elastic, 3e4);
    EXPECT_EQ(m.Materials[0].PossionRate, 0.2);
    EXPECT_EQ(m.Materials[0].UnitWeight, 18.5);
    EXPECT_EQ(m.ExistingBlocks, count >= 2 ? (TIntArray{1, 2}) : (TIntArray{1}));
  }
}

TEST(MaterialEditTest, MoreMaterialsThanABlockCanNameAreRefusedAndChangeNothing) {
  TModel m = TwoBlocksOneMaterial();
  const TModelSnapshot before(m);
  session::TProjectSession session(m);
  const session::TEditVerdict verdict =
      session::ApplyMaterials(session, std::vector<TMaterial>(256, TMaterial{1.0, 0.3, 1.0}), {});
  EXPECT_FALSE(verdict.Applied());
  EXPECT_EQ(verdict.Refusal, "Materials: it holds 256 materials; at most 255 are allowed");
  EXPECT_EQ(TModelSnapshot(m), before);
  EXPECT_TRUE(session.ProjectSaved());
}

TEST(MaterialEditTest, AValueOutsideItsRangeIsRefusedNamingTheFirstSuchRow) {
  const double inf = std::numeric_limits<double>::infinity();
  const TMaterial good{.Elastic = 2e5, .PossionRate = 0.3, .UnitWeight = 24.0};
  struct TCase {
    std::size_t Row; // 1-based
    TMaterial Material;
    const char* Why; // empty: accepted
  };
  const TCase cases[] = {
      {2, {0.0, 0.3, 24.0}, "the elastic modulus must be larger than zero"},
      {1, {-2e5, 0.3, 24.0}, "the elastic modulus must be larger than zero"},
      {1, {std::nan(""), 0.3, 24.0}, "the elastic modulus must be larger than zero"},
      {1, {inf, 0.3, 24.0}, "the elastic modulus must be larger than zero"},
      {2, {2e5, 0.0, 24.0}, "Poisson's ratio must be larger than zero"},
      {2, {2e5, -0.1, 24.0}, "Poisson's ratio must be larger than zero"},
      {2, {2e5, 0.5, 24.0}, "Poisson's ratio must lie below 0.5"},
      {1, {2e5, 7.5, 24.0}, "Poisson's ratio must lie below 0.5"},
      {2, {2e5, 0.3, 0.0}, "the unit weight must be larger than zero"},
      {2, {2e5, 0.3, -inf}, "the unit weight must be larger than zero"},
      // Each value is judged in the order of the columns.
      {2, {0.0, 0.5, 0.0}, "the elastic modulus must be larger than zero"},
      {2, {2e5, 0.4999999, 1e-300}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("row ") + std::to_string(c.Row) + ": " + c.Why);
    TModel m = TwoBlocksOneMaterial();
    const TModelSnapshot before(m);
    session::TProjectSession session(m);
    // A bad row after the named one is not the one named.
    std::vector<TMaterial> materials{good, good, {-1.0, 0.9, -1.0}};
    materials[c.Row - 1] = c.Material;
    if (std::string(c.Why).empty()) {
      materials.pop_back();
      EXPECT_TRUE(session::ApplyMaterials(session, materials, {}).Applied());
      EXPECT_EQ(m.Materials[c.Row - 1].PossionRate, c.Material.PossionRate);
      continue;
    }
    const session::TEditVerdict verdict = session::ApplyMaterials(session, materials, {});
    EXPECT_EQ(verdict.Refusal, std::string("All materials must be real number larger than zero\n") +
                                   "Row " + std::to_string(c.Row) + ": " + c.Why);
    EXPECT_FALSE(verdict.ForcesBoundaryEdit);
    EXPECT_EQ(TModelSnapshot(m), before);
    EXPECT_TRUE(session.ProjectSaved());
  }
}

} // namespace
} // namespace orvane::testing
