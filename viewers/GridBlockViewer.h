#pragma once
// The grid block viewer: the master grid as a chart of blocks, where a block
// is picked; its companion window describes the picked block.

#include "platform/Menus.h"
#include "shell/ToolForm.h"

namespace orvane::viewers {

class TBlockInfoViewerForm;

class TGridBlockViewerForm : public shell::TToolForm {
public:
  explicit TGridBlockViewerForm(TBlockInfoViewerForm& blockInfo);

  platform::TMenuItem& ViewMenu;
  platform::TMenuItem& ReloadMenuItem;
  platform::TMenuItem& Tools;
  platform::TMenuItem& ShowBlockInfoMenuItem;

  void ShowBlockInfoMenuItemClick();

protected:
  void ReloadMenuItemClick(platform::TForm* sender) override;
  void FormClose(platform::TCloseAction& action) override;
  // Keeps the block information window right below this one.
  void FormExitSizeMove() override;

private:
  TBlockInfoViewerForm& blockInfo_;
};

} // namespace orvane::viewers
