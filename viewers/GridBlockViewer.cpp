#include "viewers/GridBlockViewer.h"

#include "shell/Coordinator.h"
#include "viewers/BlockInfoViewer.h"

namespace orvane::viewers {

using platform::TMenuItem;

namespace {

TMenuItem& BuildMenus(platform::TForm& form) {
  TMenuItem& view = form.Menu().AddMenu("ViewMenu", "View");
  view.AddItem("ReloadMenuItem", "Reload");
  TMenuItem& tools = form.Menu().AddMenu("Tools", "Tools");
  tools.AddItem("ShowBlockInfoMenuItem", "Show Block Info").SetChecked(true);
  return view;
}

} // namespace

TGridBlockViewerForm::TGridBlockViewerForm(TBlockInfoViewerForm& blockInfo)
    : shell::TToolForm("GridBlockViewerForm"), ViewMenu(BuildMenus(*this)),
      ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")), Tools(*Menu().Find("Tools")),
      ShowBlockInfoMenuItem(*Menu().Find("ShowBlockInfoMenuItem")), blockInfo_(blockInfo) {
  SetCaption("GridBlockViewer");
  SetBounds(0, 74, 182, 171);
  SetConstraints(100, 100, 400, 400);
  SetBorderIcons(platform::biSystemMenu | platform::biMinimize);
  SetVisibleAtStart(true);
  ReloadMenuItem.OnClick = [this] { Reload(this); };
  ShowBlockInfoMenuItem.OnClick = [this] { ShowBlockInfoMenuItemClick(); };
}

void TGridBlockViewerForm::ShowBlockInfoMenuItemClick() {
  ShowBlockInfoMenuItem.SetChecked(!ShowBlockInfoMenuItem.Checked());
  blockInfo_.SetVisible(ShowBlockInfoMenuItem.Checked());
}

void TGridBlockViewerForm::ReloadMenuItemClick(platform::TForm* sender) {
  (void)sender;
}

void TGridBlockViewerForm::FormClose(platform::TCloseAction& action) {
  action = platform::TCloseAction::caNone;
  shell::Coordinator().HideTool(shell::TToolWindow::BlockViewer);
  blockInfo_.Hide();
}

void TGridBlockViewerForm::FormExitSizeMove() {
  blockInfo_.SetBounds(Left(), Top() + Height(), blockInfo_.Width(), blockInfo_.Height());
}

} // namespace orvane::viewers
