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
  // Block 2 names material 2 while the fixture has none, so after the rebuild only block 1 exists,
  // as the first test asserts.
  TModel m = MakeGrid(2, 1);
  m.GridBlocks[1].Material = 2;
  RebuildMesh(m);
  return m;
}

TEST(MaterialEditTest, NewMaterialsReplaceTheListRebuildTheMeshAndForceABoundaryEdit) {
  // 255 is the largest list taken, since the next test refuses 256; any count of 2 or more
  // supplies material 2, so block 2 joins ExistingBlocks.
  for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{255}}) {
    SCOPED_TRACE(count);
    TModel m = TwoBlocksOneMaterial();
    ASSERT_EQ(m.ExistingBlocks, (TIntArray{1}));
    session::TProjectSession session(m);
    // The positional fields are Elastic, PossionRate and UnitWeight, as the designated row below
    // shows.
    std::vector<TMaterial> materials(count, TMaterial{2e5, 0.3, 24.0});
    materials[0] = {.Elastic = 3e4, .PossionRate = 0.2, .UnitWeight = 18.5};
    const session::TEditVerdict verdict = session::ApplyMaterials(session, materials, {});
    EXPECT_TRUE(verdict.Applied());
    // Unlike the division and boundary tests, an accepted material apply forces a boundary edit.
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
  // Each of the 256 materials is valid on its own; only the count is refused.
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
  // The elastic modulus must be a finite number above zero, with NaN and infinity refused; the
  // unit weight must be above zero; Poisson's ratio must lie strictly between 0 and 0.5. The last
  // case shows 0.4999999 and a unit weight of 1e-300 pass.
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
    // The case's row overwrites row 1 or 2; row 3 stays bad in all three columns.
    materials[c.Row - 1] = c.Material;
    if (std::string(c.Why).empty()) {
      // Dropping the bad third row leaves a list that must be accepted whole.
      materials.pop_back();
      EXPECT_TRUE(session::ApplyMaterials(session, materials, {}).Applied());
      EXPECT_EQ(m.Materials[c.Row - 1].PossionRate, c.Material.PossionRate);
      continue;
    }
    const session::TEditVerdict verdict = session::ApplyMaterials(session, materials, {});
    EXPECT_EQ(verdict.Refusal, std::string("All materials must be real number larger than zero\n") +
                                   "Row " + std::to_string(c.Row) + ": " + c.Why);
    // A refused material list forces no boundary edit.
    EXPECT_FALSE(verdict.ForcesBoundaryEdit);
    EXPECT_EQ(TModelSnapshot(m), before);
    EXPECT_TRUE(session.ProjectSaved());
  }
}

TEST(MaterialEditTest, StrengthsAreStoredWithTheirRowsAndUndoneWithThem) {
  TModel m = TwoBlocksOneMaterial();
  session::TProjectSession session(m);
  const std::vector<TMaterial> materials(3, TMaterial{2e5, 0.3, 24.0});
  // Row 1 carries a default strength; rows 2 and 3 are Mohr-Coulomb, with fields Model, Cohesion,
  // FrictionAngle and DilatancyAngle in that order.
  const std::vector<TStrength> strengths = {{}, {1, 10.0, 30.0, 5.0}, {1, 0.0, 35.0, 0.0}};
  ASSERT_TRUE(session::ApplyMaterials(session, materials, strengths).Applied());
  EXPECT_EQ(m.Strengths, strengths);
  // The editor deleted row 2: material 3 and its strength become number 2.
  ASSERT_TRUE(
      session::ApplyMaterials(session, {materials[0], materials[2]}, {strengths[0], strengths[2]})
          .Applied());
  // Deleting material 2 removes its strength in the same apply, so material 3's strength moves to
  // index 1.
  EXPECT_EQ(m.Strengths, (std::vector<TStrength>{strengths[0], strengths[2]}));
  session.Undo();
  EXPECT_EQ(m.Strengths, strengths);
  // The second undo goes back past both applies to the fixture's single default strength; Redo
  // then restores the first apply's three.
  session.Undo();
  EXPECT_EQ(m.Strengths, std::vector<TStrength>(1));
  session.Redo();
  EXPECT_EQ(m.Strengths, strengths);
}

TEST(MaterialEditTest, AMaterialWithoutAStrengthIsElastic) {
  TModel m = TwoBlocksOneMaterial();
  m.Strengths = {{1, 5.0, 20.0, 0.0}};
  session::TProjectSession session(m);
  ASSERT_TRUE(session::ApplyMaterials(session, std::vector<TMaterial>(2, TMaterial{1.0, 0.3, 1.0}),
                                      {{1, 1.0, 0.0, 0.0}})
                  .Applied());
  // Two materials but one strength: the list is padded with a default TStrength for material 2,
  // and the fixture's old strength is replaced.
  EXPECT_EQ(m.Strengths, (std::vector<TStrength>{{1, 1.0, 0.0, 0.0}, {}}));
}

