// The linear division editor: its grids, the refusals of its OK, and what a
// confirmed division edit rebuilds and leaves alone.

#include "model/NumberText.h"
#include "tests/gui/editors/EditorFixture.h"

namespace orvane::testing {
namespace {

// Each test starts with OpenShaped and with the linear division viewer shown through its main menu
// item, so the window is up and not yet in edit mode.
class LinearDivisionEditorTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    OpenShaped();
    ShowTool(Main().LinearDivisionViewerMenuItem);
  }
  // Shorthand for the linear division editor form that P() holds.
  editors::TLinearDivisionEditorForm& LD() { return P().LinearDivisionEditorForm; }
};

// The X grid has a header row plus one row per column division, so grid row i shows XDivisions[i -
// 1] and its Index is i.
TEST_F(LinearDivisionEditorTest, ShowsEveryColumnAndRowReadOnly) {
  const platform::TStringGrid& x = LD().StringGrid_X;
  ASSERT_EQ(x.RowCount(), M().ncol + 1);
  EXPECT_EQ(x.Cell(0, 0) + "," + x.Cell(1, 0) + "," + x.Cell(2, 0), "Index,SubDivision,Length");
  for (int i = 1; i <= M().ncol; ++i) {
    EXPECT_EQ(x.Cell(0, i), std::to_string(i));
    EXPECT_EQ(x.Cell(1, i), std::to_string(M().XDivisions[i - 1].SubDivision));
    EXPECT_EQ(x.Cell(2, i), FormatGeneral(M().XDivisions[i - 1].Length));
  }
  // This pins the four X lengths that the other tests start from: 1, 1.5, 1 and 2, which add up to
  // 5.5.
  EXPECT_EQ(Column(x, 2), (std::vector<std::string>{"1", "1.5", "1", "2"}));
  EXPECT_EQ(LD().StringGrid_Y.RowCount(), M().nrow + 1);
  // Before Modify both grids are read-only and grey, OK is off and Reload is on.
  EXPECT_FALSE(x.CellEditing());
  EXPECT_EQ(x.TextColour(), gridvet::TColor::clGrayText);
  EXPECT_TRUE(LD().ModifyButton.Enabled());
  EXPECT_TRUE(LD().ReloadMenuItem.Enabled());
  EXPECT_FALSE(LD().OKButton.Enabled());

  // Modify opens both grids for typing in black and turns Reload off, so a reload cannot overwrite
  // cells that are half edited.
  ASSERT_TRUE(Press(LD().ModifyButton));
  EXPECT_TRUE(x.CellEditing());
  EXPECT_TRUE(LD().StringGrid_Y.CellEditing());
  EXPECT_EQ(x.TextColour(), gridvet::TColor::clWindowText);
  EXPECT_FALSE(LD().ReloadMenuItem.Enabled());
}

