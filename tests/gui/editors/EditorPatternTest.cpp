// What the five editors share: the refusals of Modify, the editing lock
// across editors, the message line, Cancel, "Cancel and Dismiss" and the
// close box.

#include "tests/gui/editors/EditorFixture.h"

#include <functional>

namespace orvane::testing {
namespace {

// One row of the table that the tests walk. It holds how to reach an editor's form and its Modify
// and Cancel buttons from the program, and the exact texts that editor must show. The texts differ
// from editor to editor, spelling and case included, so each is compared exactly as written here.
struct TEditorCase {
  const char* Name;
  std::function<editors::TEditorForm&(shell::TOrvaneProgram&)> Form;
  std::function<platform::TButton&(shell::TOrvaneProgram&)> Modify;
  std::function<platform::TButton&(shell::TOrvaneProgram&)> Cancel;
  // LockText is the message box text shown when this editor's Modify is pressed while another
  // editor holds the editing lock.
  const char* LockText;
  // AnalysisText is the message box text shown when Modify is pressed in analysis mode.
  const char* AnalysisText;
  // EditingText is the message line while this editor holds the lock, and CloseText is the
  // information box shown when its close box is used during editing.
  const char* EditingText;
  const char* CloseText;
  // When true, Cancel resets the message line to the bare "Message:"; when false, Cancel leaves
  // the line as it was. Every row here sets it true.
  bool CancelIdlesMessage;
};

// Expands to a row's three accessors in the order Form, Modify, Cancel. Each is a lambda that
// looks up the named member on the program it is given, so a row names members instead of spelling
// out lambdas.
#define ORVANE_EDITOR(Form, Modify, Cancel)                                                        \
  [](shell::TOrvaneProgram& p) -> editors::TEditorForm& { return p.Form; },                        \
      [](shell::TOrvaneProgram& p) -> platform::TButton& { return p.Form.Modify; },                \
      [](shell::TOrvaneProgram& p) -> platform::TButton& { return p.Form.Cancel; }

// The five editors, in the order the loops below visit them.
const TEditorCase kEditors[] = {
    {"linear division", ORVANE_EDITOR(LinearDivisionEditorForm, ModifyButton, CancelButton),
     "Please finish the current editing", "Structure cannot be modified in Analyzing mode",
     "Message: Editing linear divisions", "Please finish editing before closing the viewer", true},
    {"node", ORVANE_EDITOR(NodeEditorForm, ModifyButton, CancelButton),
     "Please finish the current editing", "Structure cannot be modified in Analyzing mode",
     "Message: Editing nodes", "Please finish editing before closeing", true},
    {"piece", ORVANE_EDITOR(PieceEditorForm, ModifyButton, CancelButton),
     "Please finish the current editing", "Structure cannot be modified in Analyze Mode",
     "Message: Editing pieces", "please finish editing", true},
    {"material", ORVANE_EDITOR(MaterialEditorForm, ModifyButton, CancelButton),
     "Please finish current editing", "Structure cannot be modified in Analyzing Mode",
     "Message: Editing Materials", "Please finish editing first", true},
    {"boundary", ORVANE_EDITOR(BoundaryEditorForm, ModifyButton, CancelButton),
     "Please finish the current editing", "Structure cannot be modified in Analyzing mode",
     "Message: Editing boundaries", "Please finish editing before closeing", true},
};

#undef ORVANE_EDITOR

using EditorPatternTest = EditorTest;

// Before any project is open, the linear division editor offers only Cancel and Dismiss. The node
// editor's buttons, edits and labels, and the boundary editor's menu and page control, are all
// disabled.
TEST_F(EditorPatternTest, BeforeAnyProjectOnlyCancelAndDismissWorks) {
  editors::TLinearDivisionEditorForm& ld = P().LinearDivisionEditorForm;
  EXPECT_FALSE(ld.ModifyButton.Enabled());
  EXPECT_FALSE(ld.OKButton.Enabled());
  EXPECT_FALSE(ld.CancelButton.Enabled());
  EXPECT_FALSE(ld.ReloadMenuItem.Enabled());
  EXPECT_TRUE(ld.CancelDismissButton.Enabled());
  EXPECT_FALSE(ld.StringGrid_X.CurrentRowShown()) << "a grid without data";
  editors::TNodeEditorForm& node = P().NodeEditorForm;
  for (platform::TControl* c : std::initializer_list<platform::TControl*>{
           &node.ModifyButton, &node.OKButton, &node.CancelButton, &node.ShapedXEdit,
           &node.ShapedYEdit, &node.XLabel, &node.YLabel})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_FALSE(P().BoundaryEditorForm.ViewMenu.Enabled()) << "the boundary editor's whole menu";
  EXPECT_FALSE(P().BoundaryEditorForm.BVPageControl.Enabled());
}

// For each editor in turn, its Modify takes the lock, disables itself and locks the menus. Every
// other editor's Modify is then refused, both in and out of analysis mode. Finally the holder's
// Cancel gives the lock back.
TEST_F(EditorPatternTest, ModifyTakesTheLockWhichEveryOtherEditorThenRespects) {
  OpenShaped();
  for (const TEditorCase& holder : kEditors) {
    SCOPED_TRACE(holder.Name);
    ASSERT_TRUE(Press(holder.Modify(P())));
    EXPECT_TRUE(State().EditingLock);
    EXPECT_TRUE(MenusLocked());
    EXPECT_EQ(Message(), holder.EditingText);
    EXPECT_FALSE(holder.Modify(P()).Enabled());
    EXPECT_TRUE(holder.Form(P()).HoldsEditingLock());

    for (const TEditorCase& other : kEditors) {
      if (&other == &holder)
        continue;
      // The dialogs are cleared for each other editor, so the count of two below covers only that
      // editor's two presses.
      dialogs.Clear();
      // The lock text wins over the analysis text when both apply.
      for (bool analysis : {false, true}) {
        // Analysis mode is set only in State, while the lock is held; both settings must still
        // give LockText, never AnalysisText.
        State().AnalysisMode = analysis;
        ASSERT_TRUE(Press(other.Modify(P())));
        EXPECT_TRUE(other.Modify(P()).Enabled()) << other.Name << " stays in Viewing";
        EXPECT_FALSE(other.Cancel(P()).Enabled()) << other.Name;
      }
      // This is reset before the next holder, whose own Modify would otherwise be refused in
      // analysis mode.
      State().AnalysisMode = false;
      ASSERT_EQ(dialogs.Shown().size(), 2u);
      for (const platform::TDialogRecord& box : dialogs.Shown()) {
        EXPECT_EQ(box.Kind, platform::TDialogKind::Message);
        EXPECT_EQ(box.Text, other.LockText);
      }
      EXPECT_EQ(Message(), holder.EditingText);
    }

    // A marker message set just before Cancel shows whether Cancel resets the line. With
    // CancelIdlesMessage set, the line becomes "Message:".
    Coordinator().SetMessage("Message: left alone?");
    ASSERT_TRUE(Press(holder.Cancel(P())));
    EXPECT_FALSE(State().EditingLock);
    EXPECT_FALSE(MenusLocked());
    EXPECT_TRUE(holder.Modify(P()).Enabled());
    EXPECT_EQ(Message(), holder.CancelIdlesMessage ? "Message:" : "Message: left alone?");
  }
}

// Analyze mode is entered through the main menu. Each Modify must then refuse with one message box
// and take no lock.
TEST_F(EditorPatternTest, AnalyzeModeRefusesEveryModify) {
  OpenShaped();
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(State().AnalysisMode);
  dialogs.Clear();
  for (const TEditorCase& c : kEditors) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Press(c.Modify(P())));
    EXPECT_FALSE(State().EditingLock);
    EXPECT_TRUE(c.Modify(P()).Enabled());
    ASSERT_FALSE(dialogs.Shown().empty());
    EXPECT_EQ(dialogs.Shown().back().Kind, platform::TDialogKind::Message);
    EXPECT_EQ(dialogs.Shown().back().Text, c.AnalysisText);
  }
  // There is one box per editor, since the dialogs are cleared only once, before the loop.
  EXPECT_EQ(dialogs.Shown().size(), std::size(kEditors));
}

