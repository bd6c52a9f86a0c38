#include "editors/BoundaryViewer.h"

#include "shell/Coordinator.h"

namespace orvane::editors {

TBoundaryViewerForm::TBoundaryViewerForm()
    : TEditorForm({"BoundaryViewerForm", "Boundary Viewer", shell::TToolWindow::BoundaryViewer,
                   "Please finish editing before closeing", 520, 170, 520, 340}),
      BVPageControl(*this, "BVPageControl"), TrcPage(BVPageControl.AddPage("TrcPage", "Traction")),
      KinPage(BVPageControl.AddPage("KinPage", "Kinmat")),
      StringGrid_trc(TrcPage, "StringGrid_trc", 5, 2), trcAddButton(TrcPage, "trcAddButton", "Add"),
      trcDeleteButton(TrcPage, "trcDeleteButton", "Delete"),
      StringGrid_kin(KinPage, "StringGrid_kin", 7, 2), kinAddButton(KinPage, "kinAddButton", "Add"),
      kinDeleteButton(KinPage, "kinDeleteButton", "Delete"),
      OKandDismissButton(*this, "OKandDismissButton", "OK and Dismiss"),
      ModifyButton(*this, "ModifyButton", "Modify"), OKButton(*this, "OKButton", "OK"),
      CancelButton(*this, "CancelButton", "Cancel") {
  BVPageControl.SetBounds(4, 4, 504, 250);
  for (platform::TStringGrid* grid : {&StringGrid_trc, &StringGrid_kin})
    grid->SetBounds(4, 4, 490, 180);
  trcAddButton.SetBounds(4, 190, 72, 25);
  trcDeleteButton.SetBounds(82, 190, 72, 25);
  kinAddButton.SetBounds(4, 190, 72, 25);
  kinDeleteButton.SetBounds(82, 190, 72, 25);
  OKandDismissButton.SetBounds(4, 262, 110, 25);
  ModifyButton.SetBounds(120, 262, 72, 25);
  OKButton.SetBounds(198, 262, 72, 25);
  CancelButton.SetBounds(276, 262, 72, 25);
  BVPageControl.SetActivePage(TrcPage);
  for (platform::TButton* button :
       {&trcAddButton, &trcDeleteButton, &kinAddButton, &kinDeleteButton, &OKandDismissButton,
        &OKButton, &CancelButton})
    button->SetEnabled(false);
  ModifyButton.OnClick = [this] { ModifyButtonClick(); };
}

void TBoundaryViewerForm::ModifyButtonClick() {
  ++modifyCount_;
}

void TBoundaryViewerForm::Dismissed() {
  shell::Coordinator().SetMessage("Message:");
}

} // namespace orvane::editors
