/*
 * Runs a two-step wizard for a new structure. Next checks the two typed sizes, locks them, and
 * fills each grid with one default row per column or row. Finish checks every grid cell and then
 * the whole structure, asks for a file name, hides the form, writes the files and gives the other
 * windows back. Only then does it offer to open the new project. Finish is enabled only after Next
 * succeeds, and Cancel and the close box both hide the form, reset it and give the windows back.
 */
#include "editors/StructureInitializer.h"

#include "coordination/Coordinator.h"
#include "editors/BadCell.h"
#include "editors/GridText.h"
#include "platform/Application.h"
#include "session/NewStructure.h"

#include <string>
#include <vector>

namespace orvane::editors {

namespace {

// Header for both grids, written again on every reset.
constexpr const char* kHeader = "Index,SubDivision,Length";

// The constructor finds the Reset item again by name, so this name must match the one passed to
// Find there.
platform::TMenuItem& BuildEditMenu(platform::TForm& form) {
  platform::TMenuItem& edit = form.Menu().AddMenu("EditMenu", "Edit");
  edit.AddItem("ResetMenuItem", "Reset");
  return edit;
}

platform::IDialogs& Dialogs() {
  return platform::Application().Dialogs();
}

// The first cell that fails its check, as {column, row}; {0, 0} when all pass.
std::pair<int, int> FirstBadCell(const platform::TStringGrid& grid) {
  // Rows are scanned top to bottom, with the subdivision checked before the length in each row.
  // Bad cells at {1, 2} and {2, 2} give {1, 2}. Column 0 is never checked, so {0, 0} cannot be a
  // real hit.
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (!gridvet::StrCanToPosI(grid.Cell(1, row)))
      return {1, row};
    if (!gridvet::StrCanToPosF(grid.Cell(2, row)))
      return {2, row};
  }
  return {0, 0};
}

std::vector<session::TTypedDivision> DivisionsOf(const platform::TStringGrid& grid) {
  std::vector<session::TTypedDivision> divisions;
  for (int row = 1; row < grid.RowCount(); ++row) {
    const std::string subDivision = grid.Cell(1, row);
    const std::string length = grid.Cell(2, row);
    // Each cell is kept both as its converted number and as the text that was typed.
    divisions.push_back({.SubDivision = {IntegerOfText(subDivision), subDivision},
                         .Length = {RealOfText(length), length}});
  }
  return divisions;
}

// The size keeps the text of the locked edit box alongside its converted value.
session::TTypedInteger TypedSize(const platform::TEdit& edit) {
  const std::string text = edit.Text();
  return {IntegerOfText(text), text};
}

// Each row defaults to one subdivision of length 1, and the index is written after the comma text,
// which blanks column 0. A count of 3 gives rows 1 to 3 as "1,1,1", "2,1,1" and "3,1,1".
void ShowDefaultDivisions(platform::TStringGrid& grid, std::int32_t count) {
  grid.SetRowCount(count + 1);
  for (std::int32_t i = 1; i <= count; ++i) {
    grid.SetRowCommaText(i, ",1,1");
    grid.SetCell(0, i, std::to_string(i));
  }
  gridvet::SetStringGrid(grid, true, true, true, gridvet::TColor::clWindowText);
}

// The windows come back however Finish ends once the wizard is hidden, so
// that a file that cannot be written leaves the program usable.
class TWindowsBack {
public:
  // The windows are re-enabled when the guard leaves its scope, whether the write returns or
  // throws.
  explicit TWindowsBack(coordination::TWindowCoordinator& coordinator)
      : coordinator_(coordinator) {}
  ~TWindowsBack() { coordinator_.SetWindowsEnabled(true); }
  TWindowsBack(const TWindowsBack&) = delete;
  TWindowsBack& operator=(const TWindowsBack&) = delete;

private:
  coordination::TWindowCoordinator& coordinator_;
};

} // namespace