// While an editor edits, Close leaves it visible, keeps the lock and shows one information box.
// After Cancel, the same Close hides it.
TEST_F(EditorPatternTest, TheCloseBoxKeepsAnEditorThatEdits) {
  OpenShaped();
  for (const TEditorCase& c : kEditors) {
    SCOPED_TRACE(c.Name);
    editors::TEditorForm& form = c.Form(P());
    form.Show();
    ASSERT_TRUE(Press(c.Modify(P())));
    dialogs.Clear();
    form.Close();
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(State().EditingLock);
    EXPECT_TRUE(c.Cancel(P()).Enabled()) << "still in Editing";
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
    EXPECT_EQ(dialogs.Shown()[0].Text, c.CloseText);
    ASSERT_TRUE(Press(c.Cancel(P())));
    form.Close();
    EXPECT_FALSE(form.Visible());
  }
}

// The node editor holds the lock while the linear division editor only views.
TEST_F(EditorPatternTest, CancelAndDismissOfAViewingEditorLeavesAnotherEditorsEditAlone) {
  OpenShaped();
  ShowTool(Main().NodeViewerMenuItem);
  ShowTool(Main().LinearDivisionViewerMenuItem);
  editors::TLinearDivisionEditorForm& ld = P().LinearDivisionEditorForm;
  editors::TNodeEditorForm& node = P().NodeEditorForm;
  ASSERT_TRUE(Press(node.ModifyButton));

  // The viewing editor's Cancel and Dismiss hides it and unchecks its menu item, but the node
  // editor's lock, message and OK stay.
  ASSERT_TRUE(Press(ld.CancelDismissButton));
  EXPECT_FALSE(ld.Visible());
  EXPECT_FALSE(State().Shown(coordination::TToolWindow::LinearDivisionViewer));
  EXPECT_FALSE(Main().LinearDivisionViewerMenuItem.Checked());
  EXPECT_TRUE(State().EditingLock) << "the node editor still edits";
  EXPECT_TRUE(MenusLocked());
  EXPECT_EQ(Message(), "Message: Editing nodes");
  EXPECT_TRUE(node.OKButton.Enabled());

  // Nor does a reload of a viewing editor open File and Edit to the user.
  ShowTool(Main().LinearDivisionViewerMenuItem);
  ASSERT_TRUE(ld.ReloadMenuItem.ClickAsUser());
  EXPECT_TRUE(MenusLocked());
  EXPECT_TRUE(Main().Enabled());
  // The main window is enabled, yet Open is refused because the File menu stays locked.
  EXPECT_FALSE(Main().OpenMenuItem.ClickAsUser());

  // The editor that edits gives its lock back with its own Cancel and Dismiss.
  ASSERT_TRUE(Press(node.CancelDismissButton));
  EXPECT_FALSE(node.Visible());
  EXPECT_FALSE(State().EditingLock);
  EXPECT_FALSE(MenusLocked());
  EXPECT_EQ(Message(), "Message:");
  EXPECT_TRUE(node.ModifyButton.Enabled());
  EXPECT_FALSE(node.OKButton.Enabled());
}

// Every window is disabled by hand, as during a fill, and then two Reloads are compared.
TEST_F(EditorPatternTest, ReloadDuringAFillKeepsTheOtherWindowsDisabledThenGivesThemBack) {
  OpenShaped();
  // Only the editors whose Reload is wrapped touch the other windows.
  Coordinator().SetWindowsEnabled(false);
  P().MaterialEditorForm.ReloadMenuItem.Click();
  EXPECT_FALSE(Main().Enabled()) << "the material editor's Reload is not wrapped";
  // The node editor's Reload is wrapped, so afterwards the main window and the piece editor are
  // enabled again.
  P().NodeEditorForm.ReloadMenuItem.Click();
  EXPECT_TRUE(Main().Enabled());
  EXPECT_TRUE(P().PieceEditorForm.Enabled());
}

} // namespace
} // namespace orvane::testing
