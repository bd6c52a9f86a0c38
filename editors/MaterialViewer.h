#pragma once
// The material editor: Elastic, PossionRate and UnitWeight of every
// material.

#include "editors/EditorForm.h"
#include "platform/StringGrid.h"

namespace orvane::editors {

class TMaterialViewerForm : public TEditorForm {
public:
  TMaterialViewerForm();
  bool Editing() const override { return !ModifyButton.Enabled(); }

  platform::TStringGrid StringGrid_mtl;
  platform::TButton AddButton;
  platform::TButton DeleteButton;
  platform::TButton ModifyButton;
  platform::TButton OKButton;
  platform::TButton CancelButton;
  platform::TButton CancelDismissButton;
};

} // namespace orvane::editors
