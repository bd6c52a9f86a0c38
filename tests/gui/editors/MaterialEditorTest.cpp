// The material editor: rows added and deleted while editing, the refusals
// of its OK (Poisson's ratio below 0.5 among them), the strength columns
// with their refusals, the renumbering that deleting a material brings, the
// limit of 255 materials, and the forced boundary edit after every confirmed
// edit.

#include "model/NumberText.h"
#include "tests/gui/editors/EditorFixture.h"

namespace orvane::testing {
namespace {

using TTexts = std::vector<std::string>;

// The first line of every refusal dialog for the value columns. The second line names the cell or
// the rule that failed.
const char* const kNotPositive = "All materials must be real number larger than zero";

// Each test starts with OpenShaped and with the material viewer shown through its main menu item.
class MaterialEditorTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    OpenShaped();
    ShowTool(Main().MaterialViewerMenuItem);
  }
  editors::TMaterialEditorForm& Mat() { return P().MaterialEditorForm; }
  platform::TStringGrid& Grid() { return P().MaterialEditorForm.StringGrid_mtl; }
  editors::TBoundaryEditorForm& Boundary() { return P().BoundaryEditorForm; }

  // Reads only columns 0 to 3, which are Index, Elastic, PossionRate and UnitWeight. The strength
  // columns 4 to 7 are read in the strength test.
  TTexts RowTexts(int row) {
    TTexts texts;
    for (int col = 0; col < 4; ++col)
      texts.push_back(Grid().Cell(col, row));
    return texts;
  }
  // Writing starts at column 1 so the Index column is never written. A list of three values fills
  // Elastic, PossionRate and UnitWeight.
  void Fill(int row, const TTexts& values) {
    for (std::size_t k = 0; k < values.size(); ++k)
      Grid().SetCell(static_cast<int>(k) + 1, row, values[k]);
  }
  // This is the state after a confirmed material OK. The boundary editor is shown, is forced into
  // its edit and holds the lock. The material editor has given up the lock and is back to
  // read-only with Modify and Reload on.
  void ExpectForcedBoundaryEdit() {
    EXPECT_TRUE(Boundary().Visible());
    EXPECT_TRUE(State().Shown(coordination::TToolWindow::BoundaryViewer));
    EXPECT_TRUE(Main().BoundaryViewerMenuItem.Checked());
    EXPECT_TRUE(State().BoundaryEditForced);
    EXPECT_TRUE(State().EditingLock);
    EXPECT_TRUE(MenusLocked());
    EXPECT_TRUE(Boundary().HoldsEditingLock());
    EXPECT_FALSE(Boundary().ModifyButton.Enabled());
    EXPECT_EQ(Message(), "Message: Editing boundaries");
    EXPECT_FALSE(Mat().HoldsEditingLock());
    EXPECT_TRUE(Mat().ModifyButton.Enabled());
    EXPECT_TRUE(Mat().ReloadMenuItem.Enabled());
    for (platform::TButton* b :
         {&Mat().AddButton, &Mat().DeleteButton, &Mat().OKButton, &Mat().CancelButton})
      EXPECT_FALSE(b->Enabled()) << b->Name();
    EXPECT_FALSE(Grid().CellEditing());
    EXPECT_EQ(Grid().TextColour(), gridvet::TColor::clGrayText);
  }
  // This is the state after a refused OK. The material editor still holds the lock with its grid
  // editable, and no boundary edit has been forced.
  void ExpectStillEditing() {
    EXPECT_TRUE(Mat().HoldsEditingLock());
    EXPECT_TRUE(Mat().OKButton.Enabled());
    EXPECT_TRUE(Mat().AddButton.Enabled());
    EXPECT_TRUE(Grid().CellEditing());
    EXPECT_FALSE(State().BoundaryEditForced);
    EXPECT_FALSE(Boundary().Visible());
  }
};

