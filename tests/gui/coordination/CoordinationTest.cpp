// The Tools toggles, the tool windows' close boxes, the editing lock, the
// viewer refresh, enabling and disabling the windows and the forced
// boundary edit.

#include "coordination/Coordinator.h"
#include "tests/gui/shell/ProgramFixture.h"

namespace orvane::testing {
namespace {

using coordination::TToolWindow;

// Pairs a Tools menu item, found by its name, with the tool window it toggles. The toggle test and
// the close test both walk the seven pairs of kToggles in this order.
struct TToggleCase {
  const char* Item;
  TToolWindow Window;
};

const TToggleCase kToggles[] = {
    {"MainViewerMenuItem", TToolWindow::MainViewer},
    {"LinearDivisionViewerMenuItem", TToolWindow::LinearDivisionViewer},
    {"BlockViewerMenuItem", TToolWindow::BlockViewer},
    {"NodeViewerMenuItem", TToolWindow::NodeViewer},
    {"BoundaryViewerMenuItem", TToolWindow::BoundaryViewer},
    {"PieceViewerMenuItem", TToolWindow::PieceViewer},
    {"MaterialViewerMenuItem", TToolWindow::MaterialViewer},
};

class CoordinationTest : public ProgramTest {
protected:
  // Indexes the coordinator's Tools array by the enum's numeric value, so it relies on each
  // TToolWindow value being that window's position in Tools.
  coordination::TToolForm& Tool(TToolWindow window) {
    return *Coordinator().Windows().Tools[static_cast<std::size_t>(window)];
  }
};

// Each item is clicked twice, first to the opposite of its starting state and then back. After
// every click the shown flag, the check mark and the window's visibility must agree. The reload
// count is read before the first click and must be the same after the second, so showing a window
// again does not reload it.
TEST_F(CoordinationTest, EachToolsToggleFlipsFlagCheckMarkAndWindowTogether) {
  for (const TToggleCase& c : kToggles) {
    SCOPED_TRACE(c.Item);
    platform::TMenuItem& item = *Main().Menu().Find(c.Item);
    const bool before = State().Shown(c.Window);
    const std::uint64_t reloads = Tool(c.Window).ReloadCount();
    for (bool expected : {!before, before}) {
      ASSERT_TRUE(item.ClickAsUser());
      EXPECT_EQ(State().Shown(c.Window), expected);
      EXPECT_EQ(item.Checked(), expected);
      EXPECT_EQ(Tool(c.Window).Visible(), expected);
    }
    EXPECT_EQ(Tool(c.Window).ReloadCount(), reloads) << "a toggle does not reload";
  }
}

// The first two clicks hide and then show the block viewer, and the info window follows it both
// ways.
TEST_F(CoordinationTest, TheBlockInfoWindowGoesWithTheBlockViewerWhenItsItemIsChecked) {
  platform::TMenuItem& toggle = Main().BlockViewerMenuItem;
  platform::TForm& info = P().BlockInfoViewerForm;
  ASSERT_TRUE(toggle.ClickAsUser());
  EXPECT_FALSE(info.Visible());
  ASSERT_TRUE(toggle.ClickAsUser());
  EXPECT_TRUE(info.Visible());

  // Unchecking ShowBlockInfoMenuItem hides the info window. Hiding and showing the viewer
  // afterwards leaves the info window hidden, so it returns with the viewer only while that item
  // is checked.
  ASSERT_TRUE(P().BlockViewerForm.ShowBlockInfoMenuItem.ClickAsUser());
  EXPECT_FALSE(P().BlockViewerForm.ShowBlockInfoMenuItem.Checked());
  EXPECT_FALSE(info.Visible());
  ASSERT_TRUE(toggle.ClickAsUser());
  ASSERT_TRUE(toggle.ClickAsUser());
  EXPECT_TRUE(P().BlockViewerForm.Visible());
  EXPECT_FALSE(info.Visible());
}

TEST_F(CoordinationTest, ClosingAToolWindowClearsItsFlagAndCheckMark) {
  for (const TToggleCase& c : kToggles) {
    SCOPED_TRACE(c.Item);
    // A window that starts hidden is shown first. WaitUntil then waits until it is on screen, so
    // the close box acts on a window that is really visible.
    if (!State().Shown(c.Window)) {
      ASSERT_TRUE(Main().Menu().Find(c.Item)->ClickAsUser());
    }
    ASSERT_TRUE(WaitUntil([&] { return Tool(c.Window).Visible(); }));
    Tool(c.Window).Close();
    EXPECT_FALSE(Tool(c.Window).Visible());
    EXPECT_FALSE(State().Shown(c.Window));
    EXPECT_FALSE(Main().Menu().Find(c.Item)->Checked());
  }
  // This runs after the loop, which has closed the block viewer among the others, so the info
  // window must be hidden too.
  EXPECT_FALSE(P().BlockInfoViewerForm.Visible()) << "closing the block viewer hides both";
  EXPECT_TRUE(dialogs.Shown().empty());
}

// For each editor, disabling the Modify button by hand is how the test puts that editor in the
// middle of a modification.
TEST_F(CoordinationTest, AnEditorInTheMiddleOfAModificationKeepsItsWindow) {
  struct TEditorCase {
    editors::TEditorForm* Editor;
    platform::TButton* Modify;
    const char* Item;
    const char* Text;
  };
  const TEditorCase editors[] = {
      {&P().LinearDivisionEditorForm, &P().LinearDivisionEditorForm.ModifyButton,
       "LinearDivisionViewerMenuItem", "Please finish editing before closing the viewer"},
      {&P().NodeEditorForm, &P().NodeEditorForm.ModifyButton, "NodeViewerMenuItem",
       "Please finish editing before closeing"},
      {&P().PieceEditorForm, &P().PieceEditorForm.ModifyButton, "PieceViewerMenuItem",
       "please finish editing"},
      {&P().MaterialEditorForm, &P().MaterialEditorForm.ModifyButton, "MaterialViewerMenuItem",
       "Please finish editing first"},
      {&P().BoundaryEditorForm, &P().BoundaryEditorForm.ModifyButton, "BoundaryViewerMenuItem",
       "Please finish editing before closeing"},
  };
  for (const TEditorCase& c : editors) {
    SCOPED_TRACE(c.Text);
    platform::TMenuItem& item = *Main().Menu().Find(c.Item);
    ASSERT_TRUE(item.ClickAsUser());
    c.Modify->SetEnabled(false);

    // Before any project is open the close box hides the editor all the same.
    Session().Reset();
    c.Editor->Close();
    EXPECT_FALSE(c.Editor->Visible());
    EXPECT_FALSE(item.Checked());

    ASSERT_TRUE(item.ClickAsUser());
    ASSERT_EQ(Session().Open(Project("shaped4x3.poj")), TOpenResult::Opened);
    // Clears the open's dialog, so the single box counted next is the close refusal, with the text
    // of this editor.
    dialogs.Clear();
    c.Editor->Close();
    EXPECT_TRUE(c.Editor->Visible());
    EXPECT_TRUE(item.Checked());
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
    EXPECT_EQ(dialogs.Shown()[0].Text, c.Text);

    // With Modify enabled again the modification is over, and the same close now hides the window.
    c.Modify->SetEnabled(true);
    c.Editor->Close();
    EXPECT_FALSE(c.Editor->Visible());
  }
}

TEST_F(CoordinationTest, OnlyTheBoundaryEditorsCloseResetsTheMessageLine) {
  // Each tuple gives a form, the menu item that shows it, and whether its close resets the message
  // line to the bare "Message:".
  for (auto [editor, item, resets] :
       {std::tuple{static_cast<platform::TForm*>(&P().BoundaryEditorForm),
                   &Main().BoundaryViewerMenuItem, true},
        std::tuple{static_cast<platform::TForm*>(&P().NodeEditorForm), &Main().NodeViewerMenuItem,
                   false}}) {
    ASSERT_TRUE(item->ClickAsUser());
    Coordinator().SetMessage("Message: Editing boundaries");
    editor->Close();
    EXPECT_EQ(Main().MessageLabel.Caption() == "Message:", resets) << editor->Name();
  }
}

// While another editor edits, the boundary editor that merely shows the
// model hides on its close but leaves that editor's message standing.
TEST_F(CoordinationTest, TheBoundaryEditorsCloseKeepsAnotherEditorsMessage) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  ASSERT_TRUE(Main().MaterialViewerMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().BoundaryViewerMenuItem.ClickAsUser());
  // The material editor's Modify takes the editing lock and sets its own message. The boundary
  // editor is only showing the model, so its close must touch neither.
  P().MaterialEditorForm.ModifyButton.Click();
  ASSERT_TRUE(State().EditingLock);
  P().BoundaryEditorForm.Close();
  EXPECT_FALSE(P().BoundaryEditorForm.Visible());
  EXPECT_EQ(Main().MessageLabel.Caption(), "Message: Editing Materials");
  EXPECT_TRUE(State().EditingLock);
}

// Closing the result viewer leaves it visible and shows exactly one box, with the analyzing-mode
// text.
TEST_F(CoordinationTest, TheResultViewerRefusesToClose) {
  P().AnalyzeResultViewerForm.Show();
  P().AnalyzeResultViewerForm.Close();
  EXPECT_TRUE(P().AnalyzeResultViewerForm.Visible());
  EXPECT_EQ(dialogs.Texts(),
            (std::vector<std::string>{"This window cannot be closed in analyzing mode"}));
}

// While the lock is held the File, Edit and Analyze menus are disabled. ClickAsUser on Exit
// returns false, and closing the main window shows kCloseWhileEditing and leaves the application
// running.
TEST_F(CoordinationTest, TheEditingLockDisablesFileEditAnalyzeAndRefusesExit) {
  Coordinator().BeginEditing();
  EXPECT_TRUE(State().EditingLock);
  for (platform::TMenuItem* menu : {&Main().FileMenu, &Main().EditMenu, &Main().AnalyzeMenu}) {
    EXPECT_FALSE(menu->Enabled()) << menu->Name();
  }
  EXPECT_FALSE(Main().ExitMenuItem.ClickAsUser()) << "Exit cannot be reached";
  Main().Close();
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{shell::kCloseWhileEditing}));
  EXPECT_TRUE(Main().Visible());
  EXPECT_FALSE(P().Application().Terminated());

  // EndEditing enables all three menus again, after which Exit terminates the application.
  Coordinator().EndEditing();
  EXPECT_FALSE(State().EditingLock);
  for (platform::TMenuItem* menu : {&Main().FileMenu, &Main().EditMenu, &Main().AnalyzeMenu}) {
    EXPECT_TRUE(menu->Enabled()) << "also Analyze, with no project open";
  }
  ASSERT_TRUE(Main().ExitMenuItem.ClickAsUser());
  EXPECT_TRUE(P().Application().Terminated());
}

