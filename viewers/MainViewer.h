#pragma once
// The main viewer: the structure drawn at one of the three division levels.

#include "platform/Menus.h"
#include "shell/ToolForm.h"

namespace orvane::viewers {

class TMainViewerForm : public shell::TToolForm {
public:
  TMainViewerForm();
  // One full redraw.
  void DrawScene();

  platform::TMenuItem& ViewMenu;
  platform::TMenuItem& ReloadMenuItem;
  platform::TMenuItem& ShapedMenuItem;
  platform::TMenuItem& DiscardMenuItem;
  platform::TMenuItem& DivisionLevelMenuItem;
  platform::TMenuItem& IndexSelectMenuItem;
  platform::TMenuItem& CoordinateMenuItem;

protected:
  void ReloadMenuItemClick(platform::TForm* sender) override;
  void FormClose(platform::TCloseAction& action) override;
};

} // namespace orvane::viewers
