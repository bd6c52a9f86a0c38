/*
 * Builds a node window with the editor's tab, grid, edit boxes and buttons, and with whole-row
 * selection. Only OK and Cancel start disabled, so the edit boxes and labels keep their default
 * state. Cancel and Dismiss is the only button given a handler, and the header's Editing reports
 * true only when Modify is disabled.
 */
#include "editors/NodeViewer.h"

namespace orvane::editors {

TNodeViewerForm::TNodeViewerForm()
    : TEditorForm({"NodeViewerForm", "NodeViewer", shell::TToolWindow::NodeViewer,
                   "Please finish editing before closeing", 520, 110, 330, 380}),
      PageControl(*this, "PageControl"), UMPage(PageControl.AddPage("UMPage", "Master Grid Nodes")),
      StringGrid_UM(UMPage, "StringGrid_UM", 3, 2), XLabel(UMPage, "XLabel", "X"),
      YLabel(UMPage, "YLabel", "Y"), ShapedXEdit(UMPage, "ShapedXEdit"),
      ShapedYEdit(UMPage, "ShapedYEdit"), ModifyButton(UMPage, "ModifyButton", "Modify Coordinate"),
      OKButton(UMPage, "OKButton", "OK"), CancelButton(UMPage, "CancelButton", "Cancel"),
      CancelDismissButton(*this, "CancelDismissButton", "Cancel and Dismiss") {
  PageControl.SetBounds(4, 4, 316, 310);
  StringGrid_UM.SetBounds(4, 4, 300, 190);
  StringGrid_UM.SetRowSelect(true);
  XLabel.SetBounds(8, 204, 16, 16);
  ShapedXEdit.SetBounds(28, 200, 120, 22);
  YLabel.SetBounds(156, 204, 16, 16);
  ShapedYEdit.SetBounds(176, 200, 120, 22);
  ModifyButton.SetBounds(4, 232, 120, 25);
  OKButton.SetBounds(130, 232, 80, 25);
  CancelButton.SetBounds(216, 232, 80, 25);
  CancelDismissButton.SetBounds(4, 320, 130, 25);
  OKButton.SetEnabled(false);
  CancelButton.SetEnabled(false);
  CancelDismissButton.OnClick = [this] { CancelDismissButtonClick(); };
}

} // namespace orvane::editors
