#pragma once
// The new-structure wizard behind File > New Structure Project: sizes
// first, then the divisions of every column and row.

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Menus.h"
#include "platform/StringGrid.h"

namespace orvane::editors {

class TStructureInitializerForm : public platform::TForm {
public:
  TStructureInitializerForm();

  // Back to the sizes step with everything empty.
  void ResetMenuItemClick();
  void CancelButtonClick();

  platform::TMenuItem& EditMenu;
  platform::TMenuItem& ResetMenuItem;
  platform::TLabel ncolLabel;
  platform::TLabel nrowLabel;
  platform::TEdit Edit_ncol;
  platform::TEdit Edit_nrow;
  platform::TStringGrid StringGrid_ncol;
  platform::TStringGrid StringGrid_nrow;
  platform::TButton CancelButton;
  platform::TButton NextButton;
  platform::TButton FinishButton;
};

} // namespace orvane::editors
