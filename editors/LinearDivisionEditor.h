#pragma once
// The linear division editor: SubDivision and Length of every master grid
// column and row.

#include "editors/EditorForm.h"
#include "platform/StringGrid.h"

namespace orvane::editors {

class TLinearDivisionEditorForm : public TEditorForm {
public:
  explicit TLinearDivisionEditorForm(TEditContext& context);

  void OKButtonClick();

  platform::TLabel XLabel;
  platform::TLabel YLabel;
  platform::TStringGrid StringGrid_X;
  platform::TStringGrid StringGrid_Y;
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