// Each form had been reloaded once before the refresh. The sender keeps that single reload, and
// every form in the order array reaches two, with LastReloadSerial rising in the listed order. The
// result viewer is never reloaded.
TEST_F(CoordinationTest, ARefreshSkipsItsSenderAndKeepsTheOrder) {
  const coordination::TToolForm* order[] = {&P().MainViewerForm,           &P().PieceEditorForm,
                                            &P().BlockViewerForm,          &P().MaterialEditorForm,
                                            &P().LinearDivisionEditorForm, &P().BoundaryEditorForm};
  Coordinator().RefreshViewers(&P().NodeEditorForm);
  EXPECT_EQ(P().NodeEditorForm.ReloadCount(), 1u);
  for (std::size_t k = 0; k < std::size(order); ++k) {
    EXPECT_EQ(order[k]->ReloadCount(), 2u) << order[k]->Name();
    if (k > 0) {
      EXPECT_LT(order[k - 1]->LastReloadSerial(), order[k]->LastReloadSerial());
    }
  }
  EXPECT_EQ(P().AnalyzeResultViewerForm.ReloadCount(), 0u);
}

// Disabling covers the main window, its File and Edit menus and the listed forms. The boundary
// editor and the result viewer stay enabled.
TEST_F(CoordinationTest, SetWindowsEnabledCoversItsWindowsOnly) {
  Coordinator().SetWindowsEnabled(false);
  for (platform::TForm* form :
       {static_cast<platform::TForm*>(&Main()), static_cast<platform::TForm*>(&P().BlockViewerForm),
        static_cast<platform::TForm*>(&P().BlockInfoViewerForm),
        static_cast<platform::TForm*>(&P().NodeEditorForm),
        static_cast<platform::TForm*>(&P().MaterialEditorForm),
        static_cast<platform::TForm*>(&P().MainViewerForm),
        static_cast<platform::TForm*>(&P().PieceEditorForm),
        static_cast<platform::TForm*>(&P().LinearDivisionEditorForm),
        static_cast<platform::TForm*>(&P().StructureInitializerForm)})
    EXPECT_FALSE(form->Enabled()) << form->Name();
  EXPECT_FALSE(Main().FileMenu.Enabled());
  EXPECT_FALSE(Main().EditMenu.Enabled());
  EXPECT_TRUE(P().BoundaryEditorForm.Enabled());
  EXPECT_TRUE(P().AnalyzeResultViewerForm.Enabled());

  // Two disabling calls followed by one enabling call leave everything enabled, so the calls do
  // not nest. Analyze stays disabled, because SetWindowsEnabled does not set that menu.
  Coordinator().SetWindowsEnabled(false);
  Coordinator().SetWindowsEnabled(true);
  EXPECT_TRUE(Main().Enabled()) << "nested uses are not counted";
  EXPECT_TRUE(P().StructureInitializerForm.Enabled());
  EXPECT_FALSE(Main().AnalyzeMenu.Enabled()) << "Analyze is not touched";
}

