/*
 * Builds a linear division window with the same layout as the linear division editor. The caption,
 * the close-refusal text and the position are given in one brace list. OK and Cancel start
 * disabled, and only Cancel and Dismiss gets a click handler here.
 */
#include "editors/LinearDivisionViewer.h"

namespace orvane::editors {

TLinearDivisionViewerForm::TLinearDivisionViewerForm()
    : TEditorForm({"LinearDivisionViewerForm", "LinearDivisionViewer",
                   shell::TToolWindow::LinearDivisionViewer,
                   "Please finish editing before closing the viewer", 520, 74, 420, 330}),
      XLabel(*this, "XLabel", "X direction division"),
      YLabel(*this, "YLabel", "Y direction division"), StringGrid_X(*this, "StringGrid_X", 3, 2),
      StringGrid_Y(*this, "StringGrid_Y", 3, 2), ModifyButton(*this, "ModifyButton", "Modify"),
      OkButton(*this, "OkButton", "OK"), CancelButton(*this, "CancelButton", "Cancel"),
      CancelDismissButton(*this, "CancelDismissButton", "Cancel and Dismiss") {
  SetBorderStyle(platform::TBorderStyle::bsSingle);
  SetBorderIcons(platform::biSystemMenu | platform::biMinimize);
  XLabel.SetBounds(8, 4, 200, 16);
  YLabel.SetBounds(212, 4, 200, 16);
  StringGrid_X.SetBounds(8, 22, 196, 220);
  StringGrid_Y.SetBounds(212, 22, 196, 220);
  ModifyButton.SetBounds(8, 250, 90, 25);
  OkButton.SetBounds(104, 250, 90, 25);
  CancelButton.SetBounds(200, 250, 90, 25);
  CancelDismissButton.SetBounds(296, 250, 112, 25);
  // Until editing begins, neither OK nor Cancel can be pressed.
  OkButton.SetEnabled(false);
  CancelButton.SetEnabled(false);
  // The button runs the shared Cancel and Dismiss, which reloads the grids, gives back any lock
  // this window holds and hides it.
  CancelDismissButton.OnClick = [this] { CancelDismissButtonClick(); };
}

} // namespace orvane::editors