// The fixture model has three materials. Before Modify, Add, Delete, OK and Cancel are all off.
TEST_F(MaterialEditorTest, ShowsEveryMaterialAndOpensAddAndDeleteOnlyForEditing) {
  EXPECT_EQ(RowTexts(0), (TTexts{"Index", "Elastic", "PossionRate", "UnitWeight"}));
  ASSERT_EQ(Grid().RowCount(), 4);
  EXPECT_EQ(RowTexts(1), (TTexts{"1", "210000", "0.3", "78.5"}));
  EXPECT_EQ(RowTexts(2), (TTexts{"2", "30000", "0.2", "24"}));
  EXPECT_EQ(RowTexts(3), (TTexts{"3", "1000", "0.45", "18"}));
  EXPECT_FALSE(Grid().CellEditing());
  EXPECT_EQ(Grid().TextColour(), gridvet::TColor::clGrayText);
  for (platform::TButton* b :
       {&Mat().AddButton, &Mat().DeleteButton, &Mat().OKButton, &Mat().CancelButton})
    EXPECT_FALSE(b->Enabled()) << b->Name();

  ASSERT_TRUE(Press(Mat().ModifyButton));
  for (platform::TButton* b :
       {&Mat().AddButton, &Mat().DeleteButton, &Mat().OKButton, &Mat().CancelButton})
    EXPECT_TRUE(b->Enabled()) << b->Name();
  EXPECT_TRUE(Grid().CellEditing());
  EXPECT_EQ(Grid().TextColour(), gridvet::TColor::clWindowText);
  EXPECT_EQ(Message(), "Message: Editing Materials");

  // Cancel throws the added row away and clears the message line.
  ASSERT_TRUE(Press(Mat().AddButton));
  ASSERT_TRUE(Press(Mat().CancelButton));
  EXPECT_EQ(Grid().RowCount(), 4);
  EXPECT_EQ(RowTexts(1), (TTexts{"1", "210000", "0.3", "78.5"}));
  EXPECT_FALSE(Mat().AddButton.Enabled());
  EXPECT_FALSE(State().EditingLock);
  EXPECT_EQ(Message(), "Message:");
}

// Add always appends after the last row, whichever row is current, and gives the blank row the
// next number.
TEST_F(MaterialEditorTest, AddAppendsABlankRowAfterTheLastAndDeleteRemovesTheCurrentOne) {
  ASSERT_TRUE(Press(Mat().ModifyButton));
  // Whatever row is current, the materials keep their numbers.
  Grid().SetRow(2);
  ASSERT_TRUE(Press(Mat().AddButton));
  ASSERT_EQ(Grid().RowCount(), 5);
  EXPECT_EQ(RowTexts(1), (TTexts{"1", "210000", "0.3", "78.5"}));
  EXPECT_EQ(RowTexts(2), (TTexts{"2", "30000", "0.2", "24"}));
  EXPECT_EQ(RowTexts(3), (TTexts{"3", "1000", "0.45", "18"}));
  EXPECT_EQ(RowTexts(4), (TTexts{"4", "", "", ""}));
  EXPECT_EQ(Grid().Row(), 4) << "the new row is the current one, ready to be typed in";

  Grid().SetRow(1);
  ASSERT_TRUE(Press(Mat().AddButton));
  ASSERT_EQ(Grid().RowCount(), 6);
  EXPECT_EQ(RowTexts(1), (TTexts{"1", "210000", "0.3", "78.5"}));
  EXPECT_EQ(RowTexts(5), (TTexts{"5", "", "", ""}));

  // Deleting row 2 (material 30000) moves the rows below it up and renumbers them: the old row 3
  // becomes 2, and the two blank rows become 3 and 4.
  Grid().SetRow(2);
  ASSERT_TRUE(Press(Mat().DeleteButton));
  ASSERT_EQ(Grid().RowCount(), 5);
  EXPECT_EQ(RowTexts(2), (TTexts{"2", "1000", "0.45", "18"}));
  EXPECT_EQ(RowTexts(3), (TTexts{"3", "", "", ""}));
  EXPECT_EQ(RowTexts(4), (TTexts{"4", "", "", ""}));
  // Deleting the last row leaves material 1, the old material 3 and one blank row.
  Grid().SetRow(4);
  ASSERT_TRUE(Press(Mat().DeleteButton));
  ASSERT_EQ(Grid().RowCount(), 4);
  EXPECT_EQ(RowTexts(3), (TTexts{"3", "", "", ""}));

  // A blank row is refused by OK.
  dialogs.Clear();
  ASSERT_TRUE(Press(Mat().OKButton));
  // The blank row's Elastic cell is the first empty cell that OK finds, so it is reported with
  // empty quotes. The model keeps its 3 materials.
  EXPECT_EQ(dialogs.Texts(), TTexts{std::string(kNotPositive) + "\nRow 3, column Elastic: \"\""});
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
  ExpectStillEditing();
  EXPECT_EQ(M().MaterialCount, 3);
}

