/*
 * Lists the shaped coordinates of the master grid nodes in a read-only grid with whole-row
 * selection, and moves one node at a time. OpenForEditing copies the selected row's coordinates
 * into the two edit boxes and enables them with OK and Cancel. OKButtonClick parses both boxes and
 * moves the node through the context. It then disables the edit controls, refreshes the other
 * windows, reloads this form and leaves editing.
 */
#include "editors/NodeEditor.h"

#include "model/Model.h"
#include "model/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <initializer_list>
#include <string>

namespace orvane::editors {

// Everything but Cancel and Dismiss sits on the one UMPage tab; Modify has no handler of its own
// here.
TNodeEditorForm::TNodeEditorForm(TEditContext& context)
    : TEditorForm(context,
                  {.Name = "NodeEditorForm",
                   .Caption = "NodeViewer",
                   .Window = coordination::TToolWindow::NodeViewer,
                   .Texts = {.LockRefused = "Please finish the current editing",
                             .AnalysisRefused = "Structure cannot be modified in Analyzing mode",
                             .Editing = "Message: Editing nodes",
                             .CloseRefused = "Please finish editing before closeing"},
                   .ReloadDisablesWindows = true,
                   .CancelIdlesMessage = true,
                   .Left = 520,
                   .Top = 110,
                   .Width = 330,
                   .Height = 380}),
      PageControl(*this, "PageControl"), UMPage(PageControl.AddPage("UMPage", "Master Grid Nodes")),
      StringGrid_UM(UMPage, "StringGrid_UM", 3, 2), XLabel(UMPage, "XLabel", "X"),
      YLabel(UMPage, "YLabel", "Y"), ShapedXEdit(UMPage, "ShapedXEdit"),
      ShapedYEdit(UMPage, "ShapedYEdit"), ModifyButton(UMPage, "ModifyButton", "Modify Coordinate"),
      OKButton(UMPage, "OKButton", "OK"), CancelButton(UMPage, "CancelButton", "Cancel"),
      CancelDismissButton(*this, "CancelDismissButton", "Cancel and Dismiss") {
  PageControl.SetBounds(4, 4, 316, 310);
  StringGrid_UM.SetBounds(4, 4, 300, 190);
  // With whole-row selection, Row() names the chosen node in OpenForEditing and OKButtonClick.
  StringGrid_UM.SetRowSelect(true);
  XLabel.SetBounds(8, 204, 16, 16);
  ShapedXEdit.SetBounds(28, 200, 120, 22);
  YLabel.SetBounds(156, 204, 16, 16);
  ShapedYEdit.SetBounds(176, 200, 120, 22);
  ModifyButton.SetBounds(4, 232, 120, 25);
  OKButton.SetBounds(130, 232, 80, 25);
  CancelButton.SetBounds(216, 232, 80, 25);
  CancelDismissButton.SetBounds(4, 320, 130, 25);
  BindControls(ModifyButton,
               {&OKButton, &CancelButton, &ShapedXEdit, &ShapedYEdit, &XLabel, &YLabel});
  OKButton.OnClick = [this] { OKButtonClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
  CancelDismissButton.OnClick = [this] { CancelDismissButtonClick(); };
}

void TNodeEditorForm::ShowModel() {
  const TModel& m = context_.Model();
  // Node r, counted from 1, lands on grid row r and comes from MasterNodes[r - 1]; for example,
  // node 1 is row 1 and vector index 0.
  StringGrid_UM.SetRowCount(m.MasterNodeCount() + 1);
  gridvet::SetStringGrid(StringGrid_UM, false, true, true, gridvet::TColor::clGrayText);
  StringGrid_UM.SetRowCommaText(0, "Index,X,Y");
  for (std::int32_t r = 1; r <= m.MasterNodeCount(); ++r) {
    const TMasterNode& node = m.MasterNodes[static_cast<std::size_t>(r) - 1];
    StringGrid_UM.SetCell(0, r, std::to_string(r));
    StringGrid_UM.SetCell(1, r, FormatGeneral(node.ShapedX));
    StringGrid_UM.SetCell(2, r, FormatGeneral(node.ShapedY));
  }
  // Both boxes are emptied on every fill, so text from an earlier edit never shows against a new
  // selection.
  ShapedXEdit.SetText("");
  ShapedYEdit.SetText("");
}

void TNodeEditorForm::ShowNoProject() {
  gridvet::SetStringGrid(StringGrid_UM, false, true, false, gridvet::TColor::clGrayText);
}

void TNodeEditorForm::OpenForEditing() {
  XLabel.SetEnabled(true);
  YLabel.SetEnabled(true);
  // The edit boxes start from the cell texts, which ShowModel wrote with FormatGeneral.
  const int row = StringGrid_UM.Row();
  ShapedXEdit.SetText(StringGrid_UM.Cell(1, row));
  ShapedYEdit.SetText(StringGrid_UM.Cell(2, row));
  ShapedXEdit.SetEnabled(true);
  ShapedYEdit.SetEnabled(true);
  OKButton.SetEnabled(true);
  CancelButton.SetEnabled(true);
}

void TNodeEditorForm::OKButtonClick() {
  const std::string xText = ShapedXEdit.Text();
  const std::string yText = ShapedYEdit.Text();
  double x = 0.0;
  double y = 0.0;
  // Both texts must parse, and the second is not tried when the first fails. On failure nothing
  // moves and editing stays open.
  if (!ParseReal(xText, x) || !ParseReal(yText, y)) {
    platform::Application().Dialogs().ShowInformation("Invalid input");
    return;
  }
  // The node moved is the one selected now, which need not be the one whose
  // coordinates Modify copied into the edit boxes.
  const int row = StringGrid_UM.Row();
  // The grid row is passed as it stands; ShowModel made it equal to the node's number counted from
  // 1.
  context_.MoveMasterNode(row, x, y);
  for (platform::TControl* control : std::initializer_list<platform::TControl*>{
           &OKButton, &CancelButton, &ShapedXEdit, &ShapedYEdit, &XLabel, &YLabel})
    control->SetEnabled(false);
  // The row shows the stored values once the editor reloads below.
  StringGrid_UM.SetCell(1, row, xText);
  StringGrid_UM.SetCell(2, row, yText);
  // The other windows are refreshed before this form reloads itself.
  context_.RefreshOthers(*this);
  Reload(this);
  // The boxes are cleared after the reload, so that an edit that is not in progress shows no
  // coordinates.
  ShapedXEdit.SetText("");
  ShapedYEdit.SetText("");
  LeaveEditing();
  // The status line goes back to the idle message once editing has ended.
  context_.SetMessage(kIdleMessage);
}

} // namespace orvane::editors
