// The solver's checks run on the model before its input is written, each
// refusal worded in the model's terms. Grids here number their master nodes
// up each column: on the 2 x 1 grid 1 2 | 3 4 | 5 6, block 1 on the left.

#include "session/AnalysisCheck.h"
#include "analysis/MaterialFault.h"
#include "analysis/SolverMesh.h"
#include "common/ModelFixtures.h"
#include "model/BoundaryResolution.h"
#include "session/ProjectSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvane::testing {
namespace {

// A kinematic entry from master node `start` to `end` with the codes iu, iv.
void Hold(TModel& m, std::int32_t start, std::int32_t end, std::int32_t iu, std::int32_t iv) {
  // The entry's node span is resolved against the model before it is stored.
  TBoundary entry;
  entry.StartNode = start;
  entry.EndNode = end;
  ResolveBoundaryEntry(m, entry);
  m.Kinematics.push_back(entry);
  // KinematicValues is kept in step with Kinematics, one value per entry, so each entry pushed
  // here gets its codes at the same index.
  m.KinematicValues.push_back({.iu = iu, .iv = iv, .XDeformation = 0.0, .YDeformation = 0.0});
}

// A 2 x 1 grid of a real material, held along its base.
TModel HeldBeam() {
  // On a 2 x 1 grid, master nodes 1, 3 and 5 are the bottom of the three columns, so Hold(m, 1, 5,
  // ...) holds the whole base.
  TModel m = MakeGrid(2, 1, 2);
  // 0.3 lies inside the range that both plane modes accept, so the unchanged beam passes.
  m.Materials[0].PossionRate = 0.3;
  Hold(m, 1, 5, 0, 0);
  return m;
}

// Moves master node n to (x, y) and rebuilds the meshes.
void Shape(TModel& m, std::int32_t n, double x, double y) {
  // Master nodes are numbered from 1, their vector from 0.
  m.MasterNodes[static_cast<std::size_t>(n) - 1].ShapedX = x;
  m.MasterNodes[static_cast<std::size_t>(n) - 1].ShapedY = y;
  // The check works on the rebuilt mesh, so a shape change without this call would go unseen.
  RebuildMesh(m);
}

// Used by the NothingHeld case, where removing every entry leaves all three motions free.
const std::string kNothingHeld =
    "The structure is not held: the part containing block 1 can still move sideways and up and "
    "down, and turn. Set the codes of iu and iv to 0 (held) on a kinematic boundary of that part.";

struct TCheckCase {
  const char* Name;
  std::function<void(TModel&)> Change;
  TPlaneMode Mode;
  // Each case starts from HeldBeam, applies Change, checks in Mode, and compares the whole refusal
  // text.
  std::string Refusal; // empty: passes
};

const TCheckCase kCases[] = {
    {"HeldAlongItsBase", [](TModel&) {}, TPlaneMode::Strain, ""},
    {"NothingHeld",
     [](TModel& m) {
       // Both vectors are cleared together to keep them the same length.
       m.Kinematics.clear();
       m.KinematicValues.clear();
     },
     TPlaneMode::Strain, kNothingHeld},
    {"RollersUnderTheBaseLeaveItSliding", [](TModel& m) { m.KinematicValues[0].iu = 1; },
     TPlaneMode::Strain,
     "The structure is not held: the part containing block 1 can still move sideways. Set the "
     "code of iu to 0 (held) on a kinematic boundary of that part."},
    {"ALeftSideHeldOnlySidewaysLetsItSlideUpAndDown",
     [](TModel& m) {
       m.Kinematics.clear();
       m.KinematicValues.clear();
       // Nodes 1 and 2 form the left side; iu 0 holds them sideways while iv 1 leaves them free up
       // and down.
       Hold(m, 1, 2, 0, 1);
     },
     TPlaneMode::Strain,
     "The structure is not held: the part containing block 1 can still move up and down. Set the "
     "code of iv to 0 (held) on a kinematic boundary of that part."},
    {"OneNodeHeldLeavesATurn",
     [](TModel& m) {
       m.Kinematics.clear();
       m.KinematicValues.clear();
       // A single held node stops both slides, but the beam can still turn about it.
       Hold(m, 1, 1, 0, 0);
     },
     TPlaneMode::Strain,
     "The structure is not held: the part containing block 1 can still turn. Set the codes of iu "
     "and iv to 0 (held) on a kinematic boundary of that part away from the point it turns "
     "about."},
    {"OneNodeHeldUpAndDownLeavesASlideAndATurn",
     [](TModel& m) {
       m.Kinematics.clear();
       m.KinematicValues.clear();
       // Node 5 is the bottom right corner, held only up and down.
       Hold(m, 5, 5, 1, 0);
     },
     TPlaneMode::Strain,
     "The structure is not held: the part containing block 1 can still move sideways and turn. "
     "Set the code of iu to 0 (held) on a kinematic boundary of that part."},
    {"PossionRateOneIsNoMaterial", [](TModel& m) { m.Materials[0].PossionRate = 1.0; },
     TPlaneMode::Strain,
     "Material 1 cannot be solved: PossionRate 1 must lie below 0.5. Change it in the material "
     "editor."},
    {"PossionRateOneHalfOnlyInPlaneStress", [](TModel& m) { m.Materials[0].PossionRate = 0.5; },
     TPlaneMode::Stress, ""},
    {"PossionRateOneHalfIsIncompressibleInPlaneStrain",
     [](TModel& m) { m.Materials[0].PossionRate = 0.5; }, TPlaneMode::Strain,
     "Material 1 cannot be solved: PossionRate 0.5 must lie below 0.5. Change it in the material "
     "editor."},
    {"PossionRateAboveOneHalfInPlaneStress", [](TModel& m) { m.Materials[0].PossionRate = 0.7; },
     TPlaneMode::Stress,
     "Material 1 cannot be solved: PossionRate 0.7 must not exceed 0.5. Change it in the "
     "material editor."},
    {"PossionRateMinusOne", [](TModel& m) { m.Materials[0].PossionRate = -1.0; },
     TPlaneMode::Strain,
     "Material 1 cannot be solved: PossionRate -1 must lie above -1. Change it in the material "
     "editor."},
    {"ElasticZero", [](TModel& m) { m.Materials[0].Elastic = 0.0; }, TPlaneMode::Strain,
     "Material 1 cannot be solved: Elastic 0 must be greater than 0. Change it in the material "
     "editor."},
    {"APossionRateThatTheFileRoundsToOneHalf",
     [](TModel& m) { m.Materials[0].PossionRate = 0.4999999999999999; }, TPlaneMode::Strain,
     "Material 1 cannot be solved: PossionRate 0.5 must lie below 0.5. Change it in the material "
     "editor."},
    {"ASpareMaterialIsNotJudged",
     [](TModel& m) {
       // No block uses material 2, so its Elastic 0 and PossionRate 2 raise nothing.
       m.Materials.push_back({.Elastic = 0.0, .PossionRate = 2.0, .UnitWeight = 1.0});
       m.MaterialCount = 2;
     },
     TPlaneMode::Strain, ""},
    {"TheMaterialOfTheSecondBlock",
     [](TModel& m) {
       m.Materials.push_back({.Elastic = 5.0, .PossionRate = 0.7, .UnitWeight = 1.0});
       m.MaterialCount = 2;
       // Block 2 is given material 2 and the mesh rebuilt, which brings material 2 into the check.
       m.GridBlocks[1].Material = 2;
       RebuildMesh(m);
     },
     TPlaneMode::Strain,
     "Material 2 cannot be solved: PossionRate 0.7 must lie below 0.5. Change it in the material "
     "editor."},
    {"AMaterialIsNamedBeforeTheHolding",
     [](TModel& m) {
       // Both the material and the holding fail here, and only the material is reported.
       m.Materials[0].PossionRate = 1.0;
       m.Kinematics.clear();
       m.KinematicValues.clear();
     },
     TPlaneMode::Strain,
     "Material 1 cannot be solved: PossionRate 1 must lie below 0.5. Change it in the material "
     "editor."},
    {"AMohrCoulombMaterialInPlaneStrain",
     [](TModel& m) {
       // From the messages below, a strength entry reads Model, Cohesion, FrictionAngle,
       // DilatancyAngle; here a dilatancy of 5 lies within the friction of 30.
       m.Strengths[0] = {1, 10.0, 30.0, 5.0};
     },
     TPlaneMode::Strain, ""},
    {"ADilatancyAboveTheFriction",
     [](TModel& m) {
       m.Strengths[0] = {1, 10.0, 30.0, 40.0};
     },
     TPlaneMode::Strain,
     "Material 1 cannot be solved: DilatancyAngle 40 must lie in [0, FrictionAngle]. Change it in "
     "the material editor."},
    {"NeitherCohesionNorFriction",
     [](TModel& m) {
       m.Strengths[0] = {1, 0.0, 0.0, 0.0};
     },
     TPlaneMode::Strain,
     "Material 1 cannot be solved: a Mohr-Coulomb material needs a Cohesion or a FrictionAngle "
     "above 0. Change it in the material editor."},
    {"AModelThatIsNeither",
     [](TModel& m) {
       // Model 3 is neither of the two models the check knows.
       m.Strengths[0] = {3, 0.0, 0.0, 0.0};
     },
     TPlaneMode::Strain,
     "Material 1 cannot be solved: Model 3 must be 0 (linear elastic) or 1 (Mohr-Coulomb). Change "
     "it in the material editor."},
    {"MohrCoulombInPlaneStress",
     [](TModel& m) {
       m.Strengths[0] = {1, 10.0, 30.0, 5.0};
     },
     TPlaneMode::Stress,
     "Material 1 cannot be solved: a Mohr-Coulomb material can be solved in plane strain only. "
     "Set its Model to 0 (linear elastic) in the material editor."},
    {"AnElasticMaterialInPlaneStressKeepsNoStrength",
     [](TModel& m) {
       // Model 0 is linear elastic, so the out-of-range strength values are not looked at.
       m.Strengths[0] = {0, -1.0, 100.0, 200.0};
     },
     TPlaneMode::Stress, ""},
    {"TheStrengthOfTheSecondBlock",
     [](TModel& m) {
       m.Materials.push_back({.Elastic = 5.0, .PossionRate = 0.2, .UnitWeight = 1.0});
       // A cohesion of -2 on material 2, which block 2 is given below.
       m.Strengths.push_back({1, -2.0, 30.0, 0.0});
       m.MaterialCount = 2;
       m.GridBlocks[1].Material = 2;
       RebuildMesh(m);
     },
     TPlaneMode::Strain,
     "Material 2 cannot be solved: Cohesion -2 must not be below 0. Change it in the material "
     "editor."},
    {"ASpareMaterialsStrengthIsNotJudged",
     [](TModel& m) {
       m.Materials.push_back({.Elastic = 5.0, .PossionRate = 0.2, .UnitWeight = 1.0});
       // Without a block using material 2, its bad cohesion is not judged.
       m.Strengths.push_back({1, -2.0, 30.0, 0.0});
       m.MaterialCount = 2;
     },
     TPlaneMode::Stress, ""},
    {"EveryElasticValueIsJudgedBeforeAnyStrength",
     [](TModel& m) {
       m.Materials.push_back({.Elastic = 5.0, .PossionRate = 0.7, .UnitWeight = 1.0});
       // Material 1 has a bad cohesion and material 2 a bad PossionRate; the refusal names
       // material 2, so every material's elastic values are checked before any strength.
       m.Strengths = {{1, -2.0, 30.0, 0.0}, {}};
       m.MaterialCount = 2;
       m.GridBlocks[1].Material = 2;
       RebuildMesh(m);
     },
     TPlaneMode::Strain,
     "Material 2 cannot be solved: PossionRate 0.7 must lie below 0.5. Change it in the material "
     "editor."},
    {"AStrengthIsNamedBeforeTheHolding",
     [](TModel& m) {
       // A friction angle of 95 lies outside [0, 90), and it is reported ahead of the missing
       // holding.
       m.Strengths[0] = {1, 10.0, 95.0, 0.0};
       m.Kinematics.clear();
       m.KinematicValues.clear();
     },
     TPlaneMode::Strain,
     "Material 1 cannot be solved: FrictionAngle 95 must lie in [0, 90). Change it in the "
     "material editor."},
    {"AFlattenedBlock", [](TModel& m) { Shape(m, 4, 1.0, 0.0); }, TPlaneMode::Strain,
     "Block 1 cannot be solved: one of its triangles has no area. Move the nodes of block 1 in "
     "the node editor so that the block is not flattened."},
    {"ABlockFoldedOverItsNeighbour", [](TModel& m) { Shape(m, 6, 0.5, 1.0); }, TPlaneMode::Strain,
     "Block 2 cannot be solved: one of its triangles is turned over (its corners run clockwise "
     "or it folds over). Move the nodes of block 2 in the node editor so that the block does not "
     "fold over itself."},
    {"NoBlockLeftIsAnEmptyProblem",
     [](TModel& m) {
       // Material 0 leaves a block out, so no block is left, and the bad PossionRate set after
       // this is not judged.
       m.GridBlocks[0].Material = 0;
       m.GridBlocks[1].Material = 0;
       RebuildMesh(m);
       m.Materials[0].PossionRate = 1.0;
     },
     TPlaneMode::Strain, ""},
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const TCheckCase& c, std::ostream* out) {
  *out << c.Name;
}

class AnalysisCheckTest : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(AnalysisCheckTest, RefusesWithTheWholeReason) {
  TModel m = HeldBeam();
  GetParam().Change(m);
  EXPECT_EQ(session::CheckAnalysis(m, GetParam().Mode).Refusal, GetParam().Refusal);
}

// The generator names each instance after its case, so a failure shows which model broke.
INSTANTIATE_TEST_SUITE_P(Models, AnalysisCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCheckCase>& caseInfo) {
                           return std::string(caseInfo.param.Name);
                         });