TEST(MaterialEditTest, AStrengthOutsideItsRangeIsRefusedNamingTheFirstSuchRow) {
  const TMaterial good{.Elastic = 2e5, .PossionRate = 0.3, .UnitWeight = 24.0};
  const TStrength fine{1, 10.0, 30.0, 5.0};
  struct TCase {
    std::size_t Row; // 1-based
    TStrength Strength;
    const char* Why; // empty: accepted
  };
  // Model must be 0 or 1. For Model 1, Cohesion is at least 0, FrictionAngle lies in [0, 90),
  // DilatancyAngle lies in [0, FrictionAngle], and Cohesion or FrictionAngle must be above 0.
  // DilatancyAngle may equal FrictionAngle, and Model 0 skips all these checks, so -3, 120 and 400
  // pass.
  const TCase cases[] = {
      {1, {2, 10.0, 30.0, 5.0}, "Model 2 must be 0 (linear elastic) or 1 (Mohr-Coulomb)"},
      {2, {-1, 0.0, 0.0, 0.0}, "Model -1 must be 0 (linear elastic) or 1 (Mohr-Coulomb)"},
      {2, {1, -0.01, 30.0, 5.0}, "Cohesion -0.01 must not be below 0"},
      {2, {1, 10.0, -5.0, 0.0}, "FrictionAngle -5 must lie in [0, 90)"},
      {1, {1, 10.0, 90.0, 5.0}, "FrictionAngle 90 must lie in [0, 90)"},
      {2, {1, 10.0, 30.0, 40.0}, "DilatancyAngle 40 must lie in [0, FrictionAngle]"},
      {2, {1, 10.0, 30.0, -1.0}, "DilatancyAngle -1 must lie in [0, FrictionAngle]"},
      {2,
       {1, 0.0, 0.0, 0.0},
       "a Mohr-Coulomb material needs a Cohesion or a FrictionAngle above 0"},
      // The ranges bound a Mohr-Coulomb material; an elastic one's other
      // fields are not its strength.
      {2, {0, -3.0, 120.0, 400.0}, ""},
      {2, {1, 0.0, 89.5, 89.5}, ""},
      {1, {1, 1e-9, 0.0, 0.0}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("row ") + std::to_string(c.Row) + ": " + c.Why);
    TModel m = TwoBlocksOneMaterial();
    const TModelSnapshot before(m);
    session::TProjectSession session(m);
    // A bad row after the named one is not the one named.
    std::vector<TStrength> strengths{fine, fine, {7, -1.0, 95.0, 99.0}};
    // Row 3 has Model 7, which is out of range, and it stays in the list for every refused case.
    strengths[c.Row - 1] = c.Strength;
    if (std::string(c.Why).empty()) {
      strengths.pop_back();
      // Accepted cases apply two materials with two strengths; refused ones apply three, so the
      // bad third strength has a material row.
      EXPECT_TRUE(session::ApplyMaterials(session, {good, good}, strengths).Applied());
      EXPECT_EQ(m.Strengths, strengths);
      continue;
    }
    const session::TEditVerdict verdict =
        session::ApplyMaterials(session, {good, good, good}, strengths);
    EXPECT_EQ(verdict.Refusal, std::string("All strengths must lie within their ranges\n") +
                                   "Row " + std::to_string(c.Row) + ": " + c.Why);
    EXPECT_FALSE(verdict.ForcesBoundaryEdit);
    EXPECT_EQ(TModelSnapshot(m), before);
    // A refusal keeps the fixture's one default strength.
    EXPECT_EQ(m.Strengths, std::vector<TStrength>(1));
    EXPECT_TRUE(session.ProjectSaved());
  }
}

TEST(MaterialEditTest, TheMaterialValuesAreJudgedBeforeTheStrengths) {
  TModel m = TwoBlocksOneMaterial();
  session::TProjectSession session(m);
  // Material row 2 has a zero modulus and strength row 1 a negative Cohesion; the material message
  // wins even though its row comes later.
  const session::TEditVerdict verdict = session::ApplyMaterials(
      session, {{1.0, 0.3, 1.0}, {0.0, 0.3, 1.0}}, {{1, -1.0, 30.0, 0.0}, {}});
  EXPECT_EQ(verdict.Refusal, "All materials must be real number larger than zero\nRow 2: the "
                             "elastic modulus must be larger than zero");
}

} // namespace
} // namespace orvane::testing