// New shows the wizard enabled while the main window and the main viewer are disabled. The first
// page is checked: Next on, Finish off, the ncol grid headed "SubDivision" and no cell selection.
// Cancel hides the wizard and enables both windows again.
TEST_F(CoordinationTest, NewOpensTheWizardAloneAndItsCancelGivesTheWindowsBack) {
  ASSERT_TRUE(Main().NewMenuItem.ClickAsUser());
  editors::TStructureInitializerForm& wizard = P().StructureInitializerForm;
  EXPECT_TRUE(wizard.Visible());
  EXPECT_TRUE(wizard.Enabled());
  EXPECT_FALSE(Main().Enabled());
  EXPECT_FALSE(P().MainViewerForm.Enabled());
  EXPECT_TRUE(wizard.Edit_ncol.Enabled());
  EXPECT_TRUE(wizard.NextButton.Enabled());
  EXPECT_FALSE(wizard.FinishButton.Enabled());
  EXPECT_EQ(wizard.StringGrid_ncol.Cell(1, 0), "SubDivision");
  EXPECT_FALSE(wizard.StringGrid_ncol.CellSelecting());

  wizard.CancelButton.Click();
  EXPECT_FALSE(wizard.Visible());
  EXPECT_TRUE(Main().Enabled());
  EXPECT_TRUE(P().MainViewerForm.Enabled());
}