// Blocks 1 and 3 of a 3 x 1 grid, block 2 left out: two parts, and the
// message names the one that is loose.
TEST(AnalysisCheck, NamesTheLoosePartByItsFirstBlock) {
  // Columns hold two nodes, numbered 1 2 | 3 4 | 5 6 | 7 8, so block 3 uses nodes 5 to 8 and
  // shares none with block 1.
  TModel m = MakeGrid(3, 1);
  m.Materials[0].PossionRate = 0.3;
  m.GridBlocks[1].Material = 0;
  RebuildMesh(m);
  Hold(m, 1, 3, 0, 0);
  EXPECT_EQ(session::CheckAnalysis(m, TPlaneMode::Strain).Refusal,
            "The structure is not held: the part containing block 3 can still move sideways and "
            "up and down, and turn. Set the codes of iu and iv to 0 (held) on a kinematic "
            "boundary of that part.");
  // The base of block 3 held only up and down leaves it free to slide.
  Hold(m, 5, 7, 1, 0);
  EXPECT_NE(session::CheckAnalysis(m, TPlaneMode::Strain)
                .Refusal.find("block 3 can still move "
                              "sideways."),
            std::string::npos);
  // Holding its left side sideways completes both parts.
  Hold(m, 5, 6, 0, 1);
  EXPECT_TRUE(session::CheckAnalysis(m, TPlaneMode::Strain).Passed());
}

