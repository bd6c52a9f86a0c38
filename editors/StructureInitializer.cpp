#include "editors/StructureInitializer.h"

#include "coordination/Coordinator.h"
#include "editors/BadCell.h"
#include "editors/GridText.h"
#include "model/GridLines.h"
#include "model/InOutError.h"
#include "model/Model.h"
#include "model/ProjectChecks.h"
#include "model/ProjectOpen.h"
#include "model/TextWriter.h"
#include "platform/Application.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace orvane::editors {

namespace {

constexpr const char* kHeader = "Index,SubDivision,Length";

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
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (!gridvet::StrCanToPosI(grid.Cell(1, row)))
      return {1, row};
    if (!gridvet::StrCanToPosF(grid.Cell(2, row)))
      return {2, row};
  }
  return {0, 0};
}

std::vector<TDivision> DivisionsOf(const platform::TStringGrid& grid) {
  std::vector<TDivision> divisions;
  for (int row = 1; row < grid.RowCount(); ++row)
    divisions.push_back({IntegerOfText(grid.Cell(1, row)), RealOfText(grid.Cell(2, row))});
  return divisions;
}

void AppendDivisionTexts(std::string& out, const platform::TStringGrid& grid) {
  for (int row = 1; row < grid.RowCount(); ++row)
    out += grid.Cell(1, row) + " " + grid.Cell(2, row) + " ";
}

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
  TWindowsBack() = default;
  ~TWindowsBack() { coordination::Coordinator().SetWindowsEnabled(true); }
  TWindowsBack(const TWindowsBack&) = delete;
  TWindowsBack& operator=(const TWindowsBack&) = delete;
};

} // namespace

TStructureInitializerForm::TStructureInitializerForm()
    : platform::TForm("StructureInitializerForm"), EditMenu(BuildEditMenu(*this)),
      ResetMenuItem(*EditMenu.Find("ResetMenuItem")), ncolLabel(*this, "ncolLabel", "ncol"),
      nrowLabel(*this, "nrowLabel", "nrow"), Edit_ncol(*this, "Edit_ncol"),
      Edit_nrow(*this, "Edit_nrow"), StringGrid_ncol(*this, "StringGrid_ncol", 3, 2),
      StringGrid_nrow(*this, "StringGrid_nrow", 3, 2),
      CancelButton(*this, "CancelButton", "Cancel"), NextButton(*this, "NextButton", "Next"),
      FinishButton(*this, "FinishButton", "Finish") {
  SetCaption("StructureInitializer");
  SetBounds(120, 120, 420, 340);
  SetBorderStyle(platform::TBorderStyle::bsSingle);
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
  FinishButton.SetEnabled(false);
  ResetMenuItem.OnClick = [this] { ResetMenuItemClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
  NextButton.OnClick = [this] { NextButtonClick(); };
  FinishButton.OnClick = [this] { FinishButtonClick(); };
}

platform::TFileDialogSpec TStructureInitializerForm::SaveDialog() {
  return {"poj", "Structure Project File(*.poj)|*.poj|All Files(*.*)|*.*"};
}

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
  if (!gridvet::StrCanToPosI(ncolText) || !gridvet::StrCanToPosI(nrowText)) {
    Dialogs().ShowInformation("ncol and nrow require positive integers");
    return;
  }
  // Sizes whose smallest mesh no project could hold are refused here, before
  // a grid of that many rows is built.
  TModel trial;
  trial.ncol = IntegerOfText(ncolText);
  trial.nrow = IntegerOfText(nrowText);
  try {
    CheckMeshCountable(trial, "New structure");
    CheckGridSize(trial, "New structure");
  } catch (const EProjectError& e) {
    Dialogs().ShowInformation(e.what());
    return;
  }
  Edit_ncol.SetEnabled(false);
  Edit_nrow.SetEnabled(false);
  NextButton.SetEnabled(false);
  FinishButton.SetEnabled(true);
  ncol_ = trial.ncol;
  ShowDefaultDivisions(StringGrid_ncol, ncol_);
  nrow_ = trial.nrow;
  ShowDefaultDivisions(StringGrid_nrow, nrow_);
}

void TStructureInitializerForm::FinishButtonClick() {
  for (const platform::TStringGrid* grid : {&StringGrid_ncol, &StringGrid_nrow}) {
    const auto [col, row] = FirstBadCell(*grid);
    if (col != 0) {
      Dialogs().ShowInformation(WithBadCell("Invalid Input to Grids", *grid, col, row));
      return;
    }
  }
  // Divisions that each pass can still add up to a mesh that no project
  // could hold; such a project is not written, since it could not be opened.
  TModel trial;
  trial.ncol = ncol_;
  trial.nrow = nrow_;
  trial.XDivisions = DivisionsOf(StringGrid_ncol);
  trial.YDivisions = DivisionsOf(StringGrid_nrow);
  RebuildGridLines(trial);
  try {
    CheckMeshCountable(trial, "New structure");
    CheckDivisions(trial, "New structure");
  } catch (const EProjectError& e) {
    Dialogs().ShowInformation(e.what());
    return;
  }

  const auto fileName = Dialogs().ExecuteSaveDialog(SaveDialog());
  if (!fileName)
    return;
  Hide();
  {
    const TWindowsBack windowsBack;
    WriteFileReplacing(*fileName, Edit_ncol.Text() + " " + Edit_nrow.Text() + kLineEnd);
    basePath_ = ProjectBasePathOf(*fileName);
    std::string divisions;
    AppendDivisionTexts(divisions, StringGrid_ncol);
    divisions += kLineEnd;
    AppendDivisionTexts(divisions, StringGrid_nrow);
    WriteFileReplacing(basePath_ + ".div", divisions);
    // A new structure saved over an existing project replaces that project:
    // the files of the old set that Finish does not write would describe
    // another grid, and the new set could never be opened.
    for (const char* extension : {".unm", ".ubm", ".mtl", ".trc", ".kin"}) {
      std::error_code ignored;
      std::filesystem::remove(basePath_ + extension, ignored);
    }
  }
  // Asked once the windows are back, since opening refreshes them all.
  if (Dialogs().ConfirmYesNo(kOpenNewProjectQuestion) == platform::TConfirmAnswer::Yes)
    coordination::Coordinator().OpenProjectFile(*fileName);
}

void TStructureInitializerForm::FormClose(platform::TCloseAction& action) {
  // The wizard asks for no close box, but a window manager may give it one
  // all the same: closing it is Cancel, or the other windows would stay
  // disabled for good.
  action = platform::TCloseAction::caNone;
  CancelButtonClick();
}

void TStructureInitializerForm::CancelButtonClick() {
  Hide();
  ResetMenuItemClick();
  coordination::Coordinator().SetWindowsEnabled(true);
}

} // namespace orvane::editors
