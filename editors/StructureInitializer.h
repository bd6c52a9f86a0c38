#pragma once
// The new-structure wizard behind File > New Structure Project: sizes
// first, then the divisions of every column and row. Finish writes the
// project file and the linear division file and opens nothing.

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Menus.h"
#include "platform/StringGrid.h"

#include <cstdint>
#include <string>

namespace orvane::coordination {
class TWindowCoordinator;
} // namespace orvane::coordination

namespace orvane::editors {

inline constexpr const char* kOpenNewProjectQuestion = "Open the new project now?";

class TStructureInitializerForm : public platform::TForm {
  coordination::TWindowCoordinator& coordinator_;

public:
  // The wizard disables the other windows while it runs, gives them back and
  // may open the project it wrote.
  explicit TStructureInitializerForm(coordination::TWindowCoordinator& coordinator);

  // Back to the sizes step with everything empty.
  void ResetMenuItemClick();
  void NextButtonClick();
  void FinishButtonClick();
  void CancelButtonClick();

  // The save dialog's default extension and filter.
  static platform::TFileDialogSpec SaveDialog();

  // The sizes that Next accepted, and the base path that Finish wrote.
  std::int32_t ColumnCount() const { return ncol_; }
  std::int32_t RowCount() const { return nrow_; }
  const std::string& ProjectBasePath() const { return basePath_; }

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

protected:
  void FormClose(platform::TCloseAction& action) override;

private:
  std::int32_t ncol_ = 0;
  std::int32_t nrow_ = 0;
  std::string basePath_;
};

} // namespace orvane::editors