// Blocks 1 and 4 of a 2 x 2 grid meet at the middle node only: held at the
// base, block 1 holds block 4 there against sliding, but not against a turn.
TEST(AnalysisCheck, APartHingedAtOneNodeCanStillTurn) {
  // Columns hold three nodes, 1 2 3 | 4 5 6 | 7 8 9, so node 5 is the shared middle and node 9 the
  // far top corner of block 4.
  TModel m = MakeGrid(2, 2);
  m.Materials[0].PossionRate = 0.3;
  m.GridBlocks[1].Material = 0; // top left
  m.GridBlocks[2].Material = 0; // bottom right
  RebuildMesh(m);
  Hold(m, 1, 4, 0, 0);
  EXPECT_EQ(session::CheckAnalysis(m, TPlaneMode::Strain).Refusal,
            "The structure is not held: the part containing block 4 can still turn. Set the codes "
            "of iu and iv to 0 (held) on a kinematic boundary of that part away from the point it "
            "turns about.");
  Hold(m, 9, 9, 1, 0); // its far corner on a roller: the hinge and the roller hold it
  EXPECT_TRUE(session::CheckAnalysis(m, TPlaneMode::Strain).Passed());
}

// Every new project starts from the wizard's two files; the one material it
// is given must be one that the solver accepts.
TEST(AnalysisCheck, ANewProjectHasASolvableMaterial) {
  TModel m;
  session::TProjectSession project(m);
  // The session is reset before the first Open.
  project.Reset();
  ASSERT_EQ(project.Open(ExamplesDir() + "/default1x1/default1x1.poj"), TOpenResult::Opened);
  ASSERT_EQ(m.Materials.size(), 1u);
  EXPECT_EQ(m.Materials[0], (TMaterial{.Elastic = 1.0, .PossionRate = 0.3, .UnitWeight = 1.0}));
  // The check runs on the solver's mesh built from the opened model.
  EXPECT_FALSE(FirstUnsolvableMaterial(SolverMeshOf(m), TPlaneMode::Strain).has_value());
  // A project's own materials stay as its file has them.
  ASSERT_EQ(project.Open(ExamplesDir() + "/numbering2x1/numbering2x1.poj"), TOpenResult::Opened);
  // The material in this file fails the check, and opening it leaves it unchanged.
  EXPECT_EQ(m.Materials[0].PossionRate, 1.0);
}

} // namespace
} // namespace orvane::testing
