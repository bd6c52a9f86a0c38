/*
 * Shows and edits the X and Y master grid divisions, one row per division under a header row. OK
 * reads both grids completely, then refuses on the first cell that is not a number. Otherwise it
 * passes the lists to ApplyDivisions and leaves editing only when the verdict is applied. Any
 * refusal keeps the grids open and the lock held.
 */
#include "editors/LinearDivisionEditor.h"

#include "editors/GridReader.h"
#include "model/Model.h"
#include "model/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "session/DivisionEdit.h"

#include <utility>
#include <vector>

namespace orvane::editors {

namespace {

constexpr const char* kHeader = "Index,SubDivision,Length";

// The row count is the division count plus the header. For example, 3 divisions give 4 rows,
// indexed 1 to 3.
void ShowDivisions(platform::TStringGrid& grid, const std::vector<TDivision>& divisions) {
  grid.SetRowCount(static_cast<int>(divisions.size()) + 1);
  gridvet::SetStringGrid(grid, false, true, true, gridvet::TColor::clGrayText);
  grid.SetRowCommaText(0, kHeader);
  for (std::size_t k = 0; k < divisions.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    grid.SetCell(0, row, std::to_string(row));
    grid.SetCell(1, row, std::to_string(divisions[k].SubDivision));
    // FormatGeneral writes the length in the form that ParseReal reads back on OK.
    grid.SetCell(2, row, FormatGeneral(divisions[k].Length));
  }
}

// Every row below the header becomes a division, even after a failure, when it holds zeros. Such a
// list is never applied, because OK checks Failed() first.
std::vector<TDivision> DivisionsOf(const platform::TStringGrid& grid, TGridReader& read) {
  std::vector<TDivision> divisions;
  for (int row = 1; row < grid.RowCount(); ++row)
    divisions.push_back({read.Integer(1, row), read.Real(2, row)});
  return divisions;
}

} // namespace

// Reload disables the other windows, and Cancel puts the message line back to idle.
TLinearDivisionEditorForm::TLinearDivisionEditorForm(TEditContext& context)
    : TEditorForm(context,
                  {.Name = "LinearDivisionEditorForm",
                   .Caption = "LinearDivisionViewer",
                   .Window = coordination::TToolWindow::LinearDivisionViewer,
                   .Texts = {.LockRefused = "Please finish the current editing",
                             .AnalysisRefused = "Structure cannot be modified in Analyzing mode",
                             .Editing = "Message: Editing linear divisions",
                             .CloseRefused = "Please finish editing before closing the viewer"},
                   .ReloadDisablesWindows = true,
                   .CancelIdlesMessage = true,
                   .Left = 520,
                   .Top = 74,
                   .Width = 420,
                   .Height = 330}),
      XLabel(*this, "XLabel", "X direction division"),
      YLabel(*this, "YLabel", "Y direction division"), StringGrid_X(*this, "StringGrid_X", 3, 2),
      StringGrid_Y(*this, "StringGrid_Y", 3, 2), ModifyButton(*this, "ModifyButton", "Modify"),
      OKButton(*this, "OKButton", "OK"), CancelButton(*this, "CancelButton", "Cancel"),
      CancelDismissButton(*this, "CancelDismissButton", "Cancel and Dismiss") {
  SetBorderStyle(platform::TBorderStyle::bsSingle);
  SetBorderIcons(platform::biSystemMenu | platform::biMinimize);
  XLabel.SetBounds(8, 4, 200, 16);
  YLabel.SetBounds(212, 4, 200, 16);
  StringGrid_X.SetBounds(8, 22, 196, 220);
  StringGrid_Y.SetBounds(212, 22, 196, 220);
  ModifyButton.SetBounds(8, 250, 90, 25);
  OKButton.SetBounds(104, 250, 90, 25);
  CancelButton.SetBounds(200, 250, 90, 25);
  CancelDismissButton.SetBounds(296, 250, 112, 25);
  // Only OK and Cancel are editing controls. Cancel and Dismiss stays usable while the editor only
  // shows the model.
  BindControls(ModifyButton, {&OKButton, &CancelButton});
  OKButton.OnClick = [this] { OKButtonClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
  CancelDismissButton.OnClick = [this] { CancelDismissButtonClick(); };
}

void TLinearDivisionEditorForm::ShowModel() {
  const TModel& m = context_.Model();
  ShowDivisions(StringGrid_X, m.XDivisions);
  ShowDivisions(StringGrid_Y, m.YDivisions);
}

void TLinearDivisionEditorForm::ShowNoProject() {
  for (platform::TStringGrid* grid : {&StringGrid_X, &StringGrid_Y})
    gridvet::SetStringGrid(*grid, false, true, false, gridvet::TColor::clGrayText);
}

// Both grids open together, so the X and Y lists are always edited as one change.
void TLinearDivisionEditorForm::OpenForEditing() {
  for (platform::TStringGrid* grid : {&StringGrid_X, &StringGrid_Y})
    gridvet::SetStringGrid(*grid, true, true, true, gridvet::TColor::clWindowText);
  OKButton.SetEnabled(true);
  CancelButton.SetEnabled(true);
}

void TLinearDivisionEditorForm::OKButtonClick() {
  // A refusal leaves the editor in Editing with the lock still held, as
  // every other editor does.
  TGridReader readX(StringGrid_X);
  TGridReader readY(StringGrid_Y);
  // Both grids are read before either is checked, so each reader holds its own first bad cell.
  std::vector<TDivision> x = DivisionsOf(StringGrid_X, readX);
  std::vector<TDivision> y = DivisionsOf(StringGrid_Y, readY);
  // The X grid is checked first, so when both grids fail, the refusal names the X cell.
  for (const TGridReader* read : {&readX, &readY}) {
    if (read->Failed()) {
      platform::Application().Dialogs().ShowInformation(read->Refusal(session::kInvalidDivisions));
      return;
    }
  }
  // The apply step judges whether the numbers are allowed. A refusal here leaves the typed text in
  // place.
  const session::TEditVerdict verdict = context_.ApplyDivisions(std::move(x), std::move(y));
  if (!verdict.Applied()) {
    platform::Application().Dialogs().ShowInformation(verdict.Refusal);
    return;
  }
  OKButton.SetEnabled(false);
  CancelButton.SetEnabled(false);
  for (platform::TStringGrid* grid : {&StringGrid_X, &StringGrid_Y})
    gridvet::SetStringGrid(*grid, false, true, true, gridvet::TColor::clGrayText);
  // The other viewers are refreshed before the lock is released and the message goes back to idle.
  context_.RefreshOthers(*this);
  LeaveEditing();
  context_.SetMessage(kIdleMessage);
}

} // namespace orvane::editors