// Members start in declaration order, so EditMenu is built before ResetMenuItem looks its item up.
TStructureInitializerForm::TStructureInitializerForm(coordination::TWindowCoordinator& coordinator)
    : platform::TForm("StructureInitializerForm"), coordinator_(coordinator),
      EditMenu(BuildEditMenu(*this)), ResetMenuItem(*EditMenu.Find("ResetMenuItem")),
      ncolLabel(*this, "ncolLabel", "ncol"), nrowLabel(*this, "nrowLabel", "nrow"),
      Edit_ncol(*this, "Edit_ncol"), Edit_nrow(*this, "Edit_nrow"),
      StringGrid_ncol(*this, "StringGrid_ncol", 3, 2),
      StringGrid_nrow(*this, "StringGrid_nrow", 3, 2),
      CancelButton(*this, "CancelButton", "Cancel"), NextButton(*this, "NextButton", "Next"),
      FinishButton(*this, "FinishButton", "Finish") {
  SetCaption("StructureInitializer");
  SetBounds(120, 120, 420, 340);
  SetBorderStyle(platform::TBorderStyle::bsSingle);
  // No border icons are requested, which is why FormClose still has to handle a close box if one
  // appears.
  SetBorderIcons(0);
  SetStayOnTop(true);
  SetVisibleAtStart(false);
  ncolLabel.SetBounds(8, 10, 32, 16);
  Edit_ncol.SetBounds(44, 6, 80, 22);
  nrowLabel.SetBounds(212, 10, 32, 16);
  Edit_nrow.SetBounds(248, 6, 80, 22);
  StringGrid_ncol.SetBounds(8, 36, 196, 220);
  StringGrid_nrow.SetBounds(212, 36, 196, 220);
  CancelButton.SetBounds(8, 264, 80, 25);
  NextButton.SetBounds(244, 264, 80, 25);
  FinishButton.SetBounds(328, 264, 80, 25);
  // Finish stays off until Next has accepted and locked the sizes.
  FinishButton.SetEnabled(false);
  ResetMenuItem.OnClick = [this] { ResetMenuItemClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
  NextButton.OnClick = [this] { NextButtonClick(); };
  FinishButton.OnClick = [this] { FinishButtonClick(); };
}

platform::TFileDialogSpec TStructureInitializerForm::SaveDialog() {
  return {"poj", "Structure Project File(*.poj)|*.poj|All Files(*.*)|*.*"};
}

// Puts the wizard back on the sizes step with empty boxes and grids of one blank row each. ncol_
// and nrow_ keep the values from the last accepted Next.
void TStructureInitializerForm::ResetMenuItemClick() {
  Edit_ncol.SetEnabled(true);
  Edit_nrow.SetEnabled(true);
  Edit_ncol.SetText("");
  Edit_nrow.SetText("");
  for (platform::TStringGrid* grid : {&StringGrid_ncol, &StringGrid_nrow}) {
    gridvet::SetStringGrid(*grid, false, false, false, gridvet::TColor::clGrayText);
    grid->SetRowCount(2);
    grid->SetRowCommaText(1, ",,");
    grid->SetRowCommaText(0, kHeader);
  }
  NextButton.SetEnabled(true);
  FinishButton.SetEnabled(false);
}

void TStructureInitializerForm::NextButtonClick() {
  const std::string ncolText = Edit_ncol.Text();
  const std::string nrowText = Edit_nrow.Text();
  // Both texts must pass as positive integers before either is converted.
  if (!gridvet::StrCanToPosI(ncolText) || !gridvet::StrCanToPosI(nrowText)) {
    Dialogs().ShowInformation("ncol and nrow require positive integers");
    return;
  }
  const std::int32_t ncol = IntegerOfText(ncolText);
  const std::int32_t nrow = IntegerOfText(nrowText);
  // Sizes that pass the text check can still be refused by the session; its reason is shown as
  // given.
  if (const auto refusal = session::RefuseNewStructureSizes(ncol, nrow)) {
    Dialogs().ShowInformation(*refusal);
    return;
  }
  Edit_ncol.SetEnabled(false);
  Edit_nrow.SetEnabled(false);
  NextButton.SetEnabled(false);
  FinishButton.SetEnabled(true);
  // The counts are stored just before each grid is sized from them.
  ncol_ = ncol;
  ShowDefaultDivisions(StringGrid_ncol, ncol_);
  nrow_ = nrow;
  ShowDefaultDivisions(StringGrid_nrow, nrow_);
}

void TStructureInitializerForm::FinishButtonClick() {
  // The column grid is checked before the row grid, and only the first bad cell found is reported.
  for (const platform::TStringGrid* grid : {&StringGrid_ncol, &StringGrid_nrow}) {
    const auto [col, row] = FirstBadCell(*grid);
    if (col != 0) {
      Dialogs().ShowInformation(WithBadCell("Invalid Input to Grids", *grid, col, row));
      return;
    }
  }
  // The sizes are the texts that Next accepted and then locked.
  const session::TNewStructure structure{.Columns = TypedSize(Edit_ncol),
                                         .Rows = TypedSize(Edit_nrow),
                                         .XDivisions = DivisionsOf(StringGrid_ncol),
                                         .YDivisions = DivisionsOf(StringGrid_nrow)};
  // The structure as a whole can still be refused after every cell has passed its own check.
  if (const auto refusal = session::RefuseNewStructureDivisions(structure)) {
    Dialogs().ShowInformation(*refusal);
    return;
  }

  // Cancelling the save dialog leaves the wizard open, with the sizes locked and the grids as
  // typed.
  const auto fileName = Dialogs().ExecuteSaveDialog(SaveDialog());
  if (!fileName)
    return;
  // The wizard is hidden before the write, so the windows the guard restores are not covered by
  // it.
  Hide();
  {
    const TWindowsBack windowsBack(coordinator_);
    // basePath_ is assigned only when the write returns.
    basePath_ = session::WriteNewStructure(structure, *fileName);
  }
  // Asked once the windows are back, since opening refreshes them all.
  if (Dialogs().ConfirmYesNo(kOpenNewProjectQuestion) == platform::TConfirmAnswer::Yes)
    coordinator_.OpenProjectFile(*fileName);
}

void TStructureInitializerForm::FormClose(platform::TCloseAction& action) {
  // The wizard asks for no close box, but a window manager may give it one
  // all the same: closing it is Cancel, or the other windows would stay
  // disabled for good.
  action = platform::TCloseAction::caNone;
  // Closing runs the same steps as Cancel: hide, reset and give the windows back.
  CancelButtonClick();
}

// Hiding and resetting means the next showing starts again at the sizes step.
void TStructureInitializerForm::CancelButtonClick() {
  Hide();
  ResetMenuItemClick();
  coordinator_.SetWindowsEnabled(true);
}

} // namespace orvane::editors
