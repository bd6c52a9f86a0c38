/*
 * Shows two tabs. Grid Blocks lists the material number of every grid block and is the only grid
 * that can be edited. Existing Blocks lists the number of each block that exists. ShowModel fills
 * both; OpenForEditing makes the first editable and enables OK and Cancel. OKButtonClick reads the
 * material column, asks the context to apply it, then refreshes the other windows and rebuilds
 * only the Existing Blocks list before leaving editing.
 */
#include "editors/PieceEditor.h"

#include "editors/GridReader.h"
#include "model/Model.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "session/PieceEdit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::editors {

TPieceEditorForm::TPieceEditorForm(TEditContext& context)
    : TEditorForm(context,
                  {.Name = "PieceEditorForm",
                   .Caption = "Piece Viewer",
                   .Window = coordination::TToolWindow::PieceViewer,
                   .Texts = {.LockRefused = "Please finish the current editing",
                             .AnalysisRefused = "Structure cannot be modified in Analyze Mode",
                             .Editing = "Message: Editing pieces",
                             .CloseRefused = "please finish editing"},
                   .ReloadDisablesWindows = true,
                   .CancelIdlesMessage = true,
                   .Left = 540,
                   .Top = 130,
                   .Width = 260,
                   .Height = 380}),
      PieceViewerPageControl(*this, "PieceViewerPageControl"),
      PieceUM(PieceViewerPageControl.AddPage("PieceUM", "Grid Blocks")),
      PieceDM(PieceViewerPageControl.AddPage("PieceDM", "Existing Blocks")),
      GridUM(PieceUM, "GridUM", 2, 2), ModifyButton(PieceUM, "ModifyButton", "Modify"),
      OKButton(PieceUM, "OKButton", "OK"), CancelButton(PieceUM, "CancelButton", "Cancel"),
      GridDM(PieceDM, "GridDM", 2, 2),
      CancelDismissButton(*this, "CancelDismissButton", "Cancel and Dismiss") {
  PieceViewerPageControl.SetBounds(4, 4, 246, 310);
  GridUM.SetBounds(4, 4, 230, 230);
  ModifyButton.SetBounds(4, 240, 72, 25);
  OKButton.SetBounds(82, 240, 72, 25);
  CancelButton.SetBounds(160, 240, 72, 25);
  GridDM.SetBounds(4, 4, 230, 270);
  CancelDismissButton.SetBounds(4, 320, 130, 25);
  // The form opens on the read-only Existing Blocks tab, not on the editable one.
  PieceViewerPageControl.SetActivePage(PieceDM);
  BindControls(ModifyButton, {&OKButton, &CancelButton});
  OKButton.OnClick = [this] { OKButtonClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
  CancelDismissButton.OnClick = [this] { CancelDismissButtonClick(); };
}

void TPieceEditorForm::ShowModel() {
  const TModel& m = context_.Model();
  gridvet::SetStringGrid(GridUM, false, true, true, gridvet::TColor::clGrayText);
  // The header takes row 0, so block k + 1 sits at row k + 1; four blocks give five rows.
  GridUM.SetRowCount(static_cast<int>(m.GridBlocks.size()) + 1);
  GridUM.SetRowCommaText(0, "Index,Material");
  for (std::size_t k = 0; k < m.GridBlocks.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    GridUM.SetCell(0, row, std::to_string(row));
    // The material number is shown exactly as stored for the block.
    GridUM.SetCell(1, row, std::to_string(m.GridBlocks[k].Material));
  }
  ShowExistingBlocks();
}

void TPieceEditorForm::ShowExistingBlocks() {
  const TModel& m = context_.Model();
  gridvet::SetStringGrid(GridDM, false, true, true, gridvet::TColor::clGrayText);
  // With no existing blocks, the grid keeps two rows, with one blank data row, instead of
  // shrinking to the header alone.
  if (m.ExistingBlocks.empty()) {
    // The header stays as it was: before the first fill it is blank.
    GridDM.SetRowCount(2);
    // The comma text blanks both cells of the data row, clearing any block left from an earlier
    // fill.
    GridDM.SetRowCommaText(1, ",");
    return;
  }
  GridDM.SetRowCount(static_cast<int>(m.ExistingBlocks.size()) + 1);
  GridDM.SetRowCommaText(0, "Index,Grid_Block");
  for (std::size_t k = 0; k < m.ExistingBlocks.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    GridDM.SetCell(0, row, std::to_string(row));
    // Each entry is written as its stored grid block number, next to its position in the list.
    GridDM.SetCell(1, row, std::to_string(m.ExistingBlocks[k]));
  }
}

void TPieceEditorForm::ShowNoProject() {
  // Both grids take the no-project state, not only the editable one.
  for (platform::TStringGrid* grid : {&GridUM, &GridDM})
    gridvet::SetStringGrid(*grid, false, true, false, gridvet::TColor::clGrayText);
}

void TPieceEditorForm::OpenForEditing() {
  // Only GridUM becomes editable; GridDM stays as ShowExistingBlocks left it.
  gridvet::SetStringGrid(GridUM, true, true, true, gridvet::TColor::clWindowText);
  OKButton.SetEnabled(true);
  CancelButton.SetEnabled(true);
}

void TPieceEditorForm::OKButtonClick() {
  TGridReader read(GridUM);
  std::vector<std::int32_t> materials;
  // One integer per grid row, in row order, so materials[k] belongs to block k + 1. Every row is
  // read before the failure check.
  for (int row = 1; row < GridUM.RowCount(); ++row)
    materials.push_back(read.Integer(1, row));
  if (read.Failed()) {
    platform::Application().Dialogs().ShowMessage(read.Refusal(session::kInvalidPieceInput));
    return;
  }
  const session::TEditVerdict verdict = context_.ApplyBlockMaterials(materials);
  // A refusal keeps the grid editable and OK and Cancel enabled, so the numbers can be corrected
  // and sent again.
  if (!verdict.Applied()) {
    platform::Application().Dialogs().ShowMessage(verdict.Refusal);
    return;
  }
  OKButton.SetEnabled(false);
  CancelButton.SetEnabled(false);
  // Read-only again, but the typed numbers keep their window-text colour
  // until the next reload.
  GridUM.SetCellEditing(false);
  GridUM.SetAlwaysShowEditor(false);
  // Only the Existing Blocks list is rebuilt here; GridUM is not refilled from the model.
  context_.RefreshOthers(*this);
  ShowExistingBlocks();
  LeaveEditing();
  // The boundary edit is forced last, once this form has left editing.
  if (verdict.ForcesBoundaryEdit)
    context_.ForceBoundaryEdit();
}

} // namespace orvane::editors
