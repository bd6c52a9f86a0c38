// The piece editor: the material number of every grid block on one page,
// the existing blocks on the other, the refusals of its OK, and the forced
// boundary edit that every confirmed piece edit ends in.

#include "tests/gui/editors/EditorFixture.h"

namespace orvane::testing {
namespace {

using TTexts = std::vector<std::string>;

// Header, Numbers and Texts build the expected column texts. ExpectForcedBoundaryEdit and
// ConfirmBoundaries check and end the boundary edit that every piece OK forces.
class PieceEditorTest : public PieceEditorFixture {
protected:
  // The texts of row 0 across every column of the grid.
  static TTexts Header(const platform::TStringGrid& grid) {
    TTexts texts;
    for (int col = 0; col < grid.ColCount(); ++col)
      texts.push_back(grid.Cell(col, 0));
    return texts;
  }
  // "1" to "count", which is what an Index column holds.
  static TTexts Numbers(int count) {
    TTexts texts;
    for (int k = 1; k <= count; ++k)
      texts.push_back(std::to_string(k));
    return texts;
  }
  // Turns block numbers into texts to compare with the Grid_Block column.
  static TTexts Texts(const TIntArray& numbers) {
    TTexts texts;
    for (std::int32_t n : numbers)
      texts.push_back(std::to_string(n));
    return texts;
  }

