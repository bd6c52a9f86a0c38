// The boundary editor: its two grids with the placeholder row of an empty
// list, the two passes of OK's cell checks, the edge verdict on the typed
// entries, what a confirmed edit stores, and the forced edit that follows a
// piece change and can end only in a valid OK.

#include "tests/gui/editors/EditorFixture.h"

#include <QtWidgets/QTableWidget>

#include <chrono>
#include <cstdint>
#include <sstream>

namespace orvane::testing {
namespace {

using TRow = std::vector<std::string>;

// The first line of each refusal box: a cell check that failed, an edge verdict that failed, and
// Cancel refused during a forced edit.
const char* const kInvalidInput = "Invalid input for boundaries";
const char* const kInvalidBoundary = "invalid boundary exist";
const char* const kCancelRefused = "This Modification of Boundary cannot be cancelled\r"
                                   "because you just modified the existing blocks";

// The grid of one list with its own page and buttons.
struct TListGrid {
  const char* Name;
  platform::TStringGrid& Grid;
  platform::TTabSheet& Page;
  platform::TButton& Add;
  platform::TButton& Delete;
  // Returns the model's list for this grid. Two lists are told apart by comparing this pointer
  // with Tractions, so it must point to Tractions or Kinematics.
  std::vector<TBoundary>& (*Entries)(TModel&);
  // Values that pass the cell checks, for the columns after EndNode.
  TRow Values;
  // The texts of a row that Add appends, after the index.
  TRow NewRow;
};

// These are plain functions so that TListGrid::Entries can be compared by address.
std::vector<TBoundary>& Tractions(TModel& m) {
  return m.Tractions;
}
std::vector<TBoundary>& Kinematics(TModel& m) {
  return m.Kinematics;
}

// Reduces entries to their start and end nodes, so comparisons ignore the values and the derived
// node lists.
std::vector<std::pair<std::int32_t, std::int32_t>> Ends(const std::vector<TBoundary>& entries) {
  std::vector<std::pair<std::int32_t, std::int32_t>> ends;
  for (const TBoundary& b : entries)
    ends.emplace_back(b.StartNode, b.EndNode);
  return ends;
}

// Lists first to last inclusive, and the sign of step picks the direction. For example, Steps(33,
// 3, -6) gives 33, 27, 21, 15, 9, 3.
TIntArray Steps(std::int32_t first, std::int32_t last, std::int32_t step) {
  TIntArray list;
  for (std::int32_t n = first; step > 0 ? n <= last : n >= last; n += step)
    list.push_back(n);
  return list;
}

class BoundaryEditorTest : public EditorTest {
protected:
  // Every test starts with the shaped 4 x 3 project open and the boundary editor shown but not
  // editing.
  void SetUp() override {
    EditorTest::SetUp();
    OpenShaped();
    ShowTool(Main().BoundaryViewerMenuItem);
  }

  editors::TBoundaryEditorForm& B() { return P().BoundaryEditorForm; }

  // Passing values are Pressure 1 and Shear 0. A row from Add has empty ends and zero loads.
  TListGrid Traction() {
    return {"traction",          B().StringGrid_trc, B().TrcPage, B().trcAddButton,
            B().trcDeleteButton, Tractions,          {"1", "0"},  {"", "", "0", "0"}};
  }
  // Passing values are iu 0, iv 1 and both deformations 0. A row from Add has both codes 1 and no
  // deformation.
  TListGrid Kinematic() {
    return {"kinematic",          B().StringGrid_kin,          B().KinPage,
            B().kinAddButton,     B().kinDeleteButton,         Kinematics,
            {"0", "1", "0", "0"}, {"", "", "1", "1", "0", "0"}};
  }

  // Includes column 0, the index, so a row's texts begin with its number.
  static TRow RowTexts(const platform::TStringGrid& grid, int row) {
    TRow texts;
    for (int col = 0; col < grid.ColCount(); ++col)
      texts.push_back(grid.Cell(col, row));
    return texts;
  }
  // Starts at column 1 and leaves the index column alone, so texts[0] goes into StartNode.
  static void Fill(platform::TStringGrid& grid, int row, const TRow& texts) {
    for (std::size_t k = 0; k < texts.size(); ++k)
      grid.SetCell(static_cast<int>(k) + 1, row, texts[k]);
  }

  // Deletes every row of the list with its Delete button and adds one row
  // per entry with Add, typing the given texts into them.
  void TypeRows(const TListGrid& list, const std::vector<TRow>& rows) {
    // Delete is pressed on row 1 until it turns off, which happens when only the placeholder row
    // is left. Add on the placeholder keeps two rows, so k added rows give k + 1. An empty rows
    // list leaves two rows and fails the check, so callers pass at least one row.
    B().BVPageControl.SetActivePage(list.Page);
    while (list.Delete.Enabled()) {
      list.Grid.SetRow(1);
      ASSERT_TRUE(Press(list.Delete));
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
      list.Grid.SetRow(list.Grid.RowCount() - 1);
      ASSERT_TRUE(Press(list.Add));
    }
    ASSERT_EQ(list.Grid.RowCount(), static_cast<int>(rows.size()) + 1);
    for (std::size_t k = 0; k < rows.size(); ++k)
      Fill(list.Grid, static_cast<int>(k) + 1, rows[k]);
  }

  // A row of the list with the given ends and values that pass.
  static TRow Entry(const TListGrid& list, const std::string& start, const std::string& end) {
    TRow row{start, end};
    row.insert(row.end(), list.Values.begin(), list.Values.end());
    return row;
  }

  // On a count mismatch the message prints every box text, so the unexpected box can be seen.
  void ExpectOneBox(platform::TDialogKind kind, const std::string& text) {
    ASSERT_EQ(dialogs.Shown().size(), 1u) << ::testing::PrintToString(dialogs.Texts());
    EXPECT_EQ(dialogs.Shown()[0].Kind, kind);
    EXPECT_EQ(dialogs.Shown()[0].Text, text);
  }

