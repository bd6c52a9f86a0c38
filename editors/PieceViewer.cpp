/*
 * Builds a piece window with the editor's two tabs, grids and buttons, with OK and Cancel
 * disabled. It opens on the Existing Blocks tab. Cancel and Dismiss is the only button given a
 * handler; Modify and both grids are left as constructed.
 */
#include "editors/PieceViewer.h"

namespace orvane::editors {

TPieceViewerForm::TPieceViewerForm()
    : TEditorForm({"PieceViewerForm", "Piece Viewer", shell::TToolWindow::PieceViewer,
                   "please finish editing", 540, 130, 260, 380}),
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
  OKButton.SetEnabled(false);
  CancelButton.SetEnabled(false);
  PieceViewerPageControl.SetActivePage(PieceDM);
  CancelDismissButton.OnClick = [this] { CancelDismissButtonClick(); };
}

} // namespace orvane::editors
