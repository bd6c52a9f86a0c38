/*
 * Shows a model's traction and kinematic boundaries in two grids and edits them for the
 * TProjectSession it was built with, working with the program-wide ShellState() and Coordinator().
 * Whether a grid's rows are entries is carried by its Delete button's enabled state: Add turns it
 * on, deleting the last entry turns it off, OpenForEditing sets it from the model, and OK reads
 * it. OK checks every cell with FirstBadText before any text is converted, then has
 * session::ApplyBoundaries apply the entries. Once they are applied it locks the grids, leaves
 * editing, ends the forced boundary edit and refreshes the other viewers.
 */
#include "editors/BoundaryViewer.h"

#include "coordination/Coordinator.h"
#include "editors/BadCell.h"
#include "editors/GridText.h"
#include "model/Model.h"
#include "model/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "session/BoundaryEdit.h"

#include <string>
#include <tuple>
#include <vector>

namespace orvane::editors {

namespace {

// Header cells as comma text, matching the five traction and seven kinematic columns; WithBadCell
// names columns by these headers.
constexpr const char* kTractionHeader = "Index,StartNode,EndNode,Pressure,Shear";
constexpr const char* kKinematicHeader = "Index,StartNode,EndNode,iu,iv,XDeformation,YDeformation";

// The application's dialog service, used for every refusal box here.
platform::IDialogs& Dialogs() {
  return platform::Application().Dialogs();
}

// An empty list: one blank row that OK ignores.
void ShowEmptyList(platform::TStringGrid& grid, bool editable) {
  // Read-only; the cells of row 1 are blanked so that a deleted last entry leaves no text behind.
  gridvet::SetStringGrid(grid, editable, true, false, gridvet::TColor::clWindowText);
  grid.SetRowCount(2);
  for (int col = 0; col < grid.ColCount(); ++col)
    grid.SetCell(col, 1, "");
}

// Three entries give RowCount 4 and indexes "1" to "3" in column 0; ShowModel writes the rest.
void ShowRows(platform::TStringGrid& grid, std::size_t count) {
  gridvet::SetStringGrid(grid, false, true, true, gridvet::TColor::clWindowText);
  grid.SetRowCount(static_cast<int>(count) + 1);
  for (std::size_t k = 0; k < count; ++k)
    grid.SetCell(0, static_cast<int>(k) + 1, std::to_string(k + 1));
}

// Delete's enabled state tells whether the grid holds entries. An empty list's blank row becomes
// entry 1 and the grid becomes editable; otherwise a blank row is inserted at the current row.
void AddRow(platform::TStringGrid& grid, platform::TButton& deleteButton) {
  if (!deleteButton.Enabled()) {
    grid.SetRowCount(2);
    gridvet::SetStringGrid(grid, true, true, true, gridvet::TColor::clWindowText);
    grid.SetCell(0, 1, "1");
  } else {
    // The rows from the current one down move one lower and are renumbered: with three entries and
    // row 2 current, RowCount becomes 5, row 4 takes row 3, row 3 takes row 2, and row 2 is left
    // blank with index "2".
    const int current = grid.Row();
    grid.SetRowCount(grid.RowCount() + 1);
    for (int row = grid.RowCount() - 1; row > current; --row) {
      grid.SetCell(0, row, std::to_string(row));
      for (int col = 1; col < grid.ColCount(); ++col)
        grid.SetCell(col, row, grid.Cell(col, row - 1));
    }
    // The inserted row is blank in every value column; it gets no defaults.
    for (int col = 1; col < grid.ColCount(); ++col)
      grid.SetCell(col, current, "");
    grid.SetCell(0, current, std::to_string(current));
  }
  // Delete turns on, which marks the grid as holding entries for OK.
  deleteButton.SetEnabled(true);
}

// Moves the rows below the current one up and drops the last. With one entry left it falls back to
// the blank row and turns Delete off, which OK then reads as no entries.
void DeleteRow(platform::TStringGrid& grid, platform::TButton& deleteButton) {
  if (grid.RowCount() > 2) {
    for (int row = grid.Row(); row < grid.RowCount() - 1; ++row) {
      grid.SetCell(0, row, std::to_string(row));
      for (int col = 1; col < grid.ColCount(); ++col)
        grid.SetCell(col, row, grid.Cell(col, row + 1));
    }
    grid.SetRowCount(grid.RowCount() - 1);
    return;
  }
  deleteButton.SetEnabled(false);
  ShowEmptyList(grid, false);
}

// Exactly "0" or "1"; "01" or " 1" fail.
bool IsCode(const std::string& text) {
  return text == "0" || text == "1";
}

// The first column of the row whose text fails its check; 0 when all pass.
int FirstBadText(const platform::TStringGrid& grid, int row, bool kinematic) {
  // Checked left to right, so the reported cell is the leftmost bad one: both node ends first,
  // then iu and iv for a kinematic row, then the two values.
  for (int col : {1, 2}) {
    if (!gridvet::StrCanToPosI(grid.Cell(col, row)))
      return col;
  }
  // Values start after the ends in a traction row and after iu and iv in a kinematic one: a
  // traction row "2","7","abc","0" returns 3.
  const int firstValue = kinematic ? 5 : 3;
  if (kinematic) {
    for (int col : {3, 4}) {
      if (!IsCode(grid.Cell(col, row)))
        return col;
    }
  }
  for (int col : {firstValue, firstValue + 1}) {
    if (!gridvet::StrCanToFloat(grid.Cell(col, row)))
      return col;
  }
  return 0;
}

// Converts without checks; OK calls it only after FirstBadText has passed every row.
// EndsTypedAlike compares the raw texts, so "5" and "05" differ.
std::vector<session::TTractionEntry> TractionsOf(const platform::TStringGrid& grid,
                                                 bool holdsEntries) {
  std::vector<session::TTractionEntry> entries;
  // A cleared flag yields no entries and skips the blank row.
  for (int row = 1; holdsEntries && row < grid.RowCount(); ++row)
    entries.push_back({.StartNode = IntegerOfText(grid.Cell(1, row)),
                       .EndNode = IntegerOfText(grid.Cell(2, row)),
                       .EndsTypedAlike = grid.Cell(1, row) == grid.Cell(2, row),
                       .Value = {.Pressure = RealOfText(grid.Cell(3, row)),
                                 .Shear = RealOfText(grid.Cell(4, row))}});
  return entries;
}

// As TractionsOf, with iu and iv from columns 3 and 4 and the deformations from columns 5 and 6.
std::vector<session::TKinematicEntry> KinematicsOf(const platform::TStringGrid& grid,
                                                   bool holdsEntries) {
  std::vector<session::TKinematicEntry> entries;
  for (int row = 1; holdsEntries && row < grid.RowCount(); ++row)
    entries.push_back({.StartNode = IntegerOfText(grid.Cell(1, row)),
                       .EndNode = IntegerOfText(grid.Cell(2, row)),
                       .EndsTypedAlike = grid.Cell(1, row) == grid.Cell(2, row),
                       .Value = {.iu = IntegerOfText(grid.Cell(3, row)),
                                 .iv = IntegerOfText(grid.Cell(4, row)),
                                 .XDeformation = RealOfText(grid.Cell(5, row)),
                                 .YDeformation = RealOfText(grid.Cell(6, row))}});
  return entries;
}

} // namespace

// Built in member declaration order: the page control before its pages, and each page before the
// grid and buttons on it. Each grid gets its column count and two rows, the header and one body
// row.
TBoundaryViewerForm::TBoundaryViewerForm(session::TProjectSession& session)
    : TEditorForm(session,
                  {.Name = "BoundaryViewerForm",
                   .Caption = "Boundary Viewer",
                   .Window = coordination::TToolWindow::BoundaryViewer,
                   .Texts = {.LockRefused = "Please finish the current editing",
                             .AnalysisRefused = "Structure cannot be modified in Analyzing mode",
                             .Editing = "Message: Editing boundaries",
                             .CloseRefused = "Please finish editing before closeing"},
                   .ReloadDisablesWindows = false,
                   .CancelIdlesMessage = true,
                   .Left = 520,
                   .Top = 170,
                   .Width = 520,
                   .Height = 340}),
      BVPageControl(*this, "BVPageControl"), TrcPage(BVPageControl.AddPage("TrcPage", "Traction")),
      KinPage(BVPageControl.AddPage("KinPage", "Kinmat")),
      StringGrid_trc(TrcPage, "StringGrid_trc", 5, 2), trcAddButton(TrcPage, "trcAddButton", "Add"),
      trcDeleteButton(TrcPage, "trcDeleteButton", "Delete"),
      StringGrid_kin(KinPage, "StringGrid_kin", 7, 2), kinAddButton(KinPage, "kinAddButton", "Add"),
      kinDeleteButton(KinPage, "kinDeleteButton", "Delete"),
      OKandDismissButton(*this, "OKandDismissButton", "OK and Dismiss"),
      ModifyButton(*this, "ModifyButton", "Modify"), OKButton(*this, "OKButton", "OK"),
      CancelButton(*this, "CancelButton", "Cancel") {
  // Grids 490 wide in a 504-wide page control; Add and Delete sit under each grid, and the edit
  // buttons under the pages.
  BVPageControl.SetBounds(4, 4, 504, 250);
  for (platform::TStringGrid* grid : {&StringGrid_trc, &StringGrid_kin})
    grid->SetBounds(4, 4, 490, 180);
  trcAddButton.SetBounds(4, 190, 72, 25);
  trcDeleteButton.SetBounds(82, 190, 72, 25);
  kinAddButton.SetBounds(4, 190, 72, 25);
  kinDeleteButton.SetBounds(82, 190, 72, 25);
  OKandDismissButton.SetBounds(4, 262, 110, 25);
  ModifyButton.SetBounds(120, 262, 72, 25);
  OKButton.SetBounds(198, 262, 72, 25);
  CancelButton.SetBounds(276, 262, 72, 25);
  BVPageControl.SetActivePage(TrcPage);
  // TEditorForm gets Modify and the seven buttons that change the grids or end an edit.
  BindControls(ModifyButton, {&trcAddButton, &trcDeleteButton, &kinAddButton, &kinDeleteButton,
                              &OKandDismissButton, &OKButton, &CancelButton});
  // The lambdas capture this; the buttons are members and cannot outlive the form.
  OKButton.OnClick = [this] { OKButtonClick(); };
  OKandDismissButton.OnClick = [this] { OKandDismissButtonClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
  trcAddButton.OnClick = [this] { trcAddButtonClick(); };
  kinAddButton.OnClick = [this] { kinAddButtonClick(); };
  trcDeleteButton.OnClick = [this] { trcDeleteButtonClick(); };
  kinDeleteButton.OnClick = [this] { kinDeleteButtonClick(); };
}

// Rebuilds both grids from the model, read-only; the Delete buttons are left for OpenForEditing to
// set.
void TBoundaryViewerForm::ShowModel() {
  const TModel& m = session_.Model();
  StringGrid_trc.SetRowCommaText(0, kTractionHeader);
  if (m.Tractions.empty()) {
    ShowEmptyList(StringGrid_trc, false);
  } else {
    ShowRows(StringGrid_trc, m.Tractions.size());
    for (std::size_t k = 0; k < m.Tractions.size(); ++k) {
      const int row = static_cast<int>(k) + 1;
      StringGrid_trc.SetCell(1, row, std::to_string(m.Tractions[k].StartNode));
      StringGrid_trc.SetCell(2, row, std::to_string(m.Tractions[k].EndNode));
      // The node pair comes from Tractions, and pressure and shear from TractionValues at the same
      // index.
      StringGrid_trc.SetCell(3, row, FormatGeneral(m.TractionValues.at(k).Pressure));
      StringGrid_trc.SetCell(4, row, FormatGeneral(m.TractionValues.at(k).Shear));
    }
  }
  StringGrid_kin.SetRowCommaText(0, kKinematicHeader);
  if (m.Kinematics.empty()) {
    ShowEmptyList(StringGrid_kin, false);
  } else {
    ShowRows(StringGrid_kin, m.Kinematics.size());
    for (std::size_t k = 0; k < m.Kinematics.size(); ++k) {
      const int row = static_cast<int>(k) + 1;
      StringGrid_kin.SetCell(1, row, std::to_string(m.Kinematics[k].StartNode));
      StringGrid_kin.SetCell(2, row, std::to_string(m.Kinematics[k].EndNode));
      StringGrid_kin.SetCell(3, row, std::to_string(m.KinematicValues.at(k).iu));
      StringGrid_kin.SetCell(4, row, std::to_string(m.KinematicValues.at(k).iv));
      StringGrid_kin.SetCell(5, row, FormatGeneral(m.KinematicValues.at(k).XDeformation));
      StringGrid_kin.SetCell(6, row, FormatGeneral(m.KinematicValues.at(k).YDeformation));
    }
  }
  // Undoes the disabling done by ShowNoProject.
  BVPageControl.SetEnabled(true);
}

// With no project the pages are disabled and each grid drops to the header and one gray row.
void TBoundaryViewerForm::ShowNoProject() {
  BVPageControl.SetEnabled(false);
  for (platform::TStringGrid* grid : {&StringGrid_trc, &StringGrid_kin}) {
    grid->SetRowCount(2);
    gridvet::SetStringGrid(*grid, false, true, false, gridvet::TColor::clGrayText);
  }
}

// Counts every Modify before the base class starts the edit.
void TBoundaryViewerForm::ModifyButtonClick() {
  ++modifyCount_;
  TEditorForm::ModifyButtonClick();
}

// OK, OK and Dismiss, Cancel and both Adds turn on. For a non-empty list Delete turns on as well,
// marking it as holding entries, and the grid becomes editable.
void TBoundaryViewerForm::OpenForEditing() {
  for (platform::TButton* button :
       {&OKButton, &OKandDismissButton, &CancelButton, &trcAddButton, &kinAddButton})
    button->SetEnabled(true);
  const TModel& m = session_.Model();
  // The grid of an empty list stays read-only until Add gives it a row.
  if (!m.Tractions.empty()) {
    trcDeleteButton.SetEnabled(true);
    gridvet::SetStringGrid(StringGrid_trc, true, true, true, gridvet::TColor::clWindowText);
  }
  if (!m.Kinematics.empty()) {
    kinDeleteButton.SetEnabled(true);
    gridvet::SetStringGrid(StringGrid_kin, true, true, true, gridvet::TColor::clWindowText);
  }
}

void TBoundaryViewerForm::trcAddButtonClick() {
  AddRow(StringGrid_trc, trcDeleteButton);
}

void TBoundaryViewerForm::kinAddButtonClick() {
  AddRow(StringGrid_kin, kinDeleteButton);
}

void TBoundaryViewerForm::trcDeleteButtonClick() {
  DeleteRow(StringGrid_trc, trcDeleteButton);
}

void TBoundaryViewerForm::kinDeleteButtonClick() {
  DeleteRow(StringGrid_kin, kinDeleteButton);
}

void TBoundaryViewerForm::OKButtonClick() {
  // Delete's enabled state stands for whether the grid holds entries; a disabled one means its
  // blank row is skipped.
  const bool hasTractions = trcDeleteButton.Enabled();
  const bool hasKinematics = kinDeleteButton.Enabled();
  // Every row of tractions, then of kinematics, is checked before anything is converted; the first
  // bad cell ends OK with a box naming it.
  for (auto [grid, holds, kinematic] : {std::tuple{&StringGrid_trc, hasTractions, false},
                                        std::tuple{&StringGrid_kin, hasKinematics, true}}) {
    for (int row = 1; holds && row < grid->RowCount(); ++row) {
      if (const int col = FirstBadText(*grid, row, kinematic); col != 0) {
        // E.g. "abc" as the pressure of traction row 2 adds the line: Row 2, column Pressure:
        // "abc".
        Dialogs().ShowMessage(WithBadCell(session::kInvalidBoundaryInput, *grid, col, row));
        return;
      }
    }
  }
  // Reached only with every cell well-formed; the session decides whether the entries form valid
  // boundaries.
  const session::TBoundaryVerdict verdict =
      session::ApplyBoundaries(session_, TractionsOf(StringGrid_trc, hasTractions),
                               KinematicsOf(StringGrid_kin, hasKinematics));
  if (!verdict.Applied()) {
    std::string text = verdict.Refusal;
    // BadEnd names the list, the entry's 0-based index and which node end failed: the start is
    // column 1, the end column 2, and index 0 is grid row 1.
    if (const auto& bad = verdict.BadEnd) {
      const platform::TStringGrid& grid =
          bad->List == session::TBoundaryList::Tractions ? StringGrid_trc : StringGrid_kin;
      text = WithBadCell(text, grid, bad->End == session::TBoundaryEnd::Start ? 1 : 2,
                         static_cast<int>(bad->Index) + 1);
    }
    // On a refusal the grids stay as typed and the edit stays open.
    Dialogs().ShowMessage(text);
    return;
  }

  // Both grids go back to read-only gray, with the fourth argument keeping whether each holds
  // entries.
  gridvet::SetStringGrid(StringGrid_trc, false, true, hasTractions, gridvet::TColor::clGrayText);
  gridvet::SetStringGrid(StringGrid_kin, false, true, hasKinematics, gridvet::TColor::clGrayText);
  SetEditingControlsEnabled(false);
  LeaveEditing();
  // A passing OK is the only place in this file that clears the forced boundary edit, after which
  // Cancel is no longer refused.
  coordination::ShellState().BoundaryEditForced = false;
  // Every tool window but this one is reloaded, then the message line goes idle.
  coordination::Coordinator().RefreshViewers(this);
  coordination::Coordinator().SetMessage(kIdleMessage);
}

// OK runs only while its button is on; Close follows even after OK refused the grids.
void TBoundaryViewerForm::OKandDismissButtonClick() {
  if (OKButton.Enabled())
    OKButtonClick();
  Close();
}

// While a forced boundary edit is on, only a passing OK ends it; otherwise Cancel goes to the base
// class.
void TBoundaryViewerForm::CancelButtonClick() {
  if (coordination::ShellState().BoundaryEditForced) {
    Dialogs().ShowMessage("This Modification of Boundary cannot be cancelled\r"
                          "because you just modified the existing blocks");
    return;
  }
  TEditorForm::CancelButtonClick();
}

void TBoundaryViewerForm::Dismissed() {
  // Closed while another editor edits, it must not wipe out that editor's
  // message: the line would say nothing is edited while File stays locked.
  if (!coordination::ShellState().EditingLock)
    coordination::Coordinator().SetMessage(kIdleMessage);
}

} // namespace orvane::editors
