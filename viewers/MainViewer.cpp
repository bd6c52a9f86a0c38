#include "viewers/MainViewer.h"

#include "shell/Coordinator.h"

namespace orvane::viewers {

using platform::TMenuItem;

namespace {

TMenuItem& BuildViewMenu(platform::TForm& form) {
  TMenuItem& view = form.Menu().AddMenu("ViewMenu", "View");
  view.AddItem("ReloadMenuItem", "Reload");
  view.AddSeparator("N4");
  view.AddItem("ShapedMenuItem", "Shaped").SetChecked(true);
  TMenuItem& discard = view.AddItem("DiscardMenuItem", "Discard");
  discard.SetChecked(true);
  discard.SetEnabled(false);
  TMenuItem& level = view.AddSubmenu("DivisionLevelMenuItem", "Division Level");
  level.AddItem("MasterMenuItemLV2", "Master");
  level.AddItem("ElementMenuItemLV2", "Element");
  level.AddItem("SubElementMenuItemLV2", "SubElement").SetChecked(true);
  view.AddSeparator("N1");
  TMenuItem& indexing = view.AddSubmenu("IndexSelectMenuItem", "Indexing Selection");
  indexing.AddItem("NoneMenuItemLV2", "None");
  indexing.AddItem("NodeMenuItemLV2", "Node").SetChecked(true);
  indexing.AddItem("PieceMenuItemLV2", "Piece");
  view.AddSeparator("N2");
  view.AddItem("CoordinateMenuItem", "Coordinate");
  view.AddSeparator("N3");
  view.AddItem("ZoomInMenuItem", "Zoom In");
  view.AddItem("ZoomOutMenuItem", "Zoom Out");
  view.AddItem("UnZoomMenuItem", "UnZoom");
  view.AddSeparator("N5");
  view.AddItem("ChangeXYUnitScaleRatio", "Change XYUnitScaleRatio");
  return view;
}

} // namespace

TMainViewerForm::TMainViewerForm()
    : shell::TToolForm("MainViewerForm"), ViewMenu(BuildViewMenu(*this)),
      ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")),
      ShapedMenuItem(*ViewMenu.Find("ShapedMenuItem")),
      DiscardMenuItem(*ViewMenu.Find("DiscardMenuItem")),
      DivisionLevelMenuItem(*ViewMenu.Find("DivisionLevelMenuItem")),
      IndexSelectMenuItem(*ViewMenu.Find("IndexSelectMenuItem")),
      CoordinateMenuItem(*ViewMenu.Find("CoordinateMenuItem")) {
  SetCaption("Main Viewer");
  SetBounds(217, 115, 288, 213);
  SetConstraints(100, 100, 0, 0);
  SetBorderIcons(platform::biSystemMenu | platform::biMinimize);
  SetVisibleAtStart(true);
  ReloadMenuItem.OnClick = [this] { Reload(this); };
}

void TMainViewerForm::DrawScene() {}

void TMainViewerForm::ReloadMenuItemClick(platform::TForm* sender) {
  (void)sender;
}

void TMainViewerForm::FormClose(platform::TCloseAction& action) {
  // Hidden, never destroyed: showing it again keeps its state.
  action = platform::TCloseAction::caNone;
  shell::Coordinator().HideTool(shell::TToolWindow::MainViewer);
}

} // namespace orvane::viewers
