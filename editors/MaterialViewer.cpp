/*
 * Builds a material window with the editor's layout but only a four-column grid. Add, Delete, OK
 * and Cancel start disabled while Modify stays enabled. The header's Editing reports true only
 * once Modify is disabled.
 */
#include "editors/MaterialViewer.h"

namespace orvane::editors {

TMaterialViewerForm::TMaterialViewerForm()
    : TEditorForm({"MaterialViewerForm", "MaterialViewer", shell::TToolWindow::MaterialViewer,
                   "Please finish editing first", 560, 150, 430, 300}),
      StringGrid_mtl(*this, "StringGrid_mtl", 4, 2), AddButton(*this, "AddButton", "Add"),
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
  for (platform::TButton* button : {&AddButton, &DeleteButton, &OKButton, &CancelButton})
    button->SetEnabled(false);
  // Cancel and Dismiss is the only button given a handler here.
  CancelDismissButton.OnClick = [this] { CancelDismissButtonClick(); };
}

} // namespace orvane::editors
