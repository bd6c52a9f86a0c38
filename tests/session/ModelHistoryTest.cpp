/*
 * Checks the model's undo history by comparing whole models. Each helper records the model under a
 * label, then changes it and rebuilds the mesh, so undo and redo must return exactly the model
 * seen at each step. The tests also cover the labels, the saved mark as undo and redo pass it,
 * Clear, and the byte footprint counted over every primary array and a boundary entry's node list.
 * They also check that old steps are dropped under the byte budget while small steps stay. Each
 * test that uses a history clears it before the first Record.
 */
#include "session/ModelHistory.h"

#include "common/ModelFixtures.h"
#include "model/BoundaryResolution.h"
#include "model/MeshRebuild.h"
#include "tests/session/ModelArrays.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace orvane::session {
namespace {

using testing::ExpectSameModel;
using testing::MakeGrid;

// A change as an editor makes it: recorded, applied, rebuilt.
void DiscardBlock(TModelHistory& history, TModel& m, std::size_t block) {
  // Record runs before the change, so the step keeps the model as it stood and undo returns to
  // that state.
  history.Record("Piece edit", m);
  m.GridBlocks[block].Material = 0;
  // The mesh is rebuilt after the primary data changes, so the derived arrays follow the new
  // material, as they would after an editor's apply.
  RebuildMesh(m);
}

void MoveNode(TModelHistory& history, TModel& m, std::size_t node, double dx) {
  history.Record("Node edit", m);
  // The offset is added to the current shaped X only; the unshaped position is left as it was.
  m.MasterNodes[node].ShapedX += dx;
  RebuildMesh(m);
}

// Resolving the entry against the grid fills its node lists before it is stored, so undo and redo
// must restore those lists as well as the plain arrays.
TModel WithTraction() {
  TModel m = MakeGrid(3, 2, 2);
  TBoundary entry;
  entry.StartNode = 1;
  entry.EndNode = 4;
  ResolveBoundaryEntry(m, entry);
  m.Tractions = {entry};
  m.TractionValues = {{2.5, 0.0}};
  return m;
}

TEST(ModelHistory, UndoAndRedoGiveBackEveryArrayExactly) {
  TModel m = WithTraction();
  TModelHistory history;
  history.Clear();
  // Each copy taken after a step is what a later undo or redo must reproduce exactly.
  const TModel start = m;
  DiscardBlock(history, m, 4);
  const TModel afterPiece = m;
  MoveNode(history, m, 5, 0.25);
  const TModel afterNode = m;

  history.Undo(m);
  ExpectSameModel(m, afterPiece);
  history.Undo(m);
  ExpectSameModel(m, start);
  // Two undos after two records reach the first step, so nothing is left to undo.
  EXPECT_FALSE(history.CanUndo());

  history.Redo(m);
  ExpectSameModel(m, afterPiece);
  history.Redo(m);
  ExpectSameModel(m, afterNode);
  EXPECT_FALSE(history.CanRedo());
}

TEST(ModelHistory, LabelsNameTheStepsAndANewChangeForgetsTheRedo) {
  TModel m = MakeGrid(2, 2);
  TModelHistory history;
  history.Clear();
  // With no step to name, both labels are empty strings.
  EXPECT_EQ(history.UndoLabel(), "");
  DiscardBlock(history, m, 0);
  MoveNode(history, m, 1, 0.5);
  EXPECT_EQ(history.UndoLabel(), "Node edit");
  history.Undo(m);
  EXPECT_EQ(history.UndoLabel(), "Piece edit");
  EXPECT_EQ(history.RedoLabel(), "Node edit");

  // A new change after an undo drops the pending "Node edit" redo. The history then holds the
  // "Piece edit" step and this new step, which gives the count of 2.
  MoveNode(history, m, 2, 0.5);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.RedoLabel(), "");
  EXPECT_EQ(history.StepCount(), 2u);

  // Nothing to take: nothing happens.
  TModelHistory empty;
  empty.Clear();
  const TModel before = m;
  // Undo and Redo on an empty history return without touching the model rather than raising.
  empty.Undo(m);
  empty.Redo(m);
  ExpectSameModel(m, before);
}

TEST(ModelHistory, TheSavedStateIsFoundAgainByUndoAndRedo) {
  TModel m = MakeGrid(2, 2);
  TModelHistory history;
  history.Clear();
  // A freshly cleared history counts as saved.
  EXPECT_TRUE(history.AtSavedState());
  DiscardBlock(history, m, 0);
  EXPECT_FALSE(history.AtSavedState());
  // The saved mark follows the position in history, so returning to the recorded starting point
  // counts as saved again.
  history.Undo(m);
  EXPECT_TRUE(history.AtSavedState()) << "back at the saved model means saved";
  history.Redo(m);
  EXPECT_FALSE(history.AtSavedState());

  // MarkSaved moves the mark to the current position, after the redone edit. One undo then leaves
  // the mark, and one redo reaches it again.
  history.MarkSaved();
  history.Undo(m);
  EXPECT_FALSE(history.AtSavedState());
  history.Redo(m);
  EXPECT_TRUE(history.AtSavedState());

  // A new change after an undo leaves the saved state out of reach.
  history.Undo(m);
  // This Record drops the redo step that held the saved position, so neither the new step nor the
  // one before it is at the saved state.
  MoveNode(history, m, 0, 1.0);
  EXPECT_FALSE(history.AtSavedState());
  history.Undo(m);
  EXPECT_FALSE(history.AtSavedState());
}

