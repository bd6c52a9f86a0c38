#pragma once
// The node editor: the shaped coordinates of the master grid nodes.

#include "editors/EditorForm.h"
#include "platform/StringGrid.h"

namespace orvane::editors {

class TNodeViewerForm : public TEditorForm {
public:
  TNodeViewerForm();
  bool Editing() const override { return !ModifyButton.Enabled(); }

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
};

} // namespace orvane::editors
