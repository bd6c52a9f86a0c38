// Undo and redo of every editor's change through the session, on a shaped
// example project with tractions and kinematics.

#include "session/BoundaryEdit.h"
#include "session/DivisionEdit.h"
#include "session/MaterialEdit.h"
#include "session/NodeEdit.h"
#include "session/PieceEdit.h"
#include "session/ProjectSession.h"

#include "common/ModelFixtures.h"
#include "tests/session/ModelArrays.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvane::testing {
namespace {

using session::TProjectSession;

// Builds the boundary editor's traction rows from the model, pairing Tractions[k] with
// TractionValues[k] by index, so both lists must have the same length; the third field is false on
// every row.
std::vector<session::TTractionEntry> TractionEntries(const TModel& m) {
  std::vector<session::TTractionEntry> entries;
  for (std::size_t k = 0; k < m.Tractions.size(); ++k)
    entries.push_back(
        {m.Tractions[k].StartNode, m.Tractions[k].EndNode, false, m.TractionValues[k]});
  return entries;
}

// Builds the kinematic rows the same way, pairing Kinematics[k] with KinematicValues[k].
std::vector<session::TKinematicEntry> KinematicEntries(const TModel& m) {
  std::vector<session::TKinematicEntry> entries;
  for (std::size_t k = 0; k < m.Kinematics.size(); ++k)
    entries.push_back(
        {m.Kinematics[k].StartNode, m.Kinematics[k].EndNode, false, m.KinematicValues[k]});
  return entries;
}

// The boundary editor's OK on the lists as they stand, as the forced
// boundary edit asks for.
session::TEditVerdict ConfirmBoundaries(TProjectSession& s) {
  // Both lists come straight from the model, so the boundary editor applies exactly what the model
  // already holds.
  return session::ApplyBoundaries(s, TractionEntries(s.Model()), KinematicEntries(s.Model()));
}

// Label must equal the session's step label, because the tests compare it with UndoLabel and
// RedoLabel.
struct TEditCase {
  std::string Label;
  std::function<session::TEditVerdict(TProjectSession&)> Apply;
};

// One change per editor; other tests pick them by index, kEdits[1] being the node edit and
// kEdits[2] the piece edit, so the order matters.
const TEditCase kEdits[] = {
    {"Division edit",
     [](TProjectSession& s) {
       std::vector<TDivision> x = s.Model().XDivisions;
       x[0].SubDivision += 2;
       return session::ApplyDivisions(s, x, s.Model().YDivisions);
     }},
    {"Node edit",
     [](TProjectSession& s) {
       // MasterNodes[5] is master node 6, so the move starts from that node's own shaped place;
       // the x and y offsets differ, so a swap of the two would show.
       const TMasterNode& node = s.Model().MasterNodes[5];
       return session::MoveMasterNode(s, 6, node.ShapedX + 0.125, node.ShapedY - 0.25);
     }},
    {"Piece edit",
     [](TProjectSession& s) {
       std::vector<std::int32_t> materials;
       for (const TGridBlock& block : s.Model().GridBlocks)
         materials.push_back(block.Material);
       materials[4] = 0;
       return session::ApplyBlockMaterials(s, materials);
     }},
    {"Material edit",
     [](TProjectSession& s) {
       std::vector<TMaterial> materials = s.Model().Materials;
       materials[0].Elastic *= 2.0;
       // A third material is added, so the material list changes length, not only its values.
       materials.push_back({3.0, 0.25, 1.5});
       // The new material yields, so the strengths must come back too.
       std::vector<TStrength> strengths = s.Model().Strengths;
       // Strengths are kept as long as materials, the old rows unchanged and the new one last.
       strengths.resize(materials.size());
       strengths.back() = {1, 2.5, 30.0, 5.0};
       return session::ApplyMaterials(s, materials, strengths);
     }},
    {"Boundary edit",
     [](TProjectSession& s) {
       std::vector<session::TTractionEntry> tractions = TractionEntries(s.Model());
       // front() is valid because SetUp asserts that the example has tractions.
       tractions.front().Value.Pressure += 1.0;
       return session::ApplyBoundaries(s, tractions, KinematicEntries(s.Model()));
     }},
};

class UndoTest : public ::testing::Test {
protected:
  // Open also clears the history and the saved mark, so calling SetUp again gives a fresh start.
  void SetUp() override {
    ASSERT_EQ(s.Open(ExamplesDir() + "/shaped4x3/shaped4x3.poj"), TOpenResult::Opened);
    ASSERT_FALSE(m.Tractions.empty());
    ASSERT_FALSE(m.Kinematics.empty());
  }

