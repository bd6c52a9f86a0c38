#pragma once
// The material editor: Elastic, PossionRate and UnitWeight of every
// material, then its strength: Model, Cohesion, FrictionAngle and
// DilatancyAngle.

#include "editors/EditorForm.h"
#include "platform/StringGrid.h"

namespace orvane::editors {

class TMaterialEditorForm : public TEditorForm {
public:
  explicit TMaterialEditorForm(TEditContext& context);

  void OKButtonClick();
  void AddButtonClick();
  void DeleteButtonClick();

  platform::TStringGrid StringGrid_mtl;
  platform::TButton AddButton;
  platform::TButton DeleteButton;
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