  // The state after a refused OK: this editor still holds the lock, Modify stays off and both OK
  // buttons stay on, so the user can correct the rows.
  void ExpectStillEditing() {
    EXPECT_TRUE(State().EditingLock);
    EXPECT_TRUE(B().HoldsEditingLock());
    EXPECT_FALSE(B().ModifyButton.Enabled());
    EXPECT_TRUE(B().OKButton.Enabled());
    EXPECT_TRUE(B().OKandDismissButton.Enabled());
    EXPECT_EQ(Message(), "Message: Editing boundaries");
  }
};

// The shaped project has two entries in each list. Both grids are read-only, in window text
// colour, with the current row shown. Only the view menu, the page control and Modify are enabled,
// and the traction page is in front.
TEST_F(BoundaryEditorTest, ShowsBothListsReadOnlyInTheWindowTextColour) {
  const platform::TStringGrid& trc = B().StringGrid_trc;
  const platform::TStringGrid& kin = B().StringGrid_kin;
  EXPECT_EQ(RowTexts(trc, 0), (TRow{"Index", "StartNode", "EndNode", "Pressure", "Shear"}));
  ASSERT_EQ(trc.RowCount(), 3);
  EXPECT_EQ(RowTexts(trc, 1), (TRow{"1", "1", "17", "10", "0"}));
  EXPECT_EQ(RowTexts(trc, 2), (TRow{"2", "1", "4", "-2.5", "0.75"}));
  EXPECT_EQ(RowTexts(kin, 0),
            (TRow{"Index", "StartNode", "EndNode", "iu", "iv", "XDeformation", "YDeformation"}));
  ASSERT_EQ(kin.RowCount(), 3);
  EXPECT_EQ(RowTexts(kin, 1), (TRow{"1", "1", "4", "0", "0", "0", "0"}));
  EXPECT_EQ(RowTexts(kin, 2), (TRow{"2", "1", "17", "1", "0", "0", "0"}));
  for (const platform::TStringGrid* grid : {&trc, &kin}) {
    EXPECT_FALSE(grid->CellEditing()) << grid->Name();
    EXPECT_EQ(grid->TextColour(), gridvet::TColor::clWindowText) << grid->Name();
    EXPECT_TRUE(grid->CurrentRowShown()) << grid->Name();
  }
  EXPECT_TRUE(B().ViewMenu.Enabled());
  EXPECT_TRUE(B().BVPageControl.Enabled());
  EXPECT_TRUE(B().ModifyButton.Enabled());
  for (platform::TButton* b :
       {&B().OKButton, &B().OKandDismissButton, &B().CancelButton, &B().trcAddButton,
        &B().trcDeleteButton, &B().kinAddButton, &B().kinDeleteButton})
    EXPECT_FALSE(b->Enabled()) << b->Name();
  EXPECT_EQ(&B().BVPageControl.ActivePage(), &B().TrcPage);
}

// numbering2x1 has no boundaries. Opening it shows one dialog, which is left in dialogs and is the
// only box expected after OK.
TEST_F(BoundaryEditorTest, AnEmptyListShowsOneBlankRowThatStaysReadOnlyUntilAdd) {
  CopyExample("numbering2x1");
  dialogs.Clear();
  ASSERT_TRUE(OpenAs(Project("numbering2x1.poj")));
  ASSERT_EQ(dialogs.Shown().size(), 1u) << ::testing::PrintToString(dialogs.Texts());
  ASSERT_TRUE(M().Tractions.empty() && M().Kinematics.empty());
  ASSERT_TRUE(Press(B().ModifyButton));
  for (const TListGrid& list : {Traction(), Kinematic()}) {
    SCOPED_TRACE(list.Name);
    ASSERT_EQ(list.Grid.RowCount(), 2);
    // The placeholder row has every column blank, its index included.
    EXPECT_EQ(RowTexts(list.Grid, 1), TRow(static_cast<std::size_t>(list.Grid.ColCount()), ""));
    EXPECT_FALSE(list.Grid.CellEditing());
    EXPECT_FALSE(list.Grid.CurrentRowShown());
    EXPECT_TRUE(list.Add.Enabled());
    EXPECT_FALSE(list.Delete.Enabled());
  }
  // With both lists empty OK succeeds and stores nothing.
  ASSERT_TRUE(Press(B().OKButton));
  EXPECT_EQ(dialogs.Shown().size(), 1u) << "only the open dialog";
  EXPECT_TRUE(M().Tractions.empty());
  EXPECT_TRUE(M().Kinematics.empty());
  EXPECT_FALSE(State().EditingLock);
  // Storing even empty lists marks the project as not saved.
  EXPECT_FALSE(Session().ProjectSaved());
}

TEST_F(BoundaryEditorTest, AddAndDeleteOnEachGridKeepThePlaceholderRule) {
  for (const TListGrid& list : {Traction(), Kinematic()}) {
    SCOPED_TRACE(list.Name);
    // The other list's ends are recorded so that OK on this grid can be shown to leave them
    // unchanged.
    const auto listEnds = Ends(list.Entries(M()));
    std::vector<TBoundary>& other = list.Entries == Tractions ? M().Kinematics : M().Tractions;
    const auto otherEnds = Ends(other);
    ASSERT_TRUE(Press(B().ModifyButton));
    B().BVPageControl.SetActivePage(list.Page);
    platform::TStringGrid& grid = list.Grid;
    EXPECT_TRUE(grid.CellEditing());
    EXPECT_TRUE(list.Delete.Enabled());
    const TRow first = RowTexts(grid, 1), second = RowTexts(grid, 2);
    // Drops the index column, because deleting a row renumbers the rows after it.
    auto Values = [](TRow row) { return TRow(row.begin() + 1, row.end()); };

    // Add appends a row after the last, whatever row is current, with no
    // ends yet and the values of a free, unloaded entry.
    grid.SetRow(1);
    ASSERT_TRUE(Press(list.Add));
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(RowTexts(grid, 1), first);
    EXPECT_EQ(RowTexts(grid, 2), second);
    // Add numbers the new row after the two existing entries.
    TRow added = list.NewRow;
    added.insert(added.begin(), "3");
    EXPECT_EQ(RowTexts(grid, 3), added);
    EXPECT_EQ(grid.Row(), 3) << "the new row is the current one, ready to be typed in";

    // Delete closes the gap from below.
    grid.SetRow(1);
    ASSERT_TRUE(Press(list.Delete));
    ASSERT_EQ(grid.RowCount(), 3);
    // After deleting row 1 the old second entry becomes row 1 and the added row becomes row 2,
    // each renumbered.
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(Values(RowTexts(grid, 1)), Values(second));
    EXPECT_EQ(grid.Cell(0, 2), "2");
    EXPECT_EQ(Values(RowTexts(grid, 2)), list.NewRow);
    grid.SetRow(1);
    ASSERT_TRUE(Press(list.Delete));
    ASSERT_EQ(grid.RowCount(), 2);
    TRow renumbered = list.NewRow;
    renumbered.insert(renumbered.begin(), "1");
    EXPECT_EQ(RowTexts(grid, 1), renumbered);
    EXPECT_TRUE(list.Delete.Enabled()) << "one entry row is still an entry";
    EXPECT_TRUE(grid.CellEditing());

    // Deleting the only entry row leaves the read-only placeholder.
    ASSERT_TRUE(Press(list.Delete));
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(RowTexts(grid, 1), TRow(static_cast<std::size_t>(grid.ColCount()), ""));
    EXPECT_FALSE(list.Delete.Enabled());
    EXPECT_FALSE(grid.CellEditing());
    EXPECT_FALSE(grid.CurrentRowShown());
    EXPECT_EQ(grid.TextColour(), gridvet::TColor::clWindowText);
    EXPECT_TRUE(list.Add.Enabled());

    // Add on the placeholder makes row 1 an editable entry numbered 1.
    ASSERT_TRUE(Press(list.Add));
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(RowTexts(grid, 1), renumbered);
    EXPECT_TRUE(grid.CellEditing());
    EXPECT_TRUE(grid.CurrentRowShown());
    EXPECT_TRUE(list.Delete.Enabled());

    // Cancel puts the model's rows back.
    ASSERT_TRUE(Press(B().CancelButton));
    EXPECT_EQ(RowTexts(grid, 1), first);
    EXPECT_EQ(RowTexts(grid, 2), second);
    EXPECT_FALSE(list.Delete.Enabled());
    EXPECT_FALSE(list.Add.Enabled());
    EXPECT_FALSE(State().EditingLock);

    // A placeholder is no entry: OK stores an empty list.
    ASSERT_TRUE(Press(B().ModifyButton));
    B().BVPageControl.SetActivePage(list.Page);
    // Deleting until Delete turns off leaves only the placeholder.
    while (list.Delete.Enabled())
      ASSERT_TRUE(Press(list.Delete));
    dialogs.Clear();
    ASSERT_TRUE(Press(B().OKButton));
    EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
    EXPECT_TRUE(list.Entries(M()).empty());
    EXPECT_EQ(Ends(other), otherEnds) << "the other list is kept";
    EXPECT_FALSE(grid.CurrentRowShown());
    // After OK the grid is grey and read-only. It shows window text colour again only after a
    // reload or at opening.
    EXPECT_EQ(grid.TextColour(), gridvet::TColor::clGrayText);

    // Put the list back for the next grid.
    ASSERT_TRUE(Press(B().ModifyButton));
    std::vector<TRow> rows;
    for (int r = 1; r <= 2; ++r)
      rows.push_back(Values(r == 1 ? first : second));
    TypeRows(list, rows);
    ASSERT_TRUE(Press(B().OKButton));
    ASSERT_EQ(Ends(list.Entries(M())), listEnds);
  }
}

struct TVerdictCase {
  const char* Note;
  // The start and end texts, one pair per typed row, each followed by the list's passing values.
  std::vector<std::pair<const char*, const char*>> Ends;
  // Empty when accepted; else the refusal's second line.
  const char* Refused;
};

// The shaped 4 x 3 grid: master node n sits in column (n-1)/4+1, row
// (n-1)%4+1; blocks 5 (column 2, row 2) and 12 (column 4, row 3) do not exist.
const TVerdictCase kVerdicts[] = {
    {"between blocks 1 and 4 (verdict 2)", {{"5", "6"}}, ""},
    {"along row 2, below block 5 only on its second edge (verdict 2)", {{"10", "2"}}, ""},
    {"between blocks 2 and 3 (verdict 2)", {{"3", "7"}}, ""},
    {"beside block 2 only, block 5 missing (verdict 1)", {{"7", "6"}}, ""},
    {"the bottom outline (verdict 1)", {{"1", "17"}}, ""},
    {"an outline entry, then an inner one (verdict 2)", {{"1", "17"}, {"9", "10"}}, ""},
    {"one node only: 4 and 04 differ as texts (verdict -1)",
     {{"4", "04"}},
     "Row 1: nodes 4 and 4 are one node, so the entry has no edge"},
    {"one node only: 4 and +4 (verdict -1)",
     {{"+4", "4"}},
     "Row 1: nodes 4 and 4 are one node, so the entry has no edge"},
    {"no common grid line (verdict -1)",
     {{"1", "6"}},
     "Row 1: nodes 1 and 6 are not on one master grid line"},
    {"beside the missing block 12 only (verdict 0)",
     {{"16", "20"}},
     "Row 1: the edge from node 16 to node 20 has no existing block beside it"},
    {"the highest node passes the input checks; its edge lies beside block 12 (verdict 0)",
     {{"17", "20"}},
     "Row 1: the edge from node 19 to node 20 has no existing block beside it"},
    {"an accepted entry does not save a later bad one (verdict 0)",
     {{"5", "6"}, {"19", "20"}},
     "Row 2: the edge from node 19 to node 20 has no existing block beside it"},
};

// Every case runs on both lists. A refusal names the first stranded segment, not the typed ends.
// For 17 to 20, node 19 is column 5, row 3 and node 20 column 5, row 4, and the only block beside
// that segment, 12, is missing, so the message names 19 and 20.
TEST_F(BoundaryEditorTest, TheEdgeVerdictOfEitherListDecidesOk) {
  for (const TListGrid& list : {Traction(), Kinematic()}) {
    for (const TVerdictCase& c : kVerdicts) {
      SCOPED_TRACE(std::string(list.Name) + ": " + c.Note);
      // A copy of the model, used to show that a refused OK stores neither list.
      const TModel before = M();
      ASSERT_TRUE(Press(B().ModifyButton));
      std::vector<TRow> rows;
      for (const auto& [start, end] : c.Ends)
        rows.push_back(Entry(list, start, end));
      TypeRows(list, rows);
      dialogs.Clear();
      ASSERT_TRUE(Press(B().OKButton));
      if (std::string(c.Refused).empty()) {
        EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
        std::vector<std::pair<std::int32_t, std::int32_t>> expected;
        for (const auto& [start, end] : c.Ends)
          expected.emplace_back(std::stoi(start), std::stoi(end));
        EXPECT_EQ(Ends(list.Entries(M())), expected);
        EXPECT_FALSE(State().EditingLock);
        EXPECT_TRUE(B().ModifyButton.Enabled());
      } else {
        ExpectOneBox(platform::TDialogKind::Message,
                     std::string(kInvalidBoundary) + "\n" + c.Refused);
        ExpectStillEditing();
        EXPECT_EQ(&B().BVPageControl.ActivePage(), &list.Page) << "the row's list is shown";
        // In every refused case the failing entry is the last row typed, so the row count is its
        // row number.
        EXPECT_EQ(list.Grid.Row(), static_cast<int>(c.Ends.size())) << "and its row is current";
        EXPECT_EQ(Ends(M().Tractions), Ends(before.Tractions));
        EXPECT_EQ(Ends(M().Kinematics), Ends(before.Kinematics));
        ASSERT_TRUE(Press(B().CancelButton));
        EXPECT_FALSE(State().EditingLock);
      }
    }
  }
}

struct TInputCase {
  const char* Note;
  TRow Traction; // empty: the traction list as the model has it
  // Empty means the kinematic list as the model has it.
  TRow Kinematic;
};

const TInputCase kBadInputs[] = {
    {"StartNode 0", {"0", "4", "1", "0"}, {}},
    {"negative StartNode", {"-1", "4", "1", "0"}, {}},
    {"real StartNode", {"1.5", "4", "1", "0"}, {}},
    {"empty EndNode", {"1", "", "1", "0"}, {}},
    {"blank before EndNode", {"1", " 4", "1", "0"}, {}},
    {"EndNode beyond 32 bits", {"1", "2147483648", "1", "0"}, {}},
    {"Pressure no real", {"1", "4", "abc", "0"}, {}},
    {"Shear with a comma", {"1", "4", "1", "1,5"}, {}},
    {"empty Pressure", {"1", "4", "", "0"}, {}},
    {"same StartNode and EndNode text", {"4", "4", "1", "0"}, {}},
    {"EndNode above the master nodes", {"1", "21", "1", "0"}, {}},
    {"StartNode above the master nodes", {"21", "17", "1", "0"}, {}},
    {"iu 2", {}, {"1", "4", "2", "0", "0", "0"}},
    {"iu 1.0", {}, {"1", "4", "1.0", "0", "0", "0"}},
    {"iu with a blank before it", {}, {"1", "4", " 1", "0", "0", "0"}},
    {"iu empty", {}, {"1", "4", "", "0", "0", "0"}},
    {"iv 2", {}, {"1", "4", "0", "2", "0", "0"}},
    {"iv -1", {}, {"1", "4", "0", "-1", "0", "0"}},
    {"iv 1 with a blank after it", {}, {"1", "4", "0", "1 ", "0", "0"}},
    {"XDeformation no real", {}, {"1", "4", "0", "0", "x", "0"}},
    {"YDeformation empty", {}, {"1", "4", "0", "0", "0", ""}},
    {"kinematic StartNode 0", {}, {"0", "4", "0", "0", "0", "0"}},
    {"kinematic ends the same", {}, {"3", "3", "0", "0", "0", "0"}},
    {"kinematic EndNode above the master nodes", {}, {"1", "21", "0", "0", "0", "0"}},
    // A failure in each pass and in each grid still gives one box, and the
    // range pass never reads a text that the first pass refused.
    {"range failure in one grid, text failure in the other",
     {"3", "3", "1", "0"},
     {"1", "4x", "0", "0", "0", "0"}},
    {"text failure in one grid, range failure in the other",
     {"1", "x", "1", "0"},
     {"2", "2", "0", "0", "0", "0"}},
};

// Each bad row goes second, behind an entry that passes. The answer must be one box headed
// kInvalidInput with a "Row" line, both lists unchanged in the model, the traction grid still
// editable and the project still saved.
TEST_F(BoundaryEditorTest, EveryBadCellIsRefusedBeforeAnyEntryIsJudged) {
  const TModel before = M();
  for (const TInputCase& c : kBadInputs) {
    SCOPED_TRACE(c.Note);
    ASSERT_TRUE(Press(B().ModifyButton));
    // The bad row goes last, behind an entry that passes.
    if (!c.Traction.empty())
      TypeRows(Traction(), {Entry(Traction(), "1", "17"), c.Traction});
    if (!c.Kinematic.empty())
      TypeRows(Kinematic(), {Entry(Kinematic(), "1", "4"), c.Kinematic});
    dialogs.Clear();
    ASSERT_TRUE(Press(B().OKButton));
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const std::string& text = dialogs.Shown()[0].Text;
    EXPECT_EQ(text.substr(0, text.find('\n')), kInvalidInput);
    EXPECT_NE(text.find("\nRow "), std::string::npos) << "the bad cell is named";
    ExpectStillEditing();
    EXPECT_TRUE(B().StringGrid_trc.CellEditing());
    EXPECT_EQ(Ends(M().Tractions), Ends(before.Tractions));
    EXPECT_EQ(Ends(M().Kinematics), Ends(before.Kinematics));
    EXPECT_TRUE(Session().ProjectSaved());
    ASSERT_TRUE(Press(B().CancelButton));
  }
}

TEST_F(BoundaryEditorTest, OkStoresTheEntriesWithTheirNodeListsAtEveryLevel) {
  const std::uint64_t ownReloads = B().ReloadCount();
  const std::uint64_t pieceReloads = P().PieceEditorForm.ReloadCount();
  ASSERT_TRUE(Press(B().ModifyButton));
  // 10 to 2 runs backward along master row 2, through node 6. 5 to 6 runs up column 2.
  TypeRows(Traction(), {{"10", "2", "1.50", "-2"}, {"5", "6", "0", "1E-5"}});
  TypeRows(Kinematic(), {{"1", "4", "0", "1", "0.5", "-0.25"}});
  ASSERT_TRUE(Press(B().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());

  // Divisions 2, 3, 2, 1 across and 2, 1, 2 up: the element grid has 6
  // nodes per column, the sub-element grid 11; master node 2 is element
  // node 3 and sub-element node 5, node 5 is 13 and 45, node 6 is 15 and 49,
  // node 10 is 33 and 115.
  ASSERT_EQ(M().Tractions.size(), 2u);
  const TBoundary& along = M().Tractions[0];
  EXPECT_EQ(along.StartNode, 10);
  EXPECT_EQ(along.EndNode, 2);
  EXPECT_EQ(along.MasterNodeList, (TIntArray{10, 6, 2}));
  // The element and sub-element lists follow the typed direction, stepping back one column of 6 or
  // 11 nodes at a time.
  EXPECT_EQ(along.ElementNodeList, Steps(33, 3, -6));
  EXPECT_EQ(along.SubElementNodeList, Steps(115, 5, -11));
  const TBoundary& up = M().Tractions[1];
  EXPECT_EQ(up.MasterNodeList, (TIntArray{5, 6}));
  EXPECT_EQ(up.ElementNodeList, (TIntArray{13, 14, 15}));
  // Master nodes 5 and 6 are one element apart and two sub-elements apart, so the list runs 45 to
  // 49.
  EXPECT_EQ(up.SubElementNodeList, Steps(45, 49, 1));
  ASSERT_EQ(M().TractionValues.size(), 2u);
  // "1.50" is stored as 1.5, and "1E-5" as the real 1E-5.
  EXPECT_EQ(M().TractionValues[0].Pressure, 1.5);
  EXPECT_EQ(M().TractionValues[0].Shear, -2.0);
  EXPECT_EQ(M().TractionValues[1].Pressure, 0.0);
  EXPECT_EQ(M().TractionValues[1].Shear, 1E-5);

  ASSERT_EQ(M().Kinematics.size(), 1u);
  // 1 to 4 is the whole left column of master nodes, so every node of the first element and
  // sub-element column is listed.
  EXPECT_EQ(M().Kinematics[0].MasterNodeList, (TIntArray{1, 2, 3, 4}));
  EXPECT_EQ(M().Kinematics[0].ElementNodeList, Steps(1, 6, 1));
  EXPECT_EQ(M().Kinematics[0].SubElementNodeList, Steps(1, 11, 1));
  ASSERT_EQ(M().KinematicValues.size(), 1u);
  EXPECT_EQ(M().KinematicValues[0].iu, 0);
  EXPECT_EQ(M().KinematicValues[0].iv, 1);
  EXPECT_EQ(M().KinematicValues[0].XDeformation, 0.5);
  EXPECT_EQ(M().KinematicValues[0].YDeformation, -0.25);

  // The grids keep the texts as typed, grey and read-only.
  EXPECT_EQ(RowTexts(B().StringGrid_trc, 1), (TRow{"1", "10", "2", "1.50", "-2"}));
  for (const platform::TStringGrid* grid : {&B().StringGrid_trc, &B().StringGrid_kin}) {
    EXPECT_FALSE(grid->CellEditing());
    EXPECT_EQ(grid->TextColour(), gridvet::TColor::clGrayText);
  }
  for (platform::TButton* b :
       {&B().OKButton, &B().OKandDismissButton, &B().CancelButton, &B().trcAddButton,
        &B().trcDeleteButton, &B().kinAddButton, &B().kinDeleteButton})
    EXPECT_FALSE(b->Enabled()) << b->Name();
  EXPECT_TRUE(B().ModifyButton.Enabled());
  EXPECT_TRUE(B().ViewMenu.Enabled());
  EXPECT_FALSE(Session().ProjectSaved());
  EXPECT_FALSE(State().EditingLock);
  EXPECT_FALSE(MenusLocked());
  EXPECT_EQ(Message(), "Message:");
  // The editor that stored the change is not reloaded by the refresh, which is why the grid still
  // shows "1.50" as typed.
  EXPECT_EQ(B().ReloadCount(), ownReloads) << "the sender is not reloaded";
  EXPECT_GT(P().PieceEditorForm.ReloadCount(), pieceReloads) << "the others are";

  // A reload rebuilds the rows from the model, so 1.50 comes back as "1.5" and the colour returns
  // to window text.
  ASSERT_TRUE(B().ReloadMenuItem.ClickAsUser());
  EXPECT_EQ(RowTexts(B().StringGrid_trc, 1), (TRow{"1", "10", "2", "1.5", "-2"}));
  EXPECT_EQ(RowTexts(B().StringGrid_trc, 2), (TRow{"2", "5", "6", "0", "1E-5"}));
  EXPECT_EQ(B().StringGrid_trc.TextColour(), gridvet::TColor::clWindowText);
}

// 16 to 20 lies beside the missing block 12 only. OK and Dismiss shows the verdict box and then
// the close refusal, so the editor stays open and still editing.
TEST_F(BoundaryEditorTest, OkAndDismissHidesOnlyAfterASuccessfulOk) {
  EXPECT_FALSE(B().OKandDismissButton.Enabled()) << "enabled exactly while OK is";
  ASSERT_TRUE(Press(B().ModifyButton));
  EXPECT_TRUE(B().OKandDismissButton.Enabled());
  TypeRows(Traction(), {Entry(Traction(), "16", "20")});
  dialogs.Clear();
  ASSERT_TRUE(Press(B().OKandDismissButton));
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Message);
  EXPECT_EQ(dialogs.Shown()[0].Text,
            std::string(kInvalidBoundary) +
                "\nRow 1: the edge from node 16 to node 20 has no existing block beside it");
  EXPECT_EQ(dialogs.Shown()[1].Kind, platform::TDialogKind::Information);
  EXPECT_EQ(dialogs.Shown()[1].Text, "Please finish editing before closeing");
  EXPECT_TRUE(B().Visible());
  EXPECT_TRUE(State().Shown(coordination::TToolWindow::BoundaryViewer));
  ExpectStillEditing();

  // 13 to 17 passes. Dismiss then hides the window, clears its flag and check mark, and releases
  // the lock.
  TypeRows(Traction(), {Entry(Traction(), "13", "17")});
  dialogs.Clear();
  ASSERT_TRUE(Press(B().OKandDismissButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_FALSE(B().Visible());
  EXPECT_FALSE(State().Shown(coordination::TToolWindow::BoundaryViewer));
  EXPECT_FALSE(Main().BoundaryViewerMenuItem.Checked());
  EXPECT_FALSE(State().EditingLock);
  EXPECT_EQ(Message(), "Message:");
  EXPECT_EQ(Ends(M().Tractions), (std::vector<std::pair<std::int32_t, std::int32_t>>{{13, 17}}));
}

TEST_F(BoundaryEditorTest, APieceEditThatStrandsAnEntryHoldsTheForcedEditUntilTheRowIsFixed) {
  // Hidden at first: the forced edit shows it.
  ASSERT_TRUE(Main().BoundaryViewerMenuItem.ClickAsUser());
  // The click hides the boundary editor, so the forced edit is what shows it again.
  ASSERT_FALSE(B().Visible());
  ShowTool(Main().PieceViewerMenuItem);
  editors::TPieceEditorForm& piece = P().PieceEditorForm;
  // Block 3 (column 1, row 3) is the only block beside the top edge of the
  // traction and kinematic entries from node 1 up to node 4.
  ASSERT_TRUE(Press(piece.ModifyButton));
  // Material 0 on block 3 removes it as an existing block, which strands the top segment, 3 to 4,
  // of both 1 to 4 entries.
  piece.GridUM.SetCell(1, 3, "0");
  ASSERT_TRUE(Press(piece.OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_EQ(M().GridBlocks[2].Material, 0);

  EXPECT_TRUE(B().Visible());
  EXPECT_TRUE(State().Shown(coordination::TToolWindow::BoundaryViewer));
  EXPECT_TRUE(Main().BoundaryViewerMenuItem.Checked());
  EXPECT_TRUE(State().BoundaryEditForced);
  ExpectStillEditing();
  EXPECT_TRUE(MenusLocked());

  const auto tractionsBefore = Ends(M().Tractions);
  // OK, Cancel, the close box and OK and Dismiss are each refused. Together they give five boxes
  // in that order, and the model's tractions stay as they were.
  auto ExpectRefusedThreeWays = [&](const char* okText) {
    dialogs.Clear();
    ASSERT_TRUE(Press(B().OKButton));
    ASSERT_TRUE(Press(B().CancelButton));
    B().Close();
    ASSERT_TRUE(Press(B().OKandDismissButton));
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{
                                   okText, kCancelRefused, "Please finish editing before closeing",
                                   okText, "Please finish editing before closeing"}));
    EXPECT_EQ(dialogs.Shown()[1].Kind, platform::TDialogKind::Message);
    EXPECT_TRUE(B().Visible());
    EXPECT_TRUE(State().BoundaryEditForced);
    ExpectStillEditing();
    EXPECT_EQ(Ends(M().Tractions), tractionsBefore);
  };
  // Traction row 2 is 1 to 4. The verdict names the stranded segment 3 to 4.
  const std::string stranded = std::string(kInvalidBoundary) +
                               "\nRow 2: the edge from node 3 to node 4 has no existing block "
                               "beside it";
  ExpectRefusedThreeWays(stranded.c_str());

  // Another editor cannot start meanwhile, and Modify is not run twice.
  dialogs.Clear();
  // While the forced edit holds the lock, the piece editor's Modify is refused with a box.
  ASSERT_TRUE(Press(piece.ModifyButton));
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Please finish the current editing"}));

  // A bad text is still a bad text; fixing one list is not enough.
  TypeRows(Traction(), {Entry(Traction(), "1", "17"), Entry(Traction(), "1", "x")});
  const std::string badEnd = std::string(kInvalidInput) + "\nRow 2, column EndNode: \"x\"";
  ExpectRefusedThreeWays(badEnd.c_str());
  // 1 to 3 mends the traction list. Kinematic row 1 is still 1 to 4, so OK is still refused,
  // naming that row.
  TypeRows(Traction(), {Entry(Traction(), "1", "17"), Entry(Traction(), "1", "3")});
  const std::string kinematicStranded = std::string(kInvalidBoundary) +
                                        "\nRow 1: the edge from node 3 to node 4 has no "
                                        "existing block beside it";
  ExpectRefusedThreeWays(kinematicStranded.c_str());

  // Column 2 is EndNode. Row 1 becomes 1 to 3, so neither list touches segment 3 to 4 and OK ends
  // the forced edit.
  B().StringGrid_kin.SetCell(2, 1, "3");
  dialogs.Clear();
  ASSERT_TRUE(Press(B().OKButton));
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_FALSE(State().BoundaryEditForced);
  EXPECT_FALSE(State().EditingLock);
  EXPECT_EQ(Message(), "Message:");
  EXPECT_EQ(Ends(M().Tractions),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 17}, {1, 3}}));
  // Kinematic row 2 is the model's untouched 1 to 17 entry.
  EXPECT_EQ(Ends(M().Kinematics),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 3}, {1, 17}}));
  EXPECT_EQ(M().Tractions[1].MasterNodeList, (TIntArray{1, 2, 3}));

  // The next edit is an ordinary one again: Cancel works.
  ASSERT_TRUE(Press(B().ModifyButton));
  dialogs.Clear();
  ASSERT_TRUE(Press(B().CancelButton));
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_FALSE(State().EditingLock);
}