  // The boundary editor in the edit that the piece editor forced on it.
  void ExpectForcedBoundaryEdit() {
    EXPECT_TRUE(Boundary().Visible());
    EXPECT_TRUE(State().Shown(coordination::TToolWindow::BoundaryViewer));
    EXPECT_TRUE(Main().BoundaryViewerMenuItem.Checked());
    EXPECT_TRUE(State().BoundaryEditForced);
    EXPECT_TRUE(State().EditingLock);
    EXPECT_TRUE(Boundary().HoldsEditingLock());
    EXPECT_FALSE(Boundary().ModifyButton.Enabled());
    EXPECT_TRUE(Boundary().OKButton.Enabled());
    EXPECT_EQ(Message(), "Message: Editing boundaries");
    EXPECT_FALSE(Piece().HoldsEditingLock());
    EXPECT_TRUE(Piece().ModifyButton.Enabled());
    EXPECT_TRUE(Piece().ReloadMenuItem.Enabled());
    EXPECT_FALSE(Piece().OKButton.Enabled());
    EXPECT_FALSE(Piece().CancelButton.Enabled());
  }
  // The asserts stop the test if the boundaries were refused, so later steps never run while the
  // lock is still held.
  void ConfirmBoundaries() {
    dialogs.Clear();
    ASSERT_TRUE(Press(Boundary().OKButton));
    ASSERT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
    ASSERT_FALSE(State().BoundaryEditForced);
    ASSERT_FALSE(State().EditingLock);
  }
};

// GridUM lists all 12 blocks with their material numbers. GridDM lists the existing blocks, so
// blocks 5 and 12, which have material 0, are missing and it has 10 rows.
TEST_F(PieceEditorTest, BothPagesShowTheBlocksReadOnly) {
  editors::TPieceEditorForm& pv = Piece();
  EXPECT_EQ(&pv.PieceViewerPageControl.ActivePage(), &pv.PieceDM) << "the page shown first";
  EXPECT_EQ(pv.PieceViewerPageControl.PageCaption(0), "Grid Blocks");
  EXPECT_EQ(pv.PieceViewerPageControl.PageCaption(1), "Existing Blocks");

  EXPECT_EQ(Header(pv.GridUM), (TTexts{"Index", "Material"}));
  EXPECT_EQ(Column(pv.GridUM, 0), Numbers(12));
  EXPECT_EQ(Column(pv.GridUM, 1),
            (TTexts{"1", "1", "3", "1", "0", "3", "2", "3", "3", "2", "2", "0"}));
  EXPECT_EQ(Header(pv.GridDM), (TTexts{"Index", "Grid_Block"}));
  EXPECT_EQ(Column(pv.GridDM, 0), Numbers(10));
  EXPECT_EQ(Column(pv.GridDM, 1), (TTexts{"1", "2", "3", "4", "6", "7", "8", "9", "10", "11"}));
  for (const platform::TStringGrid* grid : {&pv.GridUM, &pv.GridDM}) {
    EXPECT_FALSE(grid->CellEditing()) << grid->Name();
    EXPECT_EQ(grid->TextColour(), gridvet::TColor::clGrayText) << grid->Name();
  }
  EXPECT_TRUE(pv.ModifyButton.Enabled());
  EXPECT_FALSE(pv.OKButton.Enabled());
  EXPECT_FALSE(pv.CancelButton.Enabled());

  // Modify makes only GridUM editable. GridDM is derived and is never typed into.
  Modify();
  EXPECT_TRUE(pv.GridUM.CellEditing());
  EXPECT_EQ(pv.GridUM.TextColour(), gridvet::TColor::clWindowText);
  EXPECT_FALSE(pv.GridDM.CellEditing()) << "the existing blocks are never typed";
  EXPECT_TRUE(pv.OKButton.Enabled());
  EXPECT_TRUE(pv.CancelButton.Enabled());
  EXPECT_FALSE(pv.ReloadMenuItem.Enabled());
  EXPECT_EQ(Message(), "Message: Editing pieces");
}

TEST_F(PieceEditorTest, OkStoresTheMaterialsRebuildsAndForcesTheBoundaryEdit) {
  const std::uint64_t ownReloads = Piece().ReloadCount();
  const std::uint64_t boundaryReloads = Boundary().ReloadCount();
  const std::uint64_t mainReloads = P().MainViewerForm.ReloadCount();
  ASSERT_FALSE(Boundary().Visible());
  Modify();
  // Block 5 comes back; 6 goes; 7 and 257 name no material of three, and
  // 257 must not pass for material 1 either.
  Piece().GridUM.SetCell(1, 5, "2");
  Piece().GridUM.SetCell(1, 6, "0");
  Piece().GridUM.SetCell(1, 9, "257");
  Piece().GridUM.SetCell(1, 12, "7");
  // "0003" parses as 3, but the grid keeps the typed text until a reload.
  Piece().GridUM.SetCell(1, 8, "0003");
  ASSERT_TRUE(Press(Piece().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());

  TIntArray materials;
  for (const TGridBlock& b : M().GridBlocks)
    materials.push_back(b.Material);
  // 257 and 7 are stored as typed, even though they name no material.
  EXPECT_EQ(materials, (TIntArray{1, 1, 3, 1, 2, 0, 2, 3, 257, 2, 2, 7}));
  // With three materials, blocks 6 (0), 9 (257) and 12 (7) drop out, and block 5 (2) comes back.
  EXPECT_EQ(M().ExistingBlocks, (TIntArray{1, 2, 3, 4, 5, 7, 8, 10, 11}));
  // Columns are divided 2, 3, 2, 1 and rows 2, 1, 2: the existing blocks
  // hold 28 elements, two sub-elements each.
  EXPECT_EQ(M().ExistingElements.size(), 28u);
  EXPECT_EQ(M().ExistingSubElements.size(), 56u);

  EXPECT_EQ(Column(Piece().GridDM, 1), Texts(M().ExistingBlocks));
  EXPECT_EQ(Column(Piece().GridDM, 0), Numbers(9));
  EXPECT_EQ(Piece().GridUM.Cell(1, 8), "0003") << "the typed text stays until a reload";
  EXPECT_FALSE(Piece().GridUM.CellEditing());
  EXPECT_FALSE(Piece().GridUM.AlwaysShowEditor());
  // After OK the grid leaves editing but keeps black text until a reload turns it grey.
  EXPECT_EQ(Piece().GridUM.TextColour(), gridvet::TColor::clWindowText);
  EXPECT_FALSE(Session().ProjectSaved());
  // The sender is not reloaded, while the boundary and main viewers are.
  EXPECT_EQ(Piece().ReloadCount(), ownReloads) << "the sender is not reloaded";
  EXPECT_GT(Boundary().ReloadCount(), boundaryReloads);
  EXPECT_GT(P().MainViewerForm.ReloadCount(), mainReloads);

  ExpectForcedBoundaryEdit();
  dialogs.Clear();
  // During a forced edit, Cancel is refused with a dialog and the edit goes on.
  ASSERT_TRUE(Press(Boundary().CancelButton));
  EXPECT_EQ(dialogs.Texts(),
            (std::vector<std::string>{"This Modification of Boundary cannot be cancelled\r"
                                      "because you just modified the existing blocks"}));
  ConfirmBoundaries();

  // Reload rewrites "0003" as "3" and greys the grid.
  ASSERT_TRUE(Piece().ReloadMenuItem.ClickAsUser());
  EXPECT_EQ(Piece().GridUM.Cell(1, 8), "3");
  EXPECT_EQ(Piece().GridUM.TextColour(), gridvet::TColor::clGrayText);
}

// Even an OK that changed nothing forces the boundary edit.
TEST_F(PieceEditorTest, OkAlwaysForcesTheBoundaryEditEvenWithoutAChange) {
  Modify();
  ASSERT_TRUE(Press(Piece().OKButton));
  ExpectForcedBoundaryEdit();
  ConfirmBoundaries();
  EXPECT_EQ(Message(), "Message:");
}

// A reload during the forced edit gives the windows back, but the lock keeps the menus, so File >
// Open cannot be clicked until the boundaries are confirmed.
TEST_F(PieceEditorTest, AReloadDuringTheForcedBoundaryEditLeavesFileAndEditLocked) {
  Modify();
  ASSERT_TRUE(Press(Piece().OKButton));
  ASSERT_TRUE(State().BoundaryEditForced);
  // The reload disables the windows and gives them back; the menus that the
  // boundary editor's lock took stay taken.
  ASSERT_TRUE(Piece().ReloadMenuItem.ClickAsUser());
  EXPECT_TRUE(Main().Enabled());
  EXPECT_TRUE(Piece().Enabled());
  EXPECT_TRUE(MenusLocked());
  EXPECT_FALSE(Main().OpenMenuItem.ClickAsUser());
  ConfirmBoundaries();
  EXPECT_FALSE(MenusLocked());
}

TEST_F(PieceEditorTest, ANumberThatIsNoNonNegativeIntegerIsRefused) {
  // "-1" is a number, which the apply step refuses; the others are no
  // numbers at all, and the window names the cell.
  const char* const bad[] = {"-1", "1.5", "", "abc", " 1", "1 ", "2147483648", "1e3", "0x"};
  const TModel before = M();
  Modify();
  for (const char* text : bad) {
    // The last row too: every row is tested.
    for (int row : {1, 12}) {
      SCOPED_TRACE(std::string("'") + text + "' in row " + std::to_string(row));
      const std::string good = Piece().GridUM.Cell(1, row);
      // Row 5 carries a valid change each time. The check after the loop shows that a refused OK
      // did not store even that change.
      Piece().GridUM.SetCell(1, 5, "2");
      Piece().GridUM.SetCell(1, row, text);
      dialogs.Clear();
      ASSERT_TRUE(Press(Piece().OKButton));
      const std::string why = std::string(text) == "-1"
                                  ? ": the material number must be 0 or more"
                                  : std::string(", column Material: \"") + text + "\"";
      EXPECT_EQ(dialogs.Texts(),
                (std::vector<std::string>{"Invalid Input\nRow " + std::to_string(row) + why}));
      EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Message);
      EXPECT_TRUE(Piece().OKButton.Enabled());
      EXPECT_TRUE(Piece().GridUM.CellEditing());
      EXPECT_TRUE(Piece().HoldsEditingLock());
      EXPECT_FALSE(Boundary().Visible()) << "no boundary edit after a refusal";
      Piece().GridUM.SetCell(1, row, good);
    }
  }
  EXPECT_EQ(M().GridBlocks[4].Material, before.GridBlocks[4].Material);
  EXPECT_EQ(M().ExistingBlocks, before.ExistingBlocks);
  EXPECT_TRUE(Session().ProjectSaved());

  // The largest number is no error; it only names no material.
  Piece().GridUM.SetCell(1, 1, "2147483647");
  dialogs.Clear();
  ASSERT_TRUE(Press(Piece().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_EQ(M().GridBlocks[0].Material, 2147483647);
  // Block 1 now names no material, so the existing blocks start at block 2.
  EXPECT_EQ(M().ExistingBlocks.front(), 2);
}

// With every material 0 there are no existing blocks. GridDM keeps its header and one empty row.
TEST_F(PieceEditorTest, WithEveryBlockDiscardedTheBoundariesMustGoAndBlocksComeBack) {
  Modify();
  for (int row = 1; row <= 12; ++row)
    Piece().GridUM.SetCell(1, row, "0");
  ASSERT_TRUE(Press(Piece().OKButton));
  EXPECT_TRUE(M().ExistingBlocks.empty());
  EXPECT_TRUE(M().ExistingSubElements.empty());
  ASSERT_EQ(Piece().GridDM.RowCount(), 2);
  EXPECT_EQ(Column(Piece().GridDM, 0), TTexts{""});
  EXPECT_EQ(Column(Piece().GridDM, 1), TTexts{""});
  EXPECT_EQ(Header(Piece().GridDM), (TTexts{"Index", "Grid_Block"})) << "the header stays";
  ExpectForcedBoundaryEdit();

  // No entry lies beside a block now: only empty lists pass.
  dialogs.Clear();
  // The first traction row is the edge from node 1 to node 5, which now has no block beside it.
  ASSERT_TRUE(Press(Boundary().OKButton));
  EXPECT_EQ(dialogs.Texts(),
            (std::vector<std::string>{"invalid boundary exist\nRow 1: the edge from node 1 to "
                                      "node 5 has no existing block beside it"}));
  EXPECT_TRUE(State().BoundaryEditForced);
  // Each delete button is pressed until it turns off, which empties the traction and kinematic
  // lists.
  for (platform::TButton* del : {&Boundary().trcDeleteButton, &Boundary().kinDeleteButton})
    while (del->Enabled())
      ASSERT_TRUE(Press(*del));
  ConfirmBoundaries();
  EXPECT_TRUE(M().Tractions.empty());
  EXPECT_TRUE(M().Kinematics.empty());

  // A valid number brings a block back.
  Modify();
  // Block 7 alone gets material 2, so it becomes the only existing block and GridDM's single row
  // is numbered 1.
  Piece().GridUM.SetCell(1, 7, "2");
  ASSERT_TRUE(Press(Piece().OKButton));
  EXPECT_EQ(M().ExistingBlocks, TIntArray{7});
  EXPECT_EQ(Column(Piece().GridDM, 1), TTexts{"7"});
  EXPECT_EQ(Column(Piece().GridDM, 0), TTexts{"1"});
  ExpectForcedBoundaryEdit();
  ConfirmBoundaries();
}

// Cancel puts back the model's numbers, including the "oops" cell. It frees the lock, forces no
// boundary edit and leaves the project saved.
TEST_F(PieceEditorTest, CancelPutsTheModelsNumbersBack) {
  const TTexts before = Column(Piece().GridUM, 1);
  Modify();
  Piece().GridUM.SetCell(1, 2, "9");
  Piece().GridUM.SetCell(1, 3, "oops");
  ASSERT_TRUE(Press(Piece().CancelButton));
  EXPECT_EQ(Column(Piece().GridUM, 1), before);
  EXPECT_FALSE(Piece().GridUM.CellEditing());
  EXPECT_EQ(Piece().GridUM.TextColour(), gridvet::TColor::clGrayText);
  EXPECT_FALSE(State().EditingLock);
  EXPECT_FALSE(State().BoundaryEditForced);
  EXPECT_FALSE(Boundary().Visible());
  EXPECT_EQ(Message(), "Message:");
  EXPECT_TRUE(Session().ProjectSaved());
}

} // namespace
} // namespace orvane::testing