// With row 1 current, two deletes remove material 1 and then the old material 2 that moved up into
// row 1. That leaves only 1000/0.45/18, and a third delete is refused.
TEST_F(MaterialEditorTest, AtLeastOneMaterialStays) {
  ASSERT_TRUE(Press(Mat().ModifyButton));
  Grid().SetRow(1);
  ASSERT_TRUE(Press(Mat().DeleteButton));
  ASSERT_TRUE(Press(Mat().DeleteButton));
  ASSERT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(RowTexts(1), (TTexts{"1", "1000", "0.45", "18"}));
  dialogs.Clear();
  ASSERT_TRUE(Press(Mat().DeleteButton));
  EXPECT_EQ(dialogs.Texts(), TTexts{"There must be at least one material"});
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
  ASSERT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(RowTexts(1), (TTexts{"1", "1000", "0.45", "18"}));

  // Add on the only row: the old material stays row 1, a blank row 2.
  ASSERT_TRUE(Press(Mat().AddButton));
  ASSERT_EQ(Grid().RowCount(), 3);
  EXPECT_EQ(RowTexts(1), (TTexts{"1", "1000", "0.45", "18"}));
  EXPECT_EQ(RowTexts(2), (TTexts{"2", "", "", ""}));
  dialogs.Clear();
  ASSERT_TRUE(Press(Mat().OKButton));
  EXPECT_EQ(dialogs.Texts(), TTexts{std::string(kNotPositive) + "\nRow 2, column Elastic: \"\""});
  ExpectStillEditing();
}