// A forced edit shows the boundary editor, sets its shown flag, check mark and BoundaryEditForced,
// and runs its Modify exactly once.
TEST_F(CoordinationTest, AForcedBoundaryEditShowsTheBoundaryEditorAndRunsItsModify) {
  Coordinator().ForceBoundaryEdit();
  EXPECT_TRUE(P().BoundaryEditorForm.Visible());
  EXPECT_TRUE(State().Shown(TToolWindow::BoundaryViewer));
  EXPECT_TRUE(Main().BoundaryViewerMenuItem.Checked());
  EXPECT_TRUE(State().BoundaryEditForced);
  EXPECT_EQ(P().BoundaryEditorForm.ModifyCount(), 1u);
}

TEST_F(CoordinationTest, TheMessageLineAndAnEditorsCancelAndDismiss) {
  Coordinator().SetMessage("Message: Editing nodes");
  EXPECT_EQ(Main().MessageLabel.Caption(), "Message: Editing nodes");
  ASSERT_TRUE(Main().NodeViewerMenuItem.ClickAsUser());
  // CancelDismiss hides the node editor, clears its flag and check mark, and resets the message
  // line that SetMessage wrote.
  P().NodeEditorForm.CancelDismissButton.Click();
  EXPECT_FALSE(P().NodeEditorForm.Visible());
  EXPECT_FALSE(State().Shown(TToolWindow::NodeViewer));
  EXPECT_FALSE(Main().NodeViewerMenuItem.Checked());
  EXPECT_EQ(Main().MessageLabel.Caption(), "Message:");
  EXPECT_EQ(P().NodeEditorForm.ReloadCount(), 2u);
}

} // namespace
} // namespace orvane::testing
