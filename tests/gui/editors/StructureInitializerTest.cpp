// The new-structure wizard: its two steps, its refusals, the two files that
// Finish writes, and the project made with it opened afterwards.

#include "model/ProjectOpen.h"
#include "tests/gui/editors/EditorFixture.h"

#include <sys/stat.h>

namespace orvane::testing {
namespace {

// Every test starts inside the wizard, opened through File > New as a user opens it. The helpers
// type both sizes and press Next, and they tell the wizard's two steps apart by which controls are
// enabled.
class StructureInitializerTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The ASSERT ends the test at once if the New item could not be clicked, so no test runs
    // against a wizard that never opened.
    ASSERT_TRUE(Main().NewMenuItem.ClickAsUser());
  }
  editors::TStructureInitializerForm& W() { return P().StructureInitializerForm; }

  // The ASSERT only checks that Next could be pressed, not that the sizes were taken. A refusal
  // shows up as a dialog, and each caller checks the dialogs itself.
  void Sizes(const std::string& ncol, const std::string& nrow) {
    Type(W().Edit_ncol, ncol);
    Type(W().Edit_nrow, nrow);
    ASSERT_TRUE(Press(W().NextButton));
  }

  // Both helpers test all four controls, so a wizard caught between the two steps matches neither
  // of them.
  bool InDivisions() {
    return !W().Edit_ncol.Enabled() && !W().Edit_nrow.Enabled() && !W().NextButton.Enabled() &&
           W().FinishButton.Enabled();
  }
  bool InSizes() {
    return W().Edit_ncol.Enabled() && W().Edit_nrow.Enabled() && W().NextButton.Enabled() &&
           !W().FinishButton.Enabled();
  }
};

// Each bad text goes into one size edit while the other holds a good value ("2" for ncol, "3" for
// nrow), so only the bad text can cause the refusal. 2147483648 is one more than the largest value
// a 32-bit signed int holds.
TEST_F(StructureInitializerTest, SizesThatAreNoPositiveIntegersAreRefused) {
  const char* const bad[] = {"0", "-2", "2.5", "abc", "", " 2", "2147483648"};
  for (const char* text : bad) {
    for (bool inNcol : {true, false}) {
      SCOPED_TRACE(std::string("'") + text + (inNcol ? "' as ncol" : "' as nrow"));
      // Clearing makes Texts() hold only this attempt's boxes. The wizard stays in the sizes step
      // after a refusal, so the next Sizes call types over the last texts.
      dialogs.Clear();
      Sizes(inNcol ? text : "2", inNcol ? "3" : text);
      EXPECT_EQ(dialogs.Texts(),
                (std::vector<std::string>{"ncol and nrow require positive integers"}));
      EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
      EXPECT_TRUE(InSizes());
      // A row count of 2 is the grid before any Next, which the Cancel test also expects, so the
      // refusal left the grid unfilled.
      EXPECT_EQ(W().StringGrid_ncol.RowCount(), 2);
    }
  }
}

// Each size on its own passes the integer check, since it is below 2147483648. The refusal
// therefore comes from a later check, and only its "New structure: " prefix is pinned: rfind with
// position 0 tests a prefix.
TEST_F(StructureInitializerTest, SizesWhoseSmallestMeshNoProjectCouldHoldAreRefused) {
  Sizes("2000000000", "2000000000");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Text.rfind("New structure: ", 0), 0u) << dialogs.Shown()[0].Text;
  EXPECT_TRUE(InSizes());
  EXPECT_EQ(W().StringGrid_ncol.RowCount(), 2);
}

