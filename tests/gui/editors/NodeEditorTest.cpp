// The node editor: one master node moved through the two edit boxes, the
// mesh following it, and the refusals of its OK.

#include "model/NumberText.h"
#include "tests/gui/editors/EditorFixture.h"

namespace orvane::testing {
namespace {

// Each test starts with OpenShaped and with the node viewer shown through its main menu item.
class NodeEditorTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    OpenShaped();
    ShowTool(Main().NodeViewerMenuItem);
  }
  editors::TNodeEditorForm& N() { return P().NodeEditorForm; }

  // The sub-element level node that sits where master node `n` sits.
  const TSubNode& SubNodeOf(std::int32_t n) {
    // SubElementNode is a 1-based index into SubNodes. Using at() makes a bad index throw and fail
    // the test instead of reading out of range.
    return M().SubNodes.at(static_cast<std::size_t>(
                               M().MasterNodes.at(static_cast<std::size_t>(n) - 1).SubElementNode) -
                           1);
  }
};

// Grid row r shows master node r's shaped X and Y as FormatGeneral writes them. Node 4 is pinned
// at -0.3 and 2.75, and the grid selects whole rows.
TEST_F(NodeEditorTest, ListsTheShapedCoordinatesOfEveryMasterNode) {
  const platform::TStringGrid& grid = N().StringGrid_UM;
  ASSERT_EQ(grid.RowCount(), M().MasterNodeCount() + 1);
  EXPECT_EQ(grid.Cell(0, 0) + "," + grid.Cell(1, 0) + "," + grid.Cell(2, 0), "Index,X,Y");
  for (int r = 1; r <= M().MasterNodeCount(); ++r) {
    EXPECT_EQ(grid.Cell(0, r), std::to_string(r));
    EXPECT_EQ(grid.Cell(1, r), FormatGeneral(M().MasterNodes[r - 1].ShapedX));
    EXPECT_EQ(grid.Cell(2, r), FormatGeneral(M().MasterNodes[r - 1].ShapedY));
  }
  EXPECT_EQ(grid.Cell(1, 4) + " " + grid.Cell(2, 4), "-0.3 2.75");
  EXPECT_FALSE(grid.CellEditing());
  EXPECT_TRUE(grid.RowSelect());
}

// Modify copies the current row into the two edit boxes. The grid stays read-only but can still be
// selected, and Modify and Reload are turned off.
TEST_F(NodeEditorTest, ModifyCopiesTheCurrentRowAndLeavesTheGridReadOnly) {
  N().StringGrid_UM.SetRow(4);
  ASSERT_TRUE(Press(N().ModifyButton));
  EXPECT_EQ(N().ShapedXEdit.Text(), "-0.3");
  EXPECT_EQ(N().ShapedYEdit.Text(), "2.75");
  for (platform::TControl* c :
       std::initializer_list<platform::TControl*>{&N().ShapedXEdit, &N().ShapedYEdit, &N().XLabel,
                                                  &N().YLabel, &N().OKButton, &N().CancelButton})
    EXPECT_TRUE(c->Enabled()) << c->Name();
  EXPECT_FALSE(N().ModifyButton.Enabled());
  EXPECT_FALSE(N().ReloadMenuItem.Enabled());
  EXPECT_FALSE(N().StringGrid_UM.CellEditing());
  EXPECT_TRUE(N().StringGrid_UM.CellSelecting());
  EXPECT_EQ(Message(), "Message: Editing nodes");
  EXPECT_TRUE(State().EditingLock);
}

