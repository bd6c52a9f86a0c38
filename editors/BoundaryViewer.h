#pragma once
// The boundary editor: traction and kinematic entries along master grid
// lines. Its Modify is also run by the forced boundary edit.

#include "editors/EditorForm.h"
#include "platform/StringGrid.h"

namespace orvane::editors {

class TBoundaryViewerForm : public TEditorForm {
public:
  TBoundaryViewerForm();
  bool Editing() const override { return !ModifyButton.Enabled(); }
  void ModifyButtonClick() override;
  std::uint64_t ModifyCount() const { return modifyCount_; }

  platform::TPageControl BVPageControl;
  platform::TTabSheet& TrcPage;
  platform::TTabSheet& KinPage;
  platform::TStringGrid StringGrid_trc;
  platform::TButton trcAddButton;
  platform::TButton trcDeleteButton;
  platform::TStringGrid StringGrid_kin;
  platform::TButton kinAddButton;
  platform::TButton kinDeleteButton;
  platform::TButton OKandDismissButton;
  platform::TButton ModifyButton;
  platform::TButton OKButton;
  platform::TButton CancelButton;

protected:
  void Dismissed() override;

private:
  std::uint64_t modifyCount_ = 0;
};

} // namespace orvane::editors
