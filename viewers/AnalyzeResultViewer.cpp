#include "viewers/AnalyzeResultViewer.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"

namespace orvane::viewers {

using platform::TMenuItem;

namespace {

TMenuItem& BuildViewMenu(platform::TForm& form) {
  TMenuItem& view = form.Menu().AddMenu("ViewMenu", "View");
  view.AddItem("ReloadMenuItem", "Reload");
  view.AddSeparator("N1");
  TMenuItem& indexing = view.AddSubmenu("IndexingSelectionMenuItem", "Indexing Selection");
  indexing.AddItem("NoneMenuItemLV2", "None");
  indexing.AddItem("NodeMenuItemLV2", "Node");
  indexing.AddItem("PieceMenuItemLV2", "Piece");
  view.AddItem("CoordinateMenuItem", "Coordinate").SetEnabled(false);
  view.AddSeparator("N2");
  view.AddItem("ZoomInMenuItem", "Zoom In");
  view.AddItem("ZoomOutMenuItem", "Zoom Out");
  view.AddItem("UnZoomMenuItem", "UnZoom");
  view.AddSeparator("N3");
  view.AddItem("ChangeXYUnitScaleRatio", "Change XYUnitScaleRatio");
  return view;
}

} // namespace

TAnalyzeResultViewerForm::TAnalyzeResultViewerForm()
    : platform::TForm("AnalyzeResultViewerForm"), ViewMenu(BuildViewMenu(*this)),
      ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")),
      IndexingSelectionMenuItem(*ViewMenu.Find("IndexingSelectionMenuItem")),
      CoordinateMenuItem(*ViewMenu.Find("CoordinateMenuItem")) {
  SetCaption("Analysis Result");
  SetBounds(214, 114, 324, 248);
  SetConstraints(100, 100, 0, 0);
  SetBorderIcons(platform::biSystemMenu | platform::biMinimize);
  SetVisibleAtStart(false);
  ReloadMenuItem.OnClick = [this] { ReloadMenuItemClick(); };
}

void TAnalyzeResultViewerForm::FormCreate() {
  SetClientWidth(300);
}

void TAnalyzeResultViewerForm::ReloadMenuItemClick() {
  ++reloadCount_;
}

void TAnalyzeResultViewerForm::FormClose(platform::TCloseAction& action) {
  // Only leaving analysis mode hides it.
  action = platform::TCloseAction::caNone;
  platform::Application().Dialogs().ShowMessage("This window cannot be closed in analyzing mode");
}

} // namespace orvane::viewers