TEST_F(BoundaryEditorTest, CodesAreReadAsNumbersAndTheApplyStepTakesOnlyZeroAndOne) {
  struct TCase {
    const char* iu;
    const char* iv;
    const char* Refused; // empty when stored
    std::int32_t StoredIu, StoredIv;
  };
  // The first two cases are refused with the given line after kInvalidInput. The last two show
  // that "01", "+1" and "-0" are read as integers and stored as 1, 1 and 0.
  const TCase cases[] = {
      {"2", "0", "Row 2: iu is 2; a code is 0 (held) or 1 (free)", 0, 0},
      {"1", "-1", "Row 2: iv is -1; a code is 0 (held) or 1 (free)", 0, 0},
      // The grids read every integer with the grammar of the files.
      {"01", "+1", "", 1, 1},
      {"-0", "1", "", 0, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.iu) + " " + c.iv);
    ASSERT_TRUE(Press(B().ModifyButton));
    TypeRows(Kinematic(), {Entry(Kinematic(), "1", "17"), {"1", "4", c.iu, c.iv, "0", "0"}});
    // The refusal brings the kinematic page back into sight.
    B().BVPageControl.SetActivePage(B().TrcPage);
    dialogs.Clear();
    ASSERT_TRUE(Press(B().OKButton));
    if (std::string(c.Refused).empty()) {
      EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
      ASSERT_EQ(M().KinematicValues.size(), 2u);
      EXPECT_EQ(M().KinematicValues[1].iu, c.StoredIu);
      EXPECT_EQ(M().KinematicValues[1].iv, c.StoredIv);
      continue;
    }
    ExpectOneBox(platform::TDialogKind::Message, std::string(kInvalidInput) + "\n" + c.Refused);
    ExpectStillEditing();
    EXPECT_EQ(&B().BVPageControl.ActivePage(), &B().KinPage);
    // The refusal makes the row with the bad code current, here row 2.
    EXPECT_EQ(B().StringGrid_kin.Row(), 2);
    ASSERT_TRUE(Press(B().CancelButton));
  }
}