// "02" is accepted and read as 2. Each grid gets one row per column or row plus a header row, so 3
// gives 4 rows and 2 gives 3. Cell editing turns on only once the grids are filled.
TEST_F(StructureInitializerTest, NextFillsOneRowPerColumnAndRowWithOnes) {
  EXPECT_FALSE(W().StringGrid_ncol.CellEditing());
  Sizes("3", "02");
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_TRUE(InDivisions());
  EXPECT_EQ(W().ColumnCount(), 3);
  EXPECT_EQ(W().RowCount(), 2);
  ASSERT_EQ(W().StringGrid_ncol.RowCount(), 4);
  ASSERT_EQ(W().StringGrid_nrow.RowCount(), 3);
  for (const platform::TStringGrid* grid : {&W().StringGrid_ncol, &W().StringGrid_nrow}) {
    EXPECT_TRUE(grid->CellEditing());
    EXPECT_EQ(grid->Cell(0, 0) + "," + grid->Cell(1, 0) + "," + grid->Cell(2, 0),
              "Index,SubDivision,Length");
    for (int row = 1; row < grid->RowCount(); ++row)
      EXPECT_EQ(grid->Cell(0, row) + "," + grid->Cell(1, row) + "," + grid->Cell(2, row),
                std::to_string(row) + ",1,1");
  }
}

// The cases cover column 1 (SubDivision) and column 2 (Length) in both grids. Each case puts its
// text into row 1 and, at the end, puts "1" back, so the next case has only its own bad cell.
TEST_F(StructureInitializerTest, FinishRefusesABadCellAndWritesNothing) {
  struct TCase {
    bool Left;
    int Col;
    const char* Text;
  };
  const TCase cases[] = {{true, 1, ""},     {true, 1, "0"},   {true, 2, "0"},
                         {false, 1, "1.5"}, {false, 2, "-1"}, {false, 2, ""}};
  Sizes("2", "1");
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Left ? "left " : "right ") + std::to_string(c.Col) + " '" + c.Text +
                 "'");
    platform::TStringGrid& grid = c.Left ? W().StringGrid_ncol : W().StringGrid_nrow;
    grid.SetCell(c.Col, 1, c.Text);
    dialogs.Clear();
    // A save answer is queued, but a Texts() that holds only the message shows the save dialog
    // never came. That is why no file appears at the end.
    dialogs.AnswerFile(Project("refused.poj"));
    ASSERT_TRUE(Press(W().FinishButton));
    // For the case {true, 2, "0"} the expected text is "Invalid Input to Grids\nRow 1, column
    // Length: \"0\"".
    const std::string header = c.Col == 1 ? "SubDivision" : "Length";
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Invalid Input to Grids\nRow 1, column " +
                                                         header + ": \"" + c.Text + "\""}));
    EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
    EXPECT_TRUE(InDivisions());
    EXPECT_TRUE(W().Visible());
    grid.SetCell(c.Col, 1, "1");
  }
  EXPECT_FALSE(std::filesystem::exists(Project("refused.poj")));
}

// An empty answer cancels the save dialog. The wizard keeps the divisions step, the texts exactly
// as typed ("2.50", not 2.5) and the disabled main window.
TEST_F(StructureInitializerTest, CancellingTheSaveDialogKeepsEverythingAsTyped) {
  Sizes("2", "1");
  W().StringGrid_ncol.SetCell(2, 2, "2.50");
  dialogs.AnswerFile(std::nullopt);
  ASSERT_TRUE(Press(W().FinishButton));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::SaveFile);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "poj");
  EXPECT_EQ(dialogs.Shown()[0].Text, "Structure Project File(*.poj)|*.poj|All Files(*.*)|*.*");
  EXPECT_TRUE(W().Visible());
  EXPECT_TRUE(InDivisions());
  EXPECT_EQ(W().StringGrid_ncol.Cell(2, 2), "2.50");
  EXPECT_EQ(W().Edit_ncol.Text(), "2");
  EXPECT_FALSE(Main().Enabled());
}