TEST_F(LinearDivisionEditorTest, RefusesEveryBadCellAndKeepsTheEditAndTheLock) {
  // The second line: the cell whose text is no number, as the window names
  // it, or the rule that the apply step names for a number out of range.
  struct TCase {
    const char* SubDivision;
    const char* Length;
    const char* Why;
  };
  const char* const kBadSubDivision = "the SubDivision must be at least 1";
  const char* const kBadLength = "the Length must be larger than zero";
  // The last case has two bad cells and the message names Length "x", not SubDivision "0": text
  // that is no number is reported before any range rule is checked.
  const TCase cases[] = {{"0", "1", kBadSubDivision},
                         {"-1", "1", kBadSubDivision},
                         {"1.5", "1", "SubDivision: \"1.5\""},
                         {"", "1", "SubDivision: \"\""},
                         {"2", "0", kBadLength},
                         {"2", "-3", kBadLength},
                         {"2", "", "Length: \"\""},
                         {"abc", "1", "SubDivision: \"abc\""},
                         {"2", "1,5", "Length: \"1,5\""},
                         {" 2", "1", "SubDivision: \" 2\""},
                         {"0", "x", "Length: \"x\""}};
  // A whole copy of the model, so the end of the test can show that no refused OK changed it.
  const TModel before = M();
  ASSERT_TRUE(Press(LD().ModifyButton));
  for (const TCase& c : cases) {
    for (platform::TStringGrid* grid : {&LD().StringGrid_X, &LD().StringGrid_Y}) {
      SCOPED_TRACE(std::string(c.SubDivision) + " / " + c.Length + " in " + grid->Name());
      // Row 2 is put back after each case, so the next case finds only its own bad cell and not
      // one left over from before.
      const std::string oldSub = grid->Cell(1, 2), oldLength = grid->Cell(2, 2);
      grid->SetCell(1, 2, c.SubDivision);
      grid->SetCell(2, 2, c.Length);
      dialogs.Clear();
      ASSERT_TRUE(Press(LD().OKButton));
      const std::string why = c.Why;
      // A range failure names the grid's direction and the rule, while a parse failure names the
      // column and the text as typed. For example, "0" in the X grid gives "Row 2 of the X
      // direction divisions: the SubDivision must be at least 1", and "abc" gives "Row 2, column
      // SubDivision: \"abc\"".
      const bool named = why == kBadSubDivision || why == kBadLength;
      const std::string direction = grid == &LD().StringGrid_X ? "X" : "Y";
      EXPECT_EQ(
          dialogs.Texts(),
          (std::vector<std::string>{
              "Invalid Inputs\nRow 2" +
              (named ? " of the " + direction + " direction divisions: " : ", column ") + why}));
      EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
      EXPECT_TRUE(LD().OKButton.Enabled());
      EXPECT_TRUE(grid->CellEditing());
      EXPECT_TRUE(State().EditingLock) << "a failed OK keeps the lock";
      EXPECT_TRUE(MenusLocked());
      grid->SetCell(1, 2, oldSub);
      grid->SetCell(2, 2, oldLength);
    }
  }
  // The last grid line and the sub-node count match the copy, and the project still counts as
  // saved, so none of the refusals wrote to the model.
  EXPECT_EQ(M().XGridLines.back().Position, before.XGridLines.back().Position);
  EXPECT_EQ(M().SubNodes.size(), before.SubNodes.size());
  EXPECT_TRUE(Session().ProjectSaved());
}

// "2000000000" parses as an integer and passes the per-cell rules, but the mesh it would make is
// refused with a message that starts "Linear divisions: ". The first X division keeps its old
// SubDivision of 2 and the sub-node count is unchanged.
TEST_F(LinearDivisionEditorTest, RefusesDivisionsWhoseMeshNoProjectCouldHold) {
  const std::size_t subNodes = M().SubNodes.size();
  ASSERT_TRUE(Press(LD().ModifyButton));
  LD().StringGrid_X.SetCell(1, 1, "2000000000");
  ASSERT_TRUE(Press(LD().OKButton));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
  EXPECT_EQ(dialogs.Shown()[0].Text.rfind("Linear divisions: ", 0), 0u) << dialogs.Shown()[0].Text;
  EXPECT_EQ(M().XDivisions[0].SubDivision, 2);
  EXPECT_EQ(M().SubNodes.size(), subNodes);
  EXPECT_TRUE(LD().OKButton.Enabled());
  EXPECT_TRUE(State().EditingLock);
}