// The boxes are filled from row 4 at Modify, but row 6 is current at OK, so node 6 takes the
// values and node 4 keeps its own.
TEST_F(NodeEditorTest, TheRowSelectedAtOkIsTheOneMovedAndTheMeshFollows) {
  const double oldX = M().MasterNodes[3].ShapedX, oldY = M().MasterNodes[3].ShapedY;
  const std::uint64_t ownReloads = N().ReloadCount();
  const std::uint64_t ldReloads = P().LinearDivisionEditorForm.ReloadCount();
  N().StringGrid_UM.SetRow(4);
  ASSERT_TRUE(Press(N().ModifyButton));
  Type(N().ShapedXEdit, "2.50");
  Type(N().ShapedYEdit, "-1E-5");
  N().StringGrid_UM.SetRow(6);
  ASSERT_TRUE(Press(N().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty());

  // "2.50" and "-1E-5" are stored as parsed values. The reload then writes them as "2.5" and
  // "-1E-5".
  EXPECT_EQ(M().MasterNodes[5].ShapedX, 2.5);
  EXPECT_EQ(M().MasterNodes[5].ShapedY, -1E-5);
  EXPECT_EQ(M().MasterNodes[3].ShapedX, oldX) << "the row of Modify stays";
  EXPECT_EQ(M().MasterNodes[3].ShapedY, oldY);
  // The sub-node at master node 6 takes the new shaped coordinates, while its unshaped X stays
  // equal to the master's.
  EXPECT_EQ(SubNodeOf(6).ShapedX, 2.5) << "the mesh was rebuilt";
  EXPECT_EQ(SubNodeOf(6).ShapedY, -1E-5);
  EXPECT_EQ(SubNodeOf(6).UnshapedX, M().MasterNodes[5].UnshapedX);

  EXPECT_EQ(N().StringGrid_UM.Cell(1, 6), "2.5") << "the editor reloaded itself";
  EXPECT_EQ(N().StringGrid_UM.Cell(2, 6), "-1E-5");
  // Unlike the piece and linear division editors, this editor reloads itself, by exactly one,
  // after its own OK. It also empties and disables the boxes.
  EXPECT_EQ(N().ReloadCount(), ownReloads + 1);
  EXPECT_GT(P().LinearDivisionEditorForm.ReloadCount(), ldReloads);
  EXPECT_EQ(N().ShapedXEdit.Text(), "");
  EXPECT_EQ(N().ShapedYEdit.Text(), "");
  EXPECT_FALSE(N().ShapedXEdit.Enabled());
  EXPECT_FALSE(N().OKButton.Enabled());
  EXPECT_TRUE(N().ModifyButton.Enabled());
  EXPECT_FALSE(Session().ProjectSaved());
  EXPECT_FALSE(State().EditingLock);
  EXPECT_EQ(Message(), "Message:");
}

// OK accepts a node even when it turns its block inside out.
TEST_F(NodeEditorTest, FoldingABlockOverIsAccepted) {
  // Node 6 is the upper right corner of block 1; put it left of the block.
  N().StringGrid_UM.SetRow(6);
  ASSERT_TRUE(Press(N().ModifyButton));
  Type(N().ShapedXEdit, "-20");
  ASSERT_TRUE(Press(N().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(M().MasterNodes[5].ShapedX, -20.0);
}

TEST_F(NodeEditorTest, ATextThatIsNoRealIsRefused) {
  // No text here parses as a real, and each one brings the same "Invalid input" dialog. It does
  // not name the box.
  const char* const bad[] = {"", "abc", "1,5", " 1", "1e", "--1"};
  N().StringGrid_UM.SetRow(2);
  ASSERT_TRUE(Press(N().ModifyButton));
  const TMasterNode before = M().MasterNodes[1];
  for (const char* text : bad) {
    for (platform::TEdit* edit : {&N().ShapedXEdit, &N().ShapedYEdit}) {
      SCOPED_TRACE(std::string("'") + text + "' in " + edit->Name());
      // The box is put back after each case so the other box's cases start from a valid pair.
      const std::string good = edit->Text();
      Type(*edit, text);
      dialogs.Clear();
      ASSERT_TRUE(Press(N().OKButton));
      EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Invalid input"}));
      EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Information);
      EXPECT_TRUE(N().OKButton.Enabled());
      EXPECT_TRUE(State().EditingLock);
      Type(*edit, good);
    }
  }
  EXPECT_EQ(M().MasterNodes[1].ShapedX, before.ShapedX);
  EXPECT_EQ(M().MasterNodes[1].ShapedY, before.ShapedY);
  EXPECT_TRUE(Session().ProjectSaved());
}

// Cancel puts back the grid's texts, including the text scribbled into a cell, empties the boxes
// and frees the lock.
TEST_F(NodeEditorTest, CancelRestoresTheGridAndEmptiesTheBoxes) {
  const std::vector<std::string> before = Column(N().StringGrid_UM, 1);
  N().StringGrid_UM.SetRow(3);
  ASSERT_TRUE(Press(N().ModifyButton));
  Type(N().ShapedXEdit, "99");
  N().StringGrid_UM.SetCell(1, 3, "scribbled");
  ASSERT_TRUE(Press(N().CancelButton));
  EXPECT_EQ(Column(N().StringGrid_UM, 1), before);
  EXPECT_EQ(N().ShapedXEdit.Text(), "");
  EXPECT_EQ(N().ShapedYEdit.Text(), "");
  EXPECT_FALSE(N().ShapedXEdit.Enabled());
  EXPECT_FALSE(State().EditingLock);
  EXPECT_EQ(Message(), "Message:");
  EXPECT_TRUE(Session().ProjectSaved());
}

} // namespace
} // namespace orvane::testing