TEST_F(MaterialEditorTest, EveryValueMustBeAPositiveRealAndPoissonsRatioBelowHalf) {
  // A text that is no number is named as typed; a number out of range is
  // named by the rule that the apply step gives for its column.
  const char* const notNumbers[] = {"", "abc", "1,5", " 1", "1e999"};
  // "1e-400" parses but comes out as no positive value, so it falls under the range rule, the same
  // as "0e5".
  const char* const notPositive[] = {"0", "-1", "-0.5", "0e5", "1e-400"};
  // Indexed by column. Entry 0 is empty because column 0 is the Index column and is never tested.
  const char* const kRules[] = {"", "the elastic modulus must be larger than zero",
                                "Poisson's ratio must be larger than zero",
                                "the unit weight must be larger than zero"};
  struct TCase {
    std::string Text;
    int Col;
    std::string SecondLine;
  };
  std::vector<TCase> cases;
  for (int col = 1; col <= 3; ++col) {
    for (const char* text : notNumbers)
      cases.push_back(
          {text, col, "Row 3, column " + Grid().Cell(col, 0) + ": \"" + std::string(text) + "\""});
    for (const char* text : notPositive)
      cases.push_back({text, col, std::string("Row 3: ") + kRules[col]});
  }
  // "0.5", "0.50" and "5E-1" all have the value 0.5, and "7.5" is above it. All are refused by the
  // same rule, so the bound is exclusive and is checked on the value, not the text.
  for (const char* text : {"0.5", "0.50", "7.5", "5E-1"})
    cases.push_back({text, 2, "Row 3: Poisson's ratio must lie below 0.5"});

  const std::vector<TMaterial> before = M().Materials;
  ASSERT_TRUE(Press(Mat().ModifyButton));
  for (const TCase& c : cases) {
    SCOPED_TRACE("'" + c.Text + "' in column " + std::to_string(c.Col));
    // Only row 3 is changed, and it is put back after each case so exactly one cell is bad at a
    // time.
    const std::string good = Grid().Cell(c.Col, 3);
    Grid().SetCell(c.Col, 3, c.Text);
    dialogs.Clear();
    ASSERT_TRUE(Press(Mat().OKButton));
    EXPECT_EQ(dialogs.Texts(), TTexts{std::string(kNotPositive) + "\n" + c.SecondLine});
    EXPECT_EQ(dialogs.Shown().at(0).Kind, platform::TDialogKind::Information);
    ExpectStillEditing();
    Grid().SetCell(c.Col, 3, good);
  }
  // After every refusal the model still has 3 materials with their old values, and the project is
  // still saved.
  EXPECT_EQ(M().MaterialCount, 3);
  EXPECT_EQ(M().Materials[2].Elastic, before[2].Elastic);
  EXPECT_TRUE(Session().ProjectSaved());

  // Just below the bound is taken.
  Grid().SetCell(2, 3, "0.4999");
  dialogs.Clear();
  ASSERT_TRUE(Press(Mat().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_EQ(M().Materials[2].PossionRate, 0.4999);
}

// Deleting material 2 moves the old third material into index 1. The grid blocks keep their
// material numbers, so blocks that named 2 now get the old third, and blocks that named 3 name no
// material any more.
TEST_F(MaterialEditorTest, DeletingMaterialTwoOfThreeMovesTheThirdUpAndDropsItsBlocks) {
  const TMaterial third = M().Materials[2];
  TIntArray materials;
  for (const TGridBlock& b : M().GridBlocks)
    materials.push_back(b.Material);
  // The piece viewer is opened here so that it can be shown not to reload until the boundaries are
  // confirmed.
  ShowTool(Main().PieceViewerMenuItem);
  const std::uint64_t pieceReloads = P().PieceEditorForm.ReloadCount();
  const TTexts existingShown = Column(P().PieceEditorForm.GridDM, 1);

  ASSERT_TRUE(Press(Mat().ModifyButton));
  Grid().SetRow(2);
  ASSERT_TRUE(Press(Mat().DeleteButton));
  ASSERT_TRUE(Press(Mat().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());

  EXPECT_EQ(M().MaterialCount, 2);
  ASSERT_EQ(M().Materials.size(), 2u);
  EXPECT_EQ(M().Materials[1].Elastic, third.Elastic);
  EXPECT_EQ(M().Materials[1].PossionRate, third.PossionRate);
  EXPECT_EQ(M().Materials[1].UnitWeight, third.UnitWeight);
  TIntArray after;
  for (const TGridBlock& b : M().GridBlocks)
    after.push_back(b.Material);
  EXPECT_EQ(after, materials) << "the blocks keep their numbers";
  // Blocks of material 2 now use the old third; those of 3 are gone.
  EXPECT_EQ(M().ExistingBlocks, (TIntArray{1, 2, 4, 7, 10, 11}));
  EXPECT_FALSE(Session().ProjectSaved());
  ExpectForcedBoundaryEdit();

  // No window is refreshed before the boundaries are confirmed.
  EXPECT_EQ(P().PieceEditorForm.ReloadCount(), pieceReloads);
  EXPECT_EQ(Column(P().PieceEditorForm.GridDM, 1), existingShown);

  // Block 3 has gone from beside the entries from node 1 up to node 4.
  dialogs.Clear();
  // Boundary OK is refused because one edge lost the block beside it, and Cancel is refused
  // because the existing blocks changed. Both dialogs are collected in that order.
  ASSERT_TRUE(Press(Boundary().OKButton));
  ASSERT_TRUE(Press(Boundary().CancelButton));
  EXPECT_EQ(dialogs.Texts(),
            (TTexts{"invalid boundary exist\nRow 2: the edge from node 3 to node 4 has no "
                    "existing block beside it",
                    "This Modification of Boundary cannot be cancelled\r"
                    "because you just modified the existing blocks"}));
  // Rewriting a node of row 2 in both boundary grids changes the refused edge, so the next OK
  // passes.
  Boundary().StringGrid_trc.SetCell(2, 2, "3");
  Boundary().StringGrid_kin.SetCell(2, 1, "3");
  dialogs.Clear();
  ASSERT_TRUE(Press(Boundary().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_FALSE(State().BoundaryEditForced);
  EXPECT_FALSE(State().EditingLock);
  // The boundary OK refreshes the other windows: the piece editor shows the new existing blocks
  // and the material grid shows the old third in row 2.
  EXPECT_EQ(Column(P().PieceEditorForm.GridDM, 1), (TTexts{"1", "2", "4", "7", "10", "11"}));
  EXPECT_EQ(RowTexts(2), (TTexts{"2", "1000", "0.45", "18"}));
}

TEST_F(MaterialEditorTest, EveryOkEndsInAForcedBoundaryEditWithTheWindowsEnabled) {
  const std::uint64_t ownReloads = Mat().ReloadCount();
  const std::uint64_t boundaryModifies = Boundary().ModifyCount();
  // Two rounds show that each OK forces the boundary edit again. The boundary ModifyCount rises by
  // one per round, and the material editor reloads only after the boundary OK.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(Press(Mat().ModifyButton));
    // Something that disabled the windows before does not outlast the OK.
    Coordinator().SetWindowsEnabled(false);
    // Only the material window is enabled again, so its OK can be pressed while the rest are still
    // disabled.
    Mat().SetEnabled(true);
    ASSERT_TRUE(Press(Mat().OKButton));
    EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
    ExpectForcedBoundaryEdit();
    EXPECT_TRUE(Main().Enabled());
    EXPECT_TRUE(P().PieceEditorForm.Enabled());
    EXPECT_TRUE(P().NodeEditorForm.Enabled());
    // The windows are enabled again, but the File menu stays locked because the boundary editor
    // holds the lock.
    EXPECT_FALSE(Main().FileMenu.Enabled()) << "the boundary editor holds the lock";
    EXPECT_EQ(Boundary().ModifyCount(), boundaryModifies + static_cast<std::uint64_t>(round));
    EXPECT_EQ(Mat().ReloadCount(), ownReloads + static_cast<std::uint64_t>(round) - 1);

    dialogs.Clear();
    ASSERT_TRUE(Press(Boundary().OKButton));
    EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
    EXPECT_FALSE(State().EditingLock);
    EXPECT_EQ(Mat().ReloadCount(), ownReloads + static_cast<std::uint64_t>(round))
        << "the boundary editor's OK refreshes the others";
  }
}

TEST_F(MaterialEditorTest, MoreThan255MaterialsAreRefused) {
  ASSERT_TRUE(Press(Mat().ModifyButton));
  // With 3 materials present, Add runs until the grid holds 256 material rows, one more than the
  // limit.
  Grid().SetRow(3);
  while (Grid().RowCount() - 1 < 256)
    Mat().AddButton.Click();
  // Every row gets Elastic 1000 + row, so row 1 has 1001 and row 256 has 1256.
  for (int row = 1; row <= 256; ++row)
    Fill(row, {FormatGeneral(1000.0 + row), "0.25", "20"});
  dialogs.Clear();
  ASSERT_TRUE(Press(Mat().OKButton));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
  // A count over 255 is refused with a message that starts "Materials: ", and the model keeps its
  // three materials.
  EXPECT_EQ(dialogs.Shown()[0].Text.rfind("Materials: ", 0), 0u) << dialogs.Shown()[0].Text;
  ExpectStillEditing();
  EXPECT_EQ(M().MaterialCount, 3);
  EXPECT_EQ(M().Materials.size(), 3u);
  EXPECT_TRUE(Session().ProjectSaved());

  // Deleting row 1 leaves 255 rows. The first material is then the old row 2 (1002) and the last
  // is 1256.
  Grid().SetRow(1);
  ASSERT_TRUE(Press(Mat().DeleteButton));
  dialogs.Clear();
  ASSERT_TRUE(Press(Mat().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_EQ(M().MaterialCount, 255);
  ASSERT_EQ(M().Materials.size(), 255u);
  EXPECT_EQ(M().Materials[0].Elastic, 1002.0);
  EXPECT_EQ(M().Materials[254].Elastic, 1256.0);
  ExpectForcedBoundaryEdit();
}

TEST_F(MaterialEditorTest, StrengthColumnsAreEditedRefusedAndCarriedByTheirRows) {
  // Reads the strength columns 4 to 7: Model, Cohesion, FrictionAngle and DilatancyAngle.
  const auto strengthTexts = [this](int row) {
    TTexts texts;
    for (int col = 4; col < 8; ++col)
      texts.push_back(Grid().Cell(col, row));
    return texts;
  };
  ASSERT_EQ(Grid().ColCount(), 8);
  EXPECT_EQ(strengthTexts(0), (TTexts{"Model", "Cohesion", "FrictionAngle", "DilatancyAngle"}));
  for (int row = 1; row <= 3; ++row)
    EXPECT_EQ(strengthTexts(row), (TTexts{"0", "0", "0", "0"})) << "row " << row;

  ASSERT_TRUE(Press(Mat().ModifyButton));
  // A new material is elastic until its strength is typed in.
  ASSERT_TRUE(Press(Mat().AddButton));
  // A new row's strength is all zero, which is Model 0, linear elastic.
  EXPECT_EQ(strengthTexts(4), (TTexts{"0", "0", "0", "0"}));
  Fill(4, {"500", "0.3", "19"});

  const std::string kOutOfRange = "All strengths must lie within their ranges";
  struct TCase {
    TTexts Strength; // of row 2
    std::string SecondLine;
  };
  // The first three cases are parse failures named by column. The rest are range rules: Model is 0
  // or 1; Cohesion is at least 0; FrictionAngle is in [0, 90); DilatancyAngle is in [0,
  // FrictionAngle]; and Mohr-Coulomb needs a Cohesion or a FrictionAngle above 0.
  const TCase cases[] = {
      {{"1.5", "10", "30", "5"}, "Row 2, column Model: \"1.5\""},
      {{"1", "", "30", "5"}, "Row 2, column Cohesion: \"\""},
      {{"1", "10", "abc", "5"}, "Row 2, column FrictionAngle: \"abc\""},
      {{"2", "10", "30", "5"}, "Row 2: Model 2 must be 0 (linear elastic) or 1 (Mohr-Coulomb)"},
      {{"1", "-1", "30", "5"}, "Row 2: Cohesion -1 must not be below 0"},
      {{"1", "10", "90", "5"}, "Row 2: FrictionAngle 90 must lie in [0, 90)"},
      {{"1", "10", "30", "40"}, "Row 2: DilatancyAngle 40 must lie in [0, FrictionAngle]"},
      {{"1", "0", "0", "0"},
       "Row 2: a Mohr-Coulomb material needs a Cohesion or a FrictionAngle above 0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SecondLine);
    // All four cells are written each time so that nothing from the previous case stays behind.
    for (int col = 4; col < 8; ++col)
      Grid().SetCell(col, 2, c.Strength[static_cast<std::size_t>(col - 4)]);
    dialogs.Clear();
    ASSERT_TRUE(Press(Mat().OKButton));
    EXPECT_EQ(dialogs.Texts(), TTexts{kOutOfRange + "\n" + c.SecondLine});
    EXPECT_EQ(dialogs.Shown().at(0).Kind, platform::TDialogKind::Information);
    ExpectStillEditing();
  }
  // After the refusals the model still has three default strengths.
  EXPECT_EQ(M().Strengths, std::vector<TStrength>(3));
  EXPECT_TRUE(Session().ProjectSaved());

  // Rows 2 and 3 yield; deleting row 2 moves row 3, strength and all, up.
  for (int col = 4; col < 8; ++col) {
    Grid().SetCell(col, 2, TTexts{"1", "10", "30", "5"}[static_cast<std::size_t>(col - 4)]);
    Grid().SetCell(col, 3, TTexts{"1", "2.5", "0", "0"}[static_cast<std::size_t>(col - 4)]);
  }
  Grid().SetRow(2);
  // Row 3's strength moves up with its row, and the added row (Elastic 500) becomes row 3 with its
  // zero strength.
  ASSERT_TRUE(Press(Mat().DeleteButton));
  EXPECT_EQ(strengthTexts(2), (TTexts{"1", "2.5", "0", "0"}));
  EXPECT_EQ(strengthTexts(3), (TTexts{"0", "0", "0", "0"}));
  dialogs.Clear();
  ASSERT_TRUE(Press(Mat().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  // The stored strengths are a default, the Mohr-Coulomb entry 1/2.5/0/0 and a default, and
  // Materials[2] is the added material.
  EXPECT_EQ(M().Strengths, (std::vector<TStrength>{{}, {1, 2.5, 0.0, 0.0}, {}}));
  EXPECT_EQ(M().Materials[2].Elastic, 500.0);
  ExpectForcedBoundaryEdit();
  dialogs.Clear();
  ASSERT_TRUE(Press(Boundary().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_EQ(strengthTexts(2), (TTexts{"1", "2.5", "0", "0"})) << "the reload shows the strength";
}

} // namespace
} // namespace orvane::testing