TEST_F(LinearDivisionEditorTest, ADivisionEditMovesTheGridLinesButNotTheShapedNodes) {
  // Shaped coordinates before the edit, to show that a division edit leaves them alone.
  std::vector<std::pair<double, double>> shaped;
  for (const TMasterNode& n : M().MasterNodes)
    shaped.emplace_back(n.ShapedX, n.ShapedY);
  const std::uint64_t nodeReloads = P().NodeEditorForm.ReloadCount();
  const std::uint64_t ownReloads = LD().ReloadCount();

  ASSERT_TRUE(Press(LD().ModifyButton));
  // New X divisions with SubDivision 2, 3, 1, 1 and Length 1.5, 2, 2.5, 1. The texts "2.0" and
  // "2.50" check that trailing zeros parse.
  const char* const texts[][2] = {{"2", "1.5"}, {"3", "2.0"}, {"1", "2.50"}, {"1", "1"}};
  for (int i = 1; i <= 4; ++i) {
    LD().StringGrid_X.SetCell(1, i, texts[i - 1][0]);
    LD().StringGrid_X.SetCell(2, i, texts[i - 1][1]);
  }
  ASSERT_TRUE(Press(LD().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty());

  std::vector<double> positions;
  std::vector<std::int32_t> elementLines, subLines;
  for (const TGridLine& line : M().XGridLines) {
    positions.push_back(line.Position);
    elementLines.push_back(line.ElementLine);
    subLines.push_back(line.SubElementLine);
  }
  // Positions are the running sums of the lengths: 0, 1.5, 3.5, 6, 7.
  EXPECT_EQ(positions, (std::vector<double>{0, 1.5, 3.5, 6, 7}));
  // Element lines start at 1 and each division adds its SubDivision: 1, 1+2=3, 3+3=6, 7, 8.
  EXPECT_EQ(elementLines, (std::vector<std::int32_t>{1, 3, 6, 7, 8}));
  // Each element is split in two, so a sub-element line is 2·(element line − 1) + 1: 1, 5, 11, 13,
  // 15. The last one, 15, is NSX.
  EXPECT_EQ(subLines, (std::vector<std::int32_t>{1, 5, 11, 13, 15}));

  // Master nodes are numbered column by column with nrow + 1 nodes in each column, so node k lies
  // on grid column k / (nrow + 1). Only its unshaped X follows the new positions.
  const std::int32_t rows = M().nrow + 1;
  for (std::size_t k = 0; k < M().MasterNodes.size(); ++k) {
    const TMasterNode& n = M().MasterNodes[k];
    EXPECT_EQ(n.ShapedX, shaped[k].first) << "node " << k + 1;
    EXPECT_EQ(n.ShapedY, shaped[k].second) << "node " << k + 1;
    const std::size_t column = k / static_cast<std::size_t>(rows);
    EXPECT_EQ(n.UnshapedX, positions[column]) << "node " << k + 1;
  }
  EXPECT_EQ(M().MasterNodes[static_cast<std::size_t>(rows)].ElementNode, 2 * M().NEY() + 1)
      << "the second column of nodes lies on element line 3";
  EXPECT_EQ(M().NSX(), 15);
  // The product is worked out in 64 bits so that NSX · NSY cannot overflow the 32-bit counts.
  EXPECT_EQ(static_cast<std::int64_t>(M().SubNodes.size()), std::int64_t{M().NSX()} * M().NSY());

  // A confirmed OK marks the project unsaved, frees the lock and the menus, and clears the message
  // line.
  EXPECT_FALSE(Session().ProjectSaved());
  EXPECT_FALSE(State().EditingLock);
  EXPECT_FALSE(MenusLocked());
  EXPECT_EQ(Message(), "Message:");
  // The other windows reload but the sender does not, so its grid keeps the typed "2.50" until a
  // Reload rewrites it as "2.5".
  EXPECT_GT(P().NodeEditorForm.ReloadCount(), nodeReloads) << "the other windows reload";
  EXPECT_EQ(LD().ReloadCount(), ownReloads) << "but not the sender";
  EXPECT_EQ(LD().StringGrid_X.Cell(2, 3), "2.50") << "the text stays as typed";
  EXPECT_FALSE(LD().StringGrid_X.CellEditing());
  EXPECT_TRUE(LD().ModifyButton.Enabled());

  ASSERT_TRUE(LD().ReloadMenuItem.ClickAsUser());
  EXPECT_EQ(LD().StringGrid_X.Cell(2, 3), "2.5");
}

// Cancel puts the model's texts back, including the text in the bad cell "oops", and leaves the
// project saved.
TEST_F(LinearDivisionEditorTest, CancelPutsTheModelsTextsBack) {
  const std::vector<std::string> before = Column(LD().StringGrid_Y, 1);
  ASSERT_TRUE(Press(LD().ModifyButton));
  LD().StringGrid_Y.SetCell(1, 1, "7");
  LD().StringGrid_Y.SetCell(2, 2, "oops");
  ASSERT_TRUE(Press(LD().CancelButton));
  EXPECT_EQ(Column(LD().StringGrid_Y, 1), before);
  EXPECT_EQ(LD().StringGrid_Y.Cell(2, 2), FormatGeneral(M().YDivisions[1].Length));
  EXPECT_FALSE(LD().StringGrid_Y.CellEditing());
  EXPECT_FALSE(State().EditingLock);
  EXPECT_TRUE(Session().ProjectSaved());
  EXPECT_TRUE(Main().Enabled()) << "Reload gave the windows back";
}

} // namespace
} // namespace orvane::testing