TEST_F(BoundaryEditorTest, TheCodeColumnsSayWhatZeroAndOneMean) {
  // The hints sit on the header cells of columns 3 and 4.
  EXPECT_EQ(B().StringGrid_kin.CellHint(3, 0), "iu: 0 holds the nodes in X, 1 leaves them free");
  EXPECT_EQ(B().StringGrid_kin.CellHint(4, 0), "iv: 0 holds the nodes in Y, 1 leaves them free");
  // A reload sets the header texts again; the hints stay.
  ASSERT_TRUE(B().ReloadMenuItem.ClickAsUser());
  EXPECT_EQ(B().StringGrid_kin.Cell(3, 0), "iu");
  EXPECT_NE(B().StringGrid_kin.CellHint(3, 0).find("0 holds"), std::string::npos);
}

TEST_F(BoundaryEditorTest, AddScrollsTheGridToTheAppendedRow) {
  for (const TListGrid& list : {Traction(), Kinematic()}) {
    SCOPED_TRACE(list.Name);
    ASSERT_TRUE(Press(B().ModifyButton));
    B().BVPageControl.SetActivePage(list.Page);
    list.Grid.SetRow(1);
    // More rows than the grid has room for.
    for (int k = 0; k < 30; ++k)
      ASSERT_TRUE(Press(list.Add));
    // Pumping the event loop lets the table finish scrolling and laying out before its geometry is
    // read.
    Pump(std::chrono::milliseconds(10));
    QTableWidget* table = list.Grid.Table();
    const int last = list.Grid.RowCount() - 1;
    EXPECT_EQ(list.Grid.Row(), last);
    const QRect shown = table->viewport()->rect();
    EXPECT_TRUE(shown.contains(table->visualItemRect(table->item(last, 0))))
        << "the appended row is in sight";
    // Row 1 no longer overlapping the viewport proves the table scrolled, rather than the appended
    // row merely fitting.
    EXPECT_FALSE(shown.intersects(table->visualItemRect(table->item(1, 0))))
        << "the grid has scrolled";
    ASSERT_TRUE(Press(B().CancelButton));
  }
}