// Finish copies the texts as typed, without reformatting: "02 +1" goes into the .poj, and "1e0"
// and "2.50" into the .div. In the .div each grid row gives a subdivision and length pair; the
// left grid's line ends in CRLF and the right grid's line has no ending.
TEST_F(StructureInitializerTest, FinishWritesBothFilesWithTheTextsAsTyped) {
  struct TCase {
    const char* Ncol;
    const char* Nrow;
    std::vector<std::pair<int, std::string>> LeftLengths;
    const char* Poj;
    const char* Div;
  };
  const TCase cases[] = {
      {"2", "1", {}, "2 1\r\n", "1 1 1 1 \r\n1 1 "},
      {"02", "+1", {{2, "2.50"}, {1, "1e0"}}, "02 +1\r\n", "1 1e0 1 2.50 \r\n1 1 "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Ncol) + " " + c.Nrow);
    // On the first pass the wizard is still open from SetUp, so a failed New click is accepted.
    // Finish hides it, so the second pass opens it again. Reset then returns it to the sizes step.
    ASSERT_TRUE(Main().NewMenuItem.ClickAsUser() || W().Visible());
    W().ResetMenuItem.Click();
    Sizes(c.Ncol, c.Nrow);
    for (const auto& [row, text] : c.LeftLengths)
      W().StringGrid_ncol.SetCell(2, row, text);
    dialogs.AnswerFile(Project("model.poj"));
    ASSERT_TRUE(Press(W().FinishButton));
    // The last box is the open-project question and the one before it is the save dialog. No
    // confirm answer is queued, and that default answer opens nothing.
    ASSERT_GE(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[dialogs.Shown().size() - 2].Kind, platform::TDialogKind::SaveFile);
    EXPECT_EQ(dialogs.Shown().back().Text, editors::kOpenNewProjectQuestion);
    EXPECT_EQ(ReadFile(Project("model.poj")), c.Poj);
    EXPECT_EQ(ReadFile(Project("model.div")), c.Div);
    // The base path is the chosen path without ".poj".
    EXPECT_EQ(W().ProjectBasePath(), Project("model"));
    EXPECT_FALSE(W().Visible());
    EXPECT_TRUE(Main().Enabled());
    EXPECT_TRUE(P().MainViewerForm.Enabled());
    EXPECT_FALSE(Session().ProjectOpen()) << "unless asked to, Finish opens nothing";
    // Only the two files were written.
    EXPECT_FALSE(std::filesystem::exists(Project("model.unm")));
  }
}

// The folder does not exist, so writing fails. The second box is a Message with some text. Even
// so, the wizard hides, every window and menu is enabled again, and New starts over at the sizes
// step.
TEST_F(StructureInitializerTest, AFileThatCannotBeWrittenIsReportedAndTheWindowsComeBack) {
  Sizes("1", "1");
  dialogs.AnswerFile((startup.Path() / "no-such-folder" / "model.poj").string());
  ASSERT_TRUE(Press(W().FinishButton));
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].Kind, platform::TDialogKind::Message);
  EXPECT_FALSE(dialogs.Shown()[1].Text.empty());
  EXPECT_FALSE(W().Visible());
  EXPECT_TRUE(Main().Enabled());
  EXPECT_TRUE(Main().FileMenu.Enabled());
  EXPECT_TRUE(P().NodeEditorForm.Enabled());
  EXPECT_TRUE(Main().NewMenuItem.ClickAsUser()) << "a new try can start";
  EXPECT_TRUE(InSizes());
}

// Cancel empties the size edits and leaves the grids as they were before Next, so a reopened
// wizard starts clean.
TEST_F(StructureInitializerTest, CancelHidesTheWizardResetsItAndGivesTheWindowsBack) {
  Sizes("2", "2");
  ASSERT_TRUE(Press(W().CancelButton));
  EXPECT_FALSE(W().Visible());
  EXPECT_TRUE(Main().Enabled());
  EXPECT_TRUE(InSizes());
  EXPECT_EQ(W().Edit_ncol.Text(), "");
  EXPECT_EQ(W().StringGrid_ncol.RowCount(), 2);
  EXPECT_FALSE(W().StringGrid_ncol.CellSelecting());
}

