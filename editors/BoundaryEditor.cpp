/*
 * Shows a model's traction and kinematic boundaries in two grids and edits them through the
 * TEditContext it was built with. ShowModel fills both grids read-only from the model, and
 * OpenForEditing makes the non-empty ones editable. Add and Delete change rows while holdsEntries_
 * records whether each grid's rows are entries. OK reads both grids through TGridReader and has
 * the context apply them. Once they are applied it locks the grids again, leaves editing, ends a
 * forced boundary edit and has the other windows refreshed; Cancel is refused while a forced
 * boundary edit is on.
 */
#include "editors/BoundaryEditor.h"

#include "editors/GridReader.h"
#include "model/Model.h"
#include "model/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <string>
#include <utility>
#include <vector>

namespace orvane::editors {

namespace {

// Header cells as comma text, one name per column: five here to match the five-column traction
// grid, seven below for the kinematic one.
constexpr const char* kTractionHeader = "Index,StartNode,EndNode,Pressure,Shear";
constexpr const char* kKinematicHeader = "Index,StartNode,EndNode,iu,iv,XDeformation,YDeformation";
// What Add gives a new row after its index and its two empty ends: no load,
// or both directions free and not moved.
constexpr const char* kNewTraction = ",,,0,0";
// Add prefixes the row index, so a third kinematic row reads "3,,,1,1,0,0": both ends blank, iu
// and iv 1, no deformation.
constexpr const char* kNewKinematic = ",,,1,1,0,0";
// Hover hints for the kinematic grid's iu and iv header cells, set in the constructor.
constexpr const char* kIuHint = "iu: 0 holds the nodes in X, 1 leaves them free";
constexpr const char* kIvHint = "iv: 0 holds the nodes in Y, 1 leaves them free";

// Every refusal box of this form goes through the application's dialog service.
platform::IDialogs& Dialogs() {
  return platform::Application().Dialogs();
}

// An empty list: one blank row that OK ignores.
void ShowEmptyList(platform::TStringGrid& grid, bool editable) {
  // Read-only until Add; the fourth argument is false here, true where the rows are entries, and
  // follows the flag at OK.
  gridvet::SetStringGrid(grid, editable, true, false, gridvet::TColor::clWindowText);
  // Header plus one body row; its cells are blanked so that no text of a list shown before, such
  // as a just-deleted last entry, stays behind.
  grid.SetRowCount(2);
  for (int col = 0; col < grid.ColCount(); ++col)
    grid.SetCell(col, 1, "");
}

// Read-only rows numbered from 1 under the header, e.g. three entries give RowCount 4 with indexes
// "1" to "3"; ShowModel fills the other columns.
void ShowRows(platform::TStringGrid& grid, std::size_t count) {
  gridvet::SetStringGrid(grid, false, true, true, gridvet::TColor::clWindowText);
  grid.SetRowCount(static_cast<int>(count) + 1);
  for (std::size_t k = 0; k < count; ++k)
    grid.SetCell(0, static_cast<int>(k) + 1, std::to_string(k + 1));
}

// Appends, so that an entry keeps its row number while others are added.
void AddRow(platform::TStringGrid& grid, bool& holdsEntries, const char* newRow) {
  // The row count is the new row's index: with two entries it is 3, so a new traction row becomes
  // "3,,,0,0".
  int added = grid.RowCount();
  // An empty list's blank row is taken over as row 1 rather than kept above the new one, and the
  // grid, read-only until now, becomes editable.
  if (!holdsEntries) {
    added = 1;
    grid.SetRowCount(2);
    gridvet::SetStringGrid(grid, true, true, true, gridvet::TColor::clWindowText);
  } else {
    grid.SetRowCount(added + 1);
  }
  // Column 0 gets the index and the other columns the defaults of newRow.
  grid.SetRowCommaText(added, std::to_string(added) + newRow);
  // From now on OK reads this grid's rows as entries.
  holdsEntries = true;
  // Made current, the row is also scrolled into sight.
  grid.SetRow(added);
}

// Moves every row below the current one up by one and renumbers it, then drops the last: with
// three entries and row 2 current, row 2 takes row 3's cells and index "2", and RowCount goes from
// 4 to 3.
void DeleteRow(platform::TStringGrid& grid, bool& holdsEntries) {
  if (grid.RowCount() > 2) {
    for (int row = grid.Row(); row < grid.RowCount() - 1; ++row) {
      grid.SetCell(0, row, std::to_string(row));
      for (int col = 1; col < grid.ColCount(); ++col)
        grid.SetCell(col, row, grid.Cell(col, row + 1));
    }
    grid.SetRowCount(grid.RowCount() - 1);
    return;
  }
  // Deleting the only entry falls back to the blank read-only row and clears the flag, which the
  // caller uses to disable Delete.
  holdsEntries = false;
  ShowEmptyList(grid, false);
}

// One entry per grid row; a failed read is kept in `read`, and OK checks it before these entries
// are used. EndsTypedAlike compares the raw texts, so "5" and "05" count as different even though
// they read as the same node.
std::vector<session::TTractionEntry> TractionsOf(const platform::TStringGrid& grid,
                                                 bool holdsEntries, TGridReader& read) {
  std::vector<session::TTractionEntry> entries;
  // A cleared flag gives no entries, so the blank row of an empty list is never read.
  for (int row = 1; holdsEntries && row < grid.RowCount(); ++row)
    entries.push_back({.StartNode = read.Integer(1, row),
                       .EndNode = read.Integer(2, row),
                       .EndsTypedAlike = grid.Cell(1, row) == grid.Cell(2, row),
                       .Value = {.Pressure = read.Real(3, row), .Shear = read.Real(4, row)}});
  return entries;
}

// Like TractionsOf, with iu and iv read as integers from columns 3 and 4 and the deformations as
// reals from columns 5 and 6.
std::vector<session::TKinematicEntry> KinematicsOf(const platform::TStringGrid& grid,
                                                   bool holdsEntries, TGridReader& read) {
  std::vector<session::TKinematicEntry> entries;
  for (int row = 1; holdsEntries && row < grid.RowCount(); ++row)
    entries.push_back({.StartNode = read.Integer(1, row),
                       .EndNode = read.Integer(2, row),
                       .EndsTypedAlike = grid.Cell(1, row) == grid.Cell(2, row),
                       .Value = {.iu = read.Integer(3, row),
                                 .iv = read.Integer(4, row),
                                 .XDeformation = read.Real(5, row),
                                 .YDeformation = read.Real(6, row)}});
  return entries;
}

} // namespace

// Members are built in declaration order, so BVPageControl exists before AddPage hands out the two
// pages, and each page exists before the controls placed on it. Each grid gets its column count,
// five or seven to match its header, and two rows: the header and one body row.
TBoundaryEditorForm::TBoundaryEditorForm(TEditContext& context)
    : TEditorForm(context,
                  {.Name = "BoundaryEditorForm",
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
  // The page control is 504 wide and the grids 490 wide inside it, with Add and Delete below each
  // grid and the four edit buttons under the page control.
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
  StringGrid_kin.SetCellHint(3, 0, kIuHint);
  StringGrid_kin.SetCellHint(4, 0, kIvHint);
  // Hands TEditorForm the Modify button together with the seven buttons that change the grids or
  // end an edit.
  BindControls(ModifyButton, {&trcAddButton, &trcDeleteButton, &kinAddButton, &kinDeleteButton,
                              &OKandDismissButton, &OKButton, &CancelButton});
  // Each lambda captures this; the buttons are members, so none outlives the form.
  OKButton.OnClick = [this] { OKButtonClick(); };
  OKandDismissButton.OnClick = [this] { OKandDismissButtonClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
  trcAddButton.OnClick = [this] { trcAddButtonClick(); };
  kinAddButton.OnClick = [this] { kinAddButtonClick(); };
  trcDeleteButton.OnClick = [this] { trcDeleteButtonClick(); };
  kinDeleteButton.OnClick = [this] { kinDeleteButtonClick(); };
}

// Rebuilds both grids and both flags from the model alone, so rows typed during an unconfirmed
// edit do not survive it.
void TBoundaryEditorForm::ShowModel() {
  const TModel& m = context_.Model();
  holdsEntries_ = {!m.Tractions.empty(), !m.Kinematics.empty()};
  StringGrid_trc.SetRowCommaText(0, kTractionHeader);
  if (m.Tractions.empty()) {
    ShowEmptyList(StringGrid_trc, false);
  } else {
    ShowRows(StringGrid_trc, m.Tractions.size());
    for (std::size_t k = 0; k < m.Tractions.size(); ++k) {
      const int row = static_cast<int>(k) + 1;
      StringGrid_trc.SetCell(1, row, std::to_string(m.Tractions[k].StartNode));
      StringGrid_trc.SetCell(2, row, std::to_string(m.Tractions[k].EndNode));
      // A traction's nodes come from Tractions and its pressure and shear from TractionValues at
      // the same index k.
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
      // iu and iv are whole numbers and shown as such; the deformations go through FormatGeneral.
      StringGrid_kin.SetCell(3, row, std::to_string(m.KinematicValues.at(k).iu));
      StringGrid_kin.SetCell(4, row, std::to_string(m.KinematicValues.at(k).iv));
      StringGrid_kin.SetCell(5, row, FormatGeneral(m.KinematicValues.at(k).XDeformation));
      StringGrid_kin.SetCell(6, row, FormatGeneral(m.KinematicValues.at(k).YDeformation));
    }
  }
  // Undoes the disabling done by ShowNoProject.
  BVPageControl.SetEnabled(true);
}

// With no project, both grids shrink to the header and one gray body row and the pages are
// disabled; both flags are cleared, so OK would read nothing.
void TBoundaryEditorForm::ShowNoProject() {
  holdsEntries_ = {false, false};
  BVPageControl.SetEnabled(false);
  for (platform::TStringGrid* grid : {&StringGrid_trc, &StringGrid_kin}) {
    grid->SetRowCount(2);
    gridvet::SetStringGrid(*grid, false, true, false, gridvet::TColor::clGrayText);
  }
}

// Counts every Modify, one run by a forced boundary edit included, before the base class starts
// the edit.
void TBoundaryEditorForm::ModifyButtonClick() {
  ++modifyCount_;
  TEditorForm::ModifyButtonClick();
}

// OK, OK and Dismiss, Cancel and both Adds are always turned on; Delete and editing only for a
// grid with entries.
void TBoundaryEditorForm::OpenForEditing() {
  for (platform::TButton* button :
       {&OKButton, &OKandDismissButton, &CancelButton, &trcAddButton, &kinAddButton})
    button->SetEnabled(true);
  // Reads the model, from which ShowModel filled the grids, rather than the grids themselves.
  const TModel& m = context_.Model();
  // The grid of an empty list stays read-only until Add gives it a row.
  holdsEntries_ = {!m.Tractions.empty(), !m.Kinematics.empty()};
  if (HoldsEntries(session::TBoundaryList::Tractions)) {
    trcDeleteButton.SetEnabled(true);
    gridvet::SetStringGrid(StringGrid_trc, true, true, true, gridvet::TColor::clWindowText);
  }
  if (HoldsEntries(session::TBoundaryList::Kinematics)) {
    kinDeleteButton.SetEnabled(true);
    gridvet::SetStringGrid(StringGrid_kin, true, true, true, gridvet::TColor::clWindowText);
  }
}

// Tractions are slot 0 and any other list is slot 1; it returns a reference, so AddRow and
// DeleteRow can update the flag in place.
bool& TBoundaryEditorForm::HoldsEntries(session::TBoundaryList list) {
  return holdsEntries_[list == session::TBoundaryList::Tractions ? 0 : 1];
}

// The page is switched first, so the grid whose row is made current is the one in sight.
void TBoundaryEditorForm::ShowRow(session::TBoundaryList list, int row) {
  const bool tractions = list == session::TBoundaryList::Tractions;
  BVPageControl.SetActivePage(tractions ? TrcPage : KinPage);
  (tractions ? StringGrid_trc : StringGrid_kin).SetRow(row);
}

// After Add the grid has at least one entry, so Delete turns on.
void TBoundaryEditorForm::trcAddButtonClick() {
  AddRow(StringGrid_trc, HoldsEntries(session::TBoundaryList::Tractions), kNewTraction);
  trcDeleteButton.SetEnabled(true);
}

void TBoundaryEditorForm::kinAddButtonClick() {
  AddRow(StringGrid_kin, HoldsEntries(session::TBoundaryList::Kinematics), kNewKinematic);
  kinDeleteButton.SetEnabled(true);
}

// Delete stays on while entries remain and turns off once the last one is gone.
void TBoundaryEditorForm::trcDeleteButtonClick() {
  bool& holds = HoldsEntries(session::TBoundaryList::Tractions);
  DeleteRow(StringGrid_trc, holds);
  trcDeleteButton.SetEnabled(holds);
}

void TBoundaryEditorForm::kinDeleteButtonClick() {
  bool& holds = HoldsEntries(session::TBoundaryList::Kinematics);
  DeleteRow(StringGrid_kin, holds);
  kinDeleteButton.SetEnabled(holds);
}

// Both grids are read in full before any failure is reported. The flags are taken before reading,
// so an empty list's blank row is skipped.
void TBoundaryEditorForm::OKButtonClick() {
  const bool hasTractions = HoldsEntries(session::TBoundaryList::Tractions);
  const bool hasKinematics = HoldsEntries(session::TBoundaryList::Kinematics);
  TGridReader readTractions(StringGrid_trc);
  TGridReader readKinematics(StringGrid_kin);
  const std::vector<session::TTractionEntry> tractions =
      TractionsOf(StringGrid_trc, hasTractions, readTractions);
  const std::vector<session::TKinematicEntry> kinematics =
      KinematicsOf(StringGrid_kin, hasKinematics, readKinematics);
  // Tractions are checked first, so when both grids fail, the traction page and its refusal are
  // shown.
  for (const auto& [read, list] :
       {std::pair{&readTractions, session::TBoundaryList::Tractions},
        std::pair{&readKinematics, session::TBoundaryList::Kinematics}}) {
    // The failing grid's page comes into sight, and the reader's refusal builds on the common
    // invalid-input text.
    if (read->Failed()) {
      BVPageControl.SetActivePage(list == session::TBoundaryList::Tractions ? TrcPage : KinPage);
      Dialogs().ShowMessage(read->Refusal(session::kInvalidBoundaryInput));
      return;
    }
  }
  // Reached only when both grids read cleanly; on a refusal nothing else here changes and the edit
  // stays open.
  const session::TBoundaryVerdict verdict = context_.ApplyBoundaries(tractions, kinematics);
  if (!verdict.Applied()) {
    // A refusal may name no row. Index counts entries from 0 and row 0 is the header, so entry 2
    // is grid row 3.
    if (verdict.Row)
      ShowRow(verdict.Row->List, static_cast<int>(verdict.Row->Index) + 1);
    Dialogs().ShowMessage(verdict.Refusal);
    return;
  }

  // Back to read-only gray, with the fourth argument keeping whether each grid holds entries.
  gridvet::SetStringGrid(StringGrid_trc, false, true, hasTractions, gridvet::TColor::clGrayText);
  gridvet::SetStringGrid(StringGrid_kin, false, true, hasKinematics, gridvet::TColor::clGrayText);
  // The editing buttons go off, then the edit is left.
  SetEditingControlsEnabled(false);
  LeaveEditing();
  // Ends a forced boundary edit, so Cancel is no longer refused, then has the other windows
  // refreshed and resets the message line.
  context_.EndForcedBoundaryEdit();
  context_.RefreshOthers(*this);
  context_.SetMessage(kIdleMessage);
}

// OK runs only while its button is on, that is during an edit; Close follows even when OK refused.
void TBoundaryEditorForm::OKandDismissButtonClick() {
  if (OKButton.Enabled())
    OKButtonClick();
  Close();
}

// A forced boundary edit can end only in an OK that applies; any other Cancel goes to the base
// class.
void TBoundaryEditorForm::CancelButtonClick() {
  if (context_.BoundaryEditForced()) {
    Dialogs().ShowMessage("This Modification of Boundary cannot be cancelled\r"
                          "because you just modified the existing blocks");
    return;
  }
  TEditorForm::CancelButtonClick();
}

void TBoundaryEditorForm::Dismissed() {
  // Closed while another editor edits, it must not wipe out that editor's
  // message: the line would say nothing is edited while File stays locked.
  if (!context_.EditingLocked())
    context_.SetMessage(kIdleMessage);
}

} // namespace orvane::editors
