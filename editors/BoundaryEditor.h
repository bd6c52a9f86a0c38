#pragma once
// The boundary editor: traction and kinematic entries along master grid
// lines. Its Modify is also run by the forced boundary edit, after which the
// edit can end only in an OK whose boundaries pass the edge check.

#include "editors/EditorForm.h"
#include "platform/StringGrid.h"
#include "session/BoundaryEdit.h"

#include <array>
#include <cstdint>

namespace orvane::editors {

class TBoundaryEditorForm : public TEditorForm {
public:
  explicit TBoundaryEditorForm(TEditContext& context);

  void ModifyButtonClick() override;
  void OKButtonClick();
  void OKandDismissButtonClick();
  void trcAddButtonClick();
  void kinAddButtonClick();
  void trcDeleteButtonClick();
  void kinDeleteButtonClick();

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
  void ShowModel() override;
  void ShowNoProject() override;
  void OpenForEditing() override;
  platform::TMenuItem& ReloadSwitch() override { return ViewMenu; }
  void CancelButtonClick() override;
  void Dismissed() override;

private:
  bool& HoldsEntries(session::TBoundaryList list);
  // Brings the page of the list into sight with the row current.
  void ShowRow(session::TBoundaryList list, int row);

  std::uint64_t modifyCount_ = 0;
  // Whether the rows of each grid are entries: an empty list shows one
  // blank row, which is none. Tractions first.
  std::array<bool, 2> holdsEntries_{};
};

} // namespace orvane::editors