// The casts give the initializer list a single element type. Close does what Cancel does and
// re-enables all three windows.
TEST_F(StructureInitializerTest, ACloseRequestThatStillArrivesIsCancel) {
  Sizes("2", "2");
  W().Close();
  EXPECT_FALSE(W().Visible());
  EXPECT_TRUE(InSizes());
  EXPECT_EQ(W().Edit_ncol.Text(), "");
  for (platform::TForm* form :
       {static_cast<platform::TForm*>(&Main()), static_cast<platform::TForm*>(&P().MainViewerForm),
        static_cast<platform::TForm*>(&P().BlockViewerForm)})
    EXPECT_TRUE(form->Enabled()) << form->Name();
  EXPECT_TRUE(Main().FileMenu.Enabled());
  EXPECT_TRUE(Main().NewMenuItem.ClickAsUser()) << "the wizard can be opened again";
}

// No runs first and Yes second. The first pass uses the wizard SetUp opened; on the second, Finish
// has hidden it, so New opens it. The two texts are the save dialog and the question.
TEST_F(StructureInitializerTest, AskedAfterFinishTheNewProjectOpensAsFileOpenWould) {
  for (const auto answer : {platform::TConfirmAnswer::No, platform::TConfirmAnswer::Yes}) {
    const bool yes = answer == platform::TConfirmAnswer::Yes;
    SCOPED_TRACE(yes ? "Yes" : "No");
    ASSERT_TRUE(W().Visible() || Main().NewMenuItem.ClickAsUser());
    Sizes("3", "2");
    dialogs.Clear();
    dialogs.AnswerFile(Project("asked.poj"));
    dialogs.AnswerConfirm(answer);
    ASSERT_TRUE(Press(W().FinishButton));
    ASSERT_EQ(dialogs.Texts().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[1].Kind, platform::TDialogKind::Confirm);
    EXPECT_EQ(dialogs.Shown()[1].Text, "Open the new project now?");
    EXPECT_EQ(Session().ProjectOpen(), yes);
    if (!yes)
      continue;
    EXPECT_EQ(Session().BasePath(), Project("asked"));
    EXPECT_EQ(Main().Caption(), "Orvane--" + Project("asked"));
    EXPECT_TRUE(Session().ProjectSaved());
    EXPECT_TRUE(Main().AnalyzeMenu.Enabled());
    EXPECT_EQ(M().ncol, 3);
    EXPECT_EQ(M().nrow, 2);
    EXPECT_EQ(State().SelectedBlock, 1);
    EXPECT_TRUE(P().MainViewerForm.Visible());
    // A 3 x 2 structure has (3+1)·(2+1) = 12 master nodes, and the node grid holds them under a
    // header row: 13 rows.
    EXPECT_EQ(P().NodeEditorForm.StringGrid_UM.RowCount(), 13) << "the editors were refreshed";
  }
}

// The road a user takes: make a project, open it, change its divisions, move
// a node and save it.
// Saved over the shaped 4 x 3 example, the new 2 x 3 structure is that
// project now: no file of the old set is left to contradict it.
TEST_F(StructureInitializerTest, ANewProjectSavedOverAnotherReplacesItsWholeSet) {
  // 2 x 3 gives (2+1)·(3+1) = 12 master nodes. The open shows just one dialog, so no file left
  // from the old 4 x 3 set raised a box.
  Sizes("2", "3");
  dialogs.AnswerFile(Project("shaped4x3.poj"));
  ASSERT_TRUE(Press(W().FinishButton));
  EXPECT_EQ(ProjectLevel(Project("shaped4x3")), 2);
  dialogs.Clear();
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  EXPECT_EQ(dialogs.Shown().size(), 1u) << "only the open dialog";
  EXPECT_EQ(M().ncol, 2);
  EXPECT_EQ(M().nrow, 3);
  EXPECT_EQ(M().MasterNodeCount(), 12);
}