  // An editor's OK and, when it forces one, the boundary confirmation.
  void Edit(const TEditCase& edit) {
    const session::TEditVerdict verdict = edit.Apply(s);
    ASSERT_TRUE(verdict.Applied()) << verdict.Refusal;
    // When the editor forces a boundary edit, the confirmation must follow before any other step.
    if (verdict.ForcesBoundaryEdit) {
      ASSERT_TRUE(ConfirmBoundaries(s).Applied());
    }
  }

  // m must be declared before s, because s is built holding m and members are initialised in
  // declaration order.
  TModel m;
  TProjectSession s{m};
};

TEST_F(UndoTest, EveryEditorsChangeIsUndoneAndRedoneExactly) {
  for (const TEditCase& edit : kEdits) {
    SCOPED_TRACE(edit.Label);
    // SetUp is called again for each case, so every case starts from the example file with an
    // empty history.
    SetUp();
    const TModel before = m;
    Edit(edit);
    const TModel after = m;
    EXPECT_EQ(s.History().StepCount(), 1u) << "a forced confirmation joins the change's step";
    EXPECT_EQ(s.UndoLabel(), edit.Label);

    s.Undo();
    ExpectSameModel(m, before);
    // After the undo the model matches the opened file again, so the project counts as saved.
    EXPECT_TRUE(s.ProjectSaved());
    EXPECT_EQ(s.RedoLabel(), edit.Label);
    EXPECT_FALSE(s.CanUndo());

    s.Redo();
    ExpectSameModel(m, after);
    EXPECT_FALSE(s.ProjectSaved());
    EXPECT_FALSE(s.CanRedo());
  }
}

TEST_F(UndoTest, StepsAreTakenBackInTurnAcrossEditors) {
  std::vector<TModel> states{m};
  for (const TEditCase& edit : kEdits) {
    Edit(edit);
    states.push_back(m);
  }
  EXPECT_EQ(s.History().StepCount(), std::size(kEdits));
  // Undoing from the last state steps back through states[k - 1] down to the opened model at
  // states[0].
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    s.Undo();
    ExpectSameModel(m, states[k - 1]);
  }
  for (std::size_t k = 1; k < states.size(); ++k) {
    s.Redo();
    ExpectSameModel(m, states[k]);
  }
}

TEST_F(UndoTest, AnUnforcedBoundaryEditIsAStepOfItsOwn) {
  Edit(kEdits[2]); // pieces, with the confirmation it forces
  // The piece edit has already been confirmed, so this confirmation is forced by nothing and
  // becomes a second step.
  ASSERT_TRUE(ConfirmBoundaries(s).Applied());
  EXPECT_EQ(s.History().StepCount(), 2u);
  EXPECT_EQ(s.UndoLabel(), "Boundary edit");
}

TEST_F(UndoTest, OpeningAProjectClearsTheHistory) {
  Edit(kEdits[1]);
  s.Undo();
  ASSERT_TRUE(s.CanRedo());
  ASSERT_EQ(s.Open(ExamplesDir() + "/shaped4x3/shaped4x3.poj"), TOpenResult::Opened);
  EXPECT_FALSE(s.CanUndo());
  EXPECT_FALSE(s.CanRedo());
  EXPECT_TRUE(s.ProjectSaved());

  // A project that does not exist opens nothing, and the history stays.
  Edit(kEdits[1]);
  // An open that fails leaves the model and its undo history as they were.
  EXPECT_EQ(s.Open(ExamplesDir() + "/none.poj"), TOpenResult::ProjectNotExist);
  EXPECT_TRUE(s.CanUndo());
}

TEST_F(UndoTest, TheSavedMarkFollowsUndoAndSave) {
  TTempFolder folder;
  const std::string file = (folder.Path() / "saved.poj").string();
  Edit(kEdits[1]);
  // SaveAs puts the saved mark on the current state, not on the opened one.
  s.SaveAs(file);
  EXPECT_TRUE(s.ProjectSaved());
  EXPECT_TRUE(s.CanUndo()) << "saving keeps the history";
  s.Undo();
  // Undo moves away from the saved state, and the following redo returns to it.
  EXPECT_FALSE(s.ProjectSaved()) << "the saved project has the change";
  s.Redo();
  EXPECT_TRUE(s.ProjectSaved());
}

} // namespace
} // namespace orvane::testing