// Splits on CR LF. Text after the last CR LF fails the check and is dropped, so "a\r\nb\r\n" gives
// {"a", "b"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t to; (to = text.find("\r\n", from)) != std::string::npos; from = to + 2)
    lines.push_back(text.substr(from, to - from));
  EXPECT_EQ(from, text.size()) << "every line ends in CR LF";
  return lines;
}

// Splits on any run of whitespace, so repeated spaces between fields do not matter.
std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::istringstream in(line);
  for (std::string t; in >> t;)
    tokens.push_back(t);
  return tokens;
}

// From the user's side only: a material added, the blocks given materials,
// a fixed side and a load placed, and the project goes to the solver.
TEST_F(BoundaryEditorTest, AProjectEditedThroughTheWindowsCanBeAnalysed) {
  // Two columns and one row, each divided once: block 1 is one element.
  CopyExample("numbering2x1");
  dialogs.Clear();
  ASSERT_TRUE(OpenAs(Project("numbering2x1.poj")));
  ASSERT_EQ(dialogs.Shown().size(), 1u) << ::testing::PrintToString(dialogs.Texts());
  ASSERT_EQ(M().ncol, 2);
  dialogs.Clear();

  editors::TMaterialEditorForm& mat = P().MaterialEditorForm;
  ShowTool(Main().MaterialViewerMenuItem);
  ASSERT_TRUE(Press(mat.ModifyButton));
  // Add appends; the old material moves to the new row, with its Poisson's
  // ratio of 1 mended, and the new one takes number 1.
  platform::TStringGrid& materials = mat.StringGrid_mtl;
  // The material OK that follows starts a forced boundary edit. With both lists empty it ends at
  // the boundary OK.
  ASSERT_TRUE(Press(mat.AddButton));
  const int added = materials.RowCount() - 1;
  Fill(materials, added, {materials.Cell(1, 1), "0.25", materials.Cell(3, 1)});
  Fill(materials, 1, {"2.1E5", "0.3", "78.5"});
  ASSERT_TRUE(Press(mat.OKButton));
  ASSERT_TRUE(State().BoundaryEditForced);
  ASSERT_TRUE(Press(B().OKButton));
  ASSERT_FALSE(State().EditingLock);

  editors::TPieceEditorForm& piece = P().PieceEditorForm;
  ShowTool(Main().PieceViewerMenuItem);
  ASSERT_TRUE(Press(piece.ModifyButton));
  // Block 1 gets material 1 and block 2 gets material 0, so only block 1 remains. This starts a
  // forced boundary edit again.
  piece.GridUM.SetCell(1, 1, "1");
  piece.GridUM.SetCell(1, 2, "0");
  ASSERT_TRUE(Press(piece.OKButton));
  ASSERT_TRUE(State().BoundaryEditForced);

  B().BVPageControl.SetActivePage(B().KinPage);
  ASSERT_TRUE(Press(B().kinAddButton));
  // 1 to 2 is the left side of block 1, held by codes 0 and 0.
  Fill(B().StringGrid_kin, 1, {"1", "2", "0", "0", "0", "0"});
  B().BVPageControl.SetActivePage(B().TrcPage);
  ASSERT_TRUE(Press(B().trcAddButton));
  // The right side of the discarded block, then the side between the two
  // columns, which runs from border to border and is refused as well.
  for (const auto& [start, end] : {std::pair{"5", "6"}, std::pair{"3", "4"}, std::pair{"4", "2"}}) {
    Fill(B().StringGrid_trc, 1, {start, end, "-1", "0"});
    ASSERT_TRUE(Press(B().OKButton));
  }
  EXPECT_EQ(
      dialogs.Texts(),
      (std::vector<std::string>{
          std::string(kInvalidBoundary) +
              "\nRow 1: the edge from node 5 to node 6 has no existing block beside it",
          std::string(kInvalidBoundary) + "\nRow 1: the edge from node 3 to node 4 crosses "
                                          "the grid from one side of its border to the other"}));
  ASSERT_FALSE(State().EditingLock);
  EXPECT_EQ(M().Tractions.at(0).MasterNodeList, (TIntArray{4, 2}));
  // 1 to 2 covers one element edge and its three sub-element nodes.
  EXPECT_EQ(M().Kinematics.at(0).SubElementNodeList, (TIntArray{1, 2, 3}));

  dialogs.Clear();
  // Entering analysis mode writes the solver input and records one start, with no box.
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_TRUE(dialogs.Shown().empty()) << ::testing::PrintToString(dialogs.Texts());
  ASSERT_TRUE(State().AnalysisMode);
  EXPECT_EQ(shellOpen.starts.size(), 1u);

  // Two triangles of material 1 over the nine nodes of block 1; the three
  // nodes of its left side are fixed, the others free.
  const std::vector<std::string> elements = Lines(ReadFile(startup.Path() / "in" / "data.iel"));
  ASSERT_EQ(elements.size(), 2u);
  for (const std::string& line : elements) {
    const std::vector<std::string> t = Tokens(line);
    ASSERT_EQ(t.size(), 7u) << line;
    EXPECT_EQ(t[6], "1") << line;
  }
  // t[0] is the X coordinate. Nodes at X 0 carry codes "0 0" and the rest "1 1", so exactly three
  // nodes are held.
  const std::vector<std::string> nodes = Lines(ReadFile(startup.Path() / "in" / "data.nnd"));
  ASSERT_EQ(nodes.size(), 9u);
  int fixed = 0;
  for (const std::string& line : nodes) {
    const std::vector<std::string> t = Tokens(line);
    ASSERT_EQ(t.size(), 4u) << line;
    const bool onTheLeft = std::stod(t[0]) == 0.0;
    EXPECT_EQ(t[2] + " " + t[3], onTheLeft ? "0 0" : "1 1") << line;
    fixed += onTheLeft ? 1 : 0;
  }
  EXPECT_EQ(fixed, 3);
  const std::vector<std::string> description =
      Lines(ReadFile(startup.Path() / "Analyze" / "in.txt"));
  ASSERT_FALSE(description.empty());
  // The first description line is compared whole, as text.
  EXPECT_EQ(description[0], "9 2 2 6 0 2");
}

} // namespace
} // namespace orvane::testing
