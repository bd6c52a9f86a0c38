#pragma once
// The piece editor: the material number of every grid block, and the list
// of the blocks that exist.

#include "editors/EditorForm.h"
#include "platform/StringGrid.h"

namespace orvane::editors {

class TPieceEditorForm : public TEditorForm {
public:
  explicit TPieceEditorForm(TEditContext& context);

  void OKButtonClick();

  platform::TPageControl PieceViewerPageControl;
  platform::TTabSheet& PieceUM;
  platform::TTabSheet& PieceDM;
  platform::TStringGrid GridUM;
  platform::TButton ModifyButton;
  platform::TButton OKButton;
  platform::TButton CancelButton;
  platform::TStringGrid GridDM;
  platform::TButton CancelDismissButton;

protected:
  void ShowModel() override;
  void ShowNoProject() override;
  void OpenForEditing() override;

private:
  void ShowExistingBlocks();
};

} // namespace orvane::editors