TEST(ModelHistory, ClearIsANewStart) {
  TModel m = MakeGrid(2, 2);
  TModelHistory history;
  history.Clear();
  DiscardBlock(history, m, 0);
  history.Undo(m);
  // Clear after an undo drops both the undo and the redo step, together with every byte they held.
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(history.AtSavedState());
  EXPECT_EQ(history.BytesHeld(), 0u);
}

TEST(ModelHistory, TheFootprintCountsWhatEveryArrayHolds) {
  // Room kept in any one array, and in a boundary entry's node lists, is
  // memory the step holds.
  const TModel m = WithTraction();
  // The base footprint is measured with capacities as PrimaryDataOf leaves them; each check below
  // adds room to this copy's arrays.
  const std::size_t base = FootprintOf(PrimaryDataOf(m));
  constexpr std::size_t kMore = 1000;
  std::size_t arrays = 0;
  const TPrimaryData original = PrimaryDataOf(m);
  // The outer pass numbers each member that has capacity(). For each such number, the inner pass
  // takes a fresh copy and reserves 1000 more elements in only the member at that position, so
  // each array's unused room must show in FootprintOf on its own.
  ForEachPrimaryMember(original, [&](const auto& member) {
    if constexpr (requires { member.capacity(); }) {
      const std::size_t index = arrays++;
      TPrimaryData data = PrimaryDataOf(m);
      std::size_t added = 0;
      ForEachPrimaryMember(data, [&, seen = std::size_t{0}](auto& other) mutable {
        if constexpr (requires { other.reserve(0); }) {
          if (seen++ == index) {
            // The expected growth is 1000 times the element size; for an array of 8-byte doubles
            // that is 8000 bytes.
            added = kMore * sizeof(typename std::decay_t<decltype(other)>::value_type);
            other.reserve(other.capacity() + kMore);
          }
        }
      });
      // The check is at-least rather than equal, because reserve may grant more room than asked.
      EXPECT_GE(FootprintOf(data), base + added) << "array " << index;
    }
  });
  // Requiring at least 12 arrays keeps the pass from passing while skipping members it failed to
  // find.
  EXPECT_GE(arrays, 12u);

  TPrimaryData data = PrimaryDataOf(m);
  // A boundary entry's node list sits inside Tractions, so its room is checked apart from the
  // top-level arrays. Here 1000 more int32 entries must add at least 4000 bytes.
  data.Tractions[0].SubElementNodeList.reserve(data.Tractions[0].SubElementNodeList.capacity() +
                                               kMore);
  EXPECT_GE(FootprintOf(data), base + kMore * sizeof(std::int32_t));
}

TEST(ModelHistory, OldStepsGoWhenTheBudgetIsFullButTheNewestStays) {
  // A grid whose primary data alone is a sizeable part of the budget.
  TModel m = MakeGrid(400, 400);
  // The step size is one recorded copy's footprint, and the assertion keeps it above 1 MiB so that
  // the budget fills within a small number of records.
  const std::size_t step = FootprintOf(PrimaryDataOf(m));
  ASSERT_GT(step, std::size_t{1} << 20);
  TModelHistory history;
  history.Clear();
  // The count of whole steps the budget holds. For example, a 3 MiB step under a 100 MiB budget
  // gives 33, so 38 records are made.
  const std::size_t fit = TModelHistory::kByteBudget / step;
  // The same model is recorded five times more than fit, so the history must drop old steps.
  for (std::size_t k = 0; k < fit + 5; ++k)
    history.Record("Node edit", m);
  EXPECT_LE(history.BytesHeld(), TModelHistory::kByteBudget);
  // Steps are dropped to keep within the budget, yet at least fit - 1 of them remain and fewer
  // than all the records.
  EXPECT_GE(history.StepCount(), fit - 1);
  EXPECT_LT(history.StepCount(), fit + 5);
}

TEST(ModelHistory, SmallStepsKeepAtLeastAHundred) {
  // A 4 x 3 grid makes small steps, so all 150 records stay below the byte budget and none is
  // dropped.
  TModel m = MakeGrid(4, 3);
  TModelHistory history;
  history.Clear();
  for (int k = 0; k < 150; ++k)
    MoveNode(history, m, 0, 0.01);
  EXPECT_EQ(history.StepCount(), 150u);
}

} // namespace
} // namespace orvane::session