// 2 x 1 gives (2+1)·(1+1) = 6 master nodes and 2 blocks. The division grid then has 2 rows under
// its header.
TEST_F(StructureInitializerTest, ANewProjectOpensWithDefaultsAndCanBeEditedAndSaved) {
  Sizes("2", "1");
  dialogs.AnswerFile(Project("fresh.poj"));
  ASSERT_TRUE(Press(W().FinishButton));
  const std::string base = Project("fresh");
  EXPECT_EQ(ProjectLevel(base), 2);

  ASSERT_TRUE(OpenAs(Project("fresh.poj")));
  EXPECT_TRUE(Session().ProjectOpen());
  EXPECT_EQ(M().ncol, 2);
  EXPECT_EQ(M().nrow, 1);
  EXPECT_EQ(M().MasterNodeCount(), 6);
  EXPECT_EQ(M().GridBlocks.size(), 2u);
  EXPECT_EQ(M().MaterialCount, 1);
  EXPECT_EQ(M().ExistingBlocks.size(), 2u) << "the default material makes the blocks exist";
  EXPECT_TRUE(M().Tractions.empty());

  dialogs.Clear();
  editors::TLinearDivisionEditorForm& ld = P().LinearDivisionEditorForm;
  ShowTool(Main().LinearDivisionViewerMenuItem);
  ASSERT_EQ(ld.StringGrid_X.RowCount(), 3);
  ASSERT_TRUE(Press(ld.ModifyButton));
  // The rows read index, subdivision and length. Positions add up the lengths: 0, 0+1.5 = 1.5,
  // 1.5+2.0 = 3.5. Element lines add up the subdivisions: 1, 1+2 = 3, 3+3 = 6. Sub-element lines
  // step by twice the subdivision: 1, 1+4 = 5, 5+6 = 11.
  ld.StringGrid_X.SetRowCommaText(1, "1,2,1.5");
  ld.StringGrid_X.SetRowCommaText(2, "2,3,2.0");
  ASSERT_TRUE(Press(ld.OKButton));
  ASSERT_TRUE(dialogs.Shown().empty()) << dialogs.Texts()[0];
  std::vector<double> positions;
  std::vector<std::int32_t> elementLines, subLines;
  for (const TGridLine& line : M().XGridLines) {
    positions.push_back(line.Position);
    elementLines.push_back(line.ElementLine);
    subLines.push_back(line.SubElementLine);
  }
  EXPECT_EQ(positions, (std::vector<double>{0, 1.5, 3.5}));
  EXPECT_EQ(elementLines, (std::vector<std::int32_t>{1, 3, 6}));
  EXPECT_EQ(subLines, (std::vector<std::int32_t>{1, 5, 11}));

  editors::TNodeEditorForm& node = P().NodeEditorForm;
  ShowTool(Main().NodeViewerMenuItem);
  // Grid row 6 is MasterNodes[5], because row 0 is the header.
  node.StringGrid_UM.SetRow(6);
  ASSERT_TRUE(Press(node.ModifyButton));
  Type(node.ShapedXEdit, "4");
  ASSERT_TRUE(Press(node.OKButton));
  EXPECT_EQ(M().MasterNodes[5].ShapedX, 4.0);

  // Editing marks the project unsaved, and Save moves its level from 2 to 3. Reopening then shows
  // that the subdivision, the grid line and the moved node were written.
  EXPECT_FALSE(Session().ProjectSaved());
  ASSERT_TRUE(Main().SaveMenuItem.ClickAsUser());
  EXPECT_TRUE(Session().ProjectSaved());
  EXPECT_EQ(ProjectLevel(base), 3);
  ASSERT_TRUE(OpenAs(Project("fresh.poj")));
  EXPECT_EQ(M().XDivisions[1].SubDivision, 3);
  EXPECT_EQ(M().XGridLines.back().Position, 3.5);
  EXPECT_EQ(M().MasterNodes[5].ShapedX, 4.0);
}

} // namespace
} // namespace orvane::testing
