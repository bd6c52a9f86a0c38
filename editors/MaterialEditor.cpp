/*
 * Shows each material of the model as one grid row, holding its three elastic values and then its
 * four strength values. While editing, the user can add, delete and type rows, and OK hands the
 * whole table back at once. ShowModel fills a grey read-only grid from the context's model, and
 * OpenForEditing makes the grid editable and enables the editing controls. Add and Delete change
 * only grid rows, so the model is untouched until OKButtonClick reads every row and asks the
 * context to apply materials and strengths together.
 */
#include "editors/MaterialEditor.h"

#include "editors/GridReader.h"
#include "model/Model.h"
#include "model/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "session/MaterialEdit.h"

#include <string>
#include <utility>
#include <vector>

namespace orvane::editors {

namespace {

// Index, the three elastic values, then the four of the strength.
constexpr int kColumns = 8;
// The strength model number is the one strength cell written with std::to_string and read back as
// an integer; columns 5 to 7 are reals.
constexpr int kModelColumn = 4;

} // namespace

// Modify gets no click handler of its own here; it goes to BindControls together with the four
// buttons that editing uses.
TMaterialEditorForm::TMaterialEditorForm(TEditContext& context)
    : TEditorForm(context,
                  {.Name = "MaterialEditorForm",
                   .Caption = "MaterialViewer",
                   .Window = coordination::TToolWindow::MaterialViewer,
                   .Texts = {.LockRefused = "Please finish current editing",
                             .AnalysisRefused = "Structure cannot be modified in Analyzing Mode",
                             .Editing = "Message: Editing Materials",
                             .CloseRefused = "Please finish editing first"},
                   .ReloadDisablesWindows = false,
                   .CancelIdlesMessage = true,
                   .Left = 560,
                   .Top = 150,
                   .Width = 430,
                   .Height = 300}),
      StringGrid_mtl(*this, "StringGrid_mtl", kColumns, 2), AddButton(*this, "AddButton", "Add"),
      DeleteButton(*this, "DeleteButton", "Delete"), ModifyButton(*this, "ModifyButton", "Modify"),
      OKButton(*this, "OKButton", "OK"), CancelButton(*this, "CancelButton", "Cancel"),
      CancelDismissButton(*this, "CancelDismissButton", "Cancel and Dismiss") {
  StringGrid_mtl.SetBounds(4, 4, 412, 200);
  AddButton.SetBounds(4, 212, 64, 25);
  DeleteButton.SetBounds(72, 212, 64, 25);
  ModifyButton.SetBounds(140, 212, 64, 25);
  OKButton.SetBounds(208, 212, 64, 25);
  CancelButton.SetBounds(276, 212, 64, 25);
  CancelDismissButton.SetBounds(4, 242, 130, 25);
  BindControls(ModifyButton, {&AddButton, &DeleteButton, &OKButton, &CancelButton});
  AddButton.OnClick = [this] { AddButtonClick(); };
  DeleteButton.OnClick = [this] { DeleteButtonClick(); };
  OKButton.OnClick = [this] { OKButtonClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
  CancelDismissButton.OnClick = [this] { CancelDismissButtonClick(); };
}

void TMaterialEditorForm::ShowModel() {
  const TModel& m = context_.Model();
  gridvet::SetStringGrid(StringGrid_mtl, false, true, true, gridvet::TColor::clGrayText);
  StringGrid_mtl.SetRowCommaText(
      0, "Index,Elastic,PossionRate,UnitWeight,Model,Cohesion,FrictionAngle,DilatancyAngle");
  // The header takes row 0, so the material at position k sits at row k + 1; three materials give
  // four rows.
  StringGrid_mtl.SetRowCount(static_cast<int>(m.Materials.size()) + 1);
  for (std::size_t k = 0; k < m.Materials.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    // The index column is the row number, that is the material's position plus one, not a stored
    // field.
    StringGrid_mtl.SetCell(0, row, std::to_string(row));
    StringGrid_mtl.SetCell(1, row, FormatGeneral(m.Materials[k].Elastic));
    StringGrid_mtl.SetCell(2, row, FormatGeneral(m.Materials[k].PossionRate));
    StringGrid_mtl.SetCell(3, row, FormatGeneral(m.Materials[k].UnitWeight));
    // Strength is looked up by the material's position k, which keeps the strength columns in step
    // with the elastic ones on each row.
    const TStrength s = StrengthOf(m, k);
    StringGrid_mtl.SetCell(kModelColumn, row, std::to_string(s.Model));
    StringGrid_mtl.SetCell(5, row, FormatGeneral(s.Cohesion));
    StringGrid_mtl.SetCell(6, row, FormatGeneral(s.FrictionAngle));
    StringGrid_mtl.SetCell(7, row, FormatGeneral(s.DilatancyAngle));
  }
}

void TMaterialEditorForm::ShowNoProject() {
  gridvet::SetStringGrid(StringGrid_mtl, false, true, false, gridvet::TColor::clGrayText);
}

void TMaterialEditorForm::OpenForEditing() {
  gridvet::SetStringGrid(StringGrid_mtl, true, true, true, gridvet::TColor::clWindowText);
  SetEditingControlsEnabled(true);
}

void TMaterialEditorForm::AddButtonClick() {
  // The new material goes after the last one: inserting it anywhere else
  // would renumber the materials after it, and every block that names one of
  // them would silently take another material.
  platform::TStringGrid& grid = StringGrid_mtl;
  // RowCount before growing is the number of the new last row: header plus three materials gives
  // 4, so the new row is 4 and is labelled "4".
  const int added = grid.RowCount();
  grid.SetRowCount(added + 1);
  // A new material is elastic until its strength is typed in.
  grid.SetRowCommaText(added, std::to_string(added) + ",,,,0,0,0,0");
  // Selecting the new row makes it the one that a following Delete removes.
  grid.SetRow(added);
}

void TMaterialEditorForm::DeleteButtonClick() {
  platform::TStringGrid& grid = StringGrid_mtl;
  // Two rows are the header plus one material, so a delete here would leave no material at all.
  if (grid.RowCount() <= 2) {
    platform::Application().Dialogs().ShowInformation("There must be at least one material");
    return;
  }
  // Each row from the selected one down takes the cells of the row below and is renumbered. With
  // RowCount 5 and row 2 selected, row 2 takes row 3, row 3 takes row 4, and the duplicated last
  // row is then dropped.
  for (int row = grid.Row(); row < grid.RowCount() - 1; ++row) {
    grid.SetCell(0, row, std::to_string(row));
    for (int col = 1; col < kColumns; ++col)
      grid.SetCell(col, row, grid.Cell(col, row + 1));
  }
  // The last row now repeats the one above it, so cutting it off completes the removal.
  grid.SetRowCount(grid.RowCount() - 1);
}

void TMaterialEditorForm::OKButtonClick() {
  platform::TStringGrid& grid = StringGrid_mtl;
  // Two readers, so that a strength cell that holds no number is refused
  // with the strength's text, not with the one that wants values above zero.
  TGridReader read(grid);
  TGridReader readStrength(grid);
  // Kept as parallel vectors: entry k of each belongs to grid row k + 1.
  std::vector<TMaterial> materials;
  std::vector<TStrength> strengths;
  // Both readers see every row, and failures are checked only after the loop.
  for (int row = 1; row < grid.RowCount(); ++row) {
    materials.push_back({.Elastic = read.Real(1, row),
                         .PossionRate = read.Real(2, row),
                         .UnitWeight = read.Real(3, row)});
    strengths.push_back({.Model = readStrength.Integer(kModelColumn, row),
                         .Cohesion = readStrength.Real(5, row),
                         .FrictionAngle = readStrength.Real(6, row),
                         .DilatancyAngle = readStrength.Real(7, row)});
  }
  // The material reader is checked first, so a bad elastic value is reported even when a strength
  // cell is bad too.
  if (read.Failed()) {
    platform::Application().Dialogs().ShowInformation(read.Refusal(session::kMaterialsNotPositive));
    return;
  }
  if (readStrength.Failed()) {
    platform::Application().Dialogs().ShowInformation(
        readStrength.Refusal(session::kStrengthsOutOfRange));
    return;
  }
  // Both vectors are moved, so they are not touched again below.
  const session::TEditVerdict verdict =
      context_.ApplyMaterials(std::move(materials), std::move(strengths));
  // A refusal leaves the grid editable and the editing controls enabled, so the user can correct
  // the table and press OK again.
  if (!verdict.Applied()) {
    platform::Application().Dialogs().ShowInformation(verdict.Refusal);
    return;
  }
  // The grid is greyed and made read-only but not refilled from the model here, so it keeps the
  // texts as typed.
  SetEditingControlsEnabled(false);
  gridvet::SetStringGrid(grid, false, true, true, gridvet::TColor::clGrayText);
  context_.SetWindowsEnabled(true);
  LeaveEditing();
  // The other windows reload once the boundaries are confirmed again.
  if (verdict.ForcesBoundaryEdit)
    context_.ForceBoundaryEdit();
}

} // namespace orvane::editors
