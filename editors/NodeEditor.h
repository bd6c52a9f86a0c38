#pragma once
// The node editor: the shaped coordinates of the master grid nodes, one
// node moved at a time through two edit boxes; its grid is never editable.

#include "editors/EditorForm.h"
#include "platform/StringGrid.h"

namespace orvane::editors {

class TNodeEditorForm : public TEditorForm {
public:
  explicit TNodeEditorForm(TEditContext& context);

  void OKButtonClick();

  platform::TPageControl PageControl;
  platform::TTabSheet& UMPage;
  platform::TStringGrid StringGrid_UM;
  platform::TLabel XLabel;
  platform::TLabel YLabel;
  platform::TEdit ShapedXEdit;
  platform::TEdit ShapedYEdit;
  platform::TButton ModifyButton;
  platform::TButton OKButton;
  platform::TButton CancelButton;
  platform::TButton CancelDismissButton;

protected:
  void ShowModel() override;
  void ShowNoProject() override;
  void OpenForEditing() override;
};

} // namespace orvane::editors
