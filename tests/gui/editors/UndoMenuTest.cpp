// Edit > Undo and Edit > Redo in the real windows: what they are called,
// when they can be pressed, and that the windows show the model they bring
// back.

#include "tests/gui/editors/EditorFixture.h"

#include "session/ModelHistory.h"

namespace orvane::testing {
namespace {

// Undo and Redo return the main window's menu items, whose caption, keys and enabled state each
// test reads.
class UndoMenuTest : public PieceEditorFixture {
protected:
  platform::TMenuItem& Undo() { return Main().UndoMenuItem; }
  platform::TMenuItem& Redo() { return Main().RedoMenuItem; }

  // Discards block 6 in the piece editor and confirms the boundaries that
  // this forces.
  void DiscardBlock6() {
    ASSERT_NO_FATAL_FAILURE(Modify());
    // Material 0 in row 6 of the piece grid discards block 6 (GridBlocks[5]). The OK forces a
    // boundary edit, and only that edit's OK frees the editing lock.
    Piece().GridUM.SetCell(1, 6, "0");
    ASSERT_TRUE(Press(Piece().OKButton));
    ASSERT_TRUE(State().BoundaryEditForced);
    ASSERT_TRUE(Press(Boundary().OKButton));
    ASSERT_FALSE(State().EditingLock);
    ASSERT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  }
};

TEST_F(UndoMenuTest, TheItemsHaveTheirKeysAndStartWithNothingToDo) {
  EXPECT_EQ(Undo().Caption(), "Undo");
  EXPECT_EQ(Redo().Caption(), "Redo");
  EXPECT_EQ(Undo().ShortCuts(), (std::vector<std::string>{"Ctrl+Z"}));
  EXPECT_EQ(Redo().ShortCuts(), (std::vector<std::string>{"Ctrl+Y", "Ctrl+Shift+Z"}));
  EXPECT_FALSE(Undo().Enabled());
  EXPECT_FALSE(Redo().Enabled());
}

// Whole-model copies taken before and after are compared with what Undo and Redo bring back. The
// "*" on the main caption marks an unsaved model, and it goes away when Undo returns to the saved
// one.
TEST_F(UndoMenuTest, APieceEditAndItsBoundaryConfirmationAreUndoneAsOneStep) {
  const TModel before = M();
  const std::string savedCaption = Main().Caption();
  DiscardBlock6();
  const TModel after = M();
  EXPECT_EQ(Undo().Caption(), "Undo Piece edit");
  EXPECT_TRUE(Undo().Enabled());
  EXPECT_FALSE(Redo().Enabled());
  EXPECT_EQ(Main().Caption(), savedCaption + "*");

  // The reload count has to grow, which shows the main viewer redrew from the model that came back
  // and did not keep its old one.
  const std::uint64_t mainReloads = P().MainViewerForm.ReloadCount();
  ASSERT_TRUE(Undo().ClickAsUser());
  EXPECT_EQ(M().GridBlocks[5].Material, before.GridBlocks[5].Material);
  EXPECT_EQ(M().ExistingBlocks, before.ExistingBlocks);
  EXPECT_EQ(M().ExistingSubElements, before.ExistingSubElements);
  EXPECT_EQ(Piece().GridUM.Cell(1, 6), std::to_string(before.GridBlocks[5].Material))
      << "the editors show the model that came back";
  EXPECT_GT(P().MainViewerForm.ReloadCount(), mainReloads);
  EXPECT_EQ(Main().Caption(), savedCaption) << "back at the saved model means saved";
  EXPECT_FALSE(Undo().Enabled());
  EXPECT_TRUE(Redo().Enabled());
  EXPECT_EQ(Redo().Caption(), "Redo Piece edit");

  ASSERT_TRUE(Redo().ClickAsUser());
  EXPECT_EQ(M().ExistingBlocks, after.ExistingBlocks);
  EXPECT_EQ(Piece().GridUM.Cell(1, 6), "0");
  EXPECT_EQ(Main().Caption(), savedCaption + "*");
  EXPECT_EQ(Undo().Caption(), "Undo Piece edit");
  EXPECT_EQ(Redo().Caption(), "Redo");
}

// After one Undo there is a Redo waiting. An open edit, or analysis mode, refuses both items.
// Cancel, or toggling analysis mode off with the same item, makes Redo work again.
TEST_F(UndoMenuTest, NeitherCanBePressedWhileAnEditorEditsOrInAnalysisMode) {
  DiscardBlock6();
  ASSERT_TRUE(Undo().ClickAsUser());
  ASSERT_TRUE(Undo().Enabled() || Redo().Enabled());

  ASSERT_NO_FATAL_FAILURE(Modify());
  EXPECT_FALSE(Redo().ClickAsUser());
  EXPECT_FALSE(Undo().ClickAsUser());
  ASSERT_TRUE(Press(Piece().CancelButton));
  EXPECT_TRUE(Redo().Enabled());

  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_FALSE(Redo().ClickAsUser());
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_TRUE(Redo().ClickAsUser());
}

// The keys go to the piece editor's own window, not the main control window. The steps are Ctrl+Z,
// then Ctrl+Shift+Z, then Ctrl+Z followed by Ctrl+Y.
TEST_F(UndoMenuTest, TheKeysWorkInTheWindowWhereTheChangeWasMade) {
  DiscardBlock6();
  QWidget* window = Piece().GridUM.Widget()->window();
  ASSERT_TRUE(ActivateWindow(window));
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(Undo().Enabled()) << "Ctrl+Z in the piece editor undoes";
  EXPECT_NE(M().GridBlocks[5].Material, 0);
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(M().GridBlocks[5].Material, 0) << "Ctrl+Shift+Z redoes";
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(M().GridBlocks[5].Material, 0) << "Ctrl+Y redoes";
}

// After OpenAs both items are off and the caption no longer names a step.
TEST_F(UndoMenuTest, OpeningAProjectClearsTheHistory) {
  DiscardBlock6();
  ASSERT_TRUE(Undo().Enabled());
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  EXPECT_FALSE(Undo().Enabled());
  EXPECT_FALSE(Redo().Enabled());
  EXPECT_EQ(Undo().Caption(), "Undo");
}

} // namespace
} // namespace orvane::testing
