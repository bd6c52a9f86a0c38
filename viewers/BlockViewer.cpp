/*
 * Draws the master grid as a chart of blocks in an OpenGL view and lets a left click pick a block.
 * The constructor builds the menus, wires zoom, reload and the block information tick, and makes
 * the GL view, whose OnDraw replays the last built scene. A reload or a pick rebuilds the scene
 * for the current zoom and selected block, asks the view to redraw and refills the companion memo.
 * A pick also stores the block in the shared shell state and has the coordinator redraw the main
 * viewer. Until the first chart is built, only the background is drawn.
 */
#include "viewers/BlockViewer.h"

#include "coordination/Coordinator.h"
#include "coordination/ShellState.h"
#include "model/Model.h"
#include "scene/BlockPick.h"
#include "scene/GlRenderer.h"
#include "scene/GridBlockScene.h"
#include "viewers/BlockInfoViewer.h"
#include "viewers/GlView.h"
#include "viewers/ViewerFrame.h"

#include <GL/gl.h>

#include <QMainWindow>

#include <utility>

namespace orvane::viewers {

using namespace scene;

using platform::TMenuItem;

namespace {

// The constructor finds each item again by these same names, so a name changed here must be
// changed in its lookup too.
TMenuItem& BuildMenus(platform::TForm& form) {
  TMenuItem& view = form.Menu().AddMenu("ViewMenu", "View");
  view.AddItem("ReloadMenuItem", "Reload");
  view.AddSeparator("N1");
  view.AddItem("ZoomInMenuItem", "Zoom In");
  view.AddItem("ZoomOutMenuItem", "Zoom Out");
  view.AddItem("UnZoomMenuItem", "UnZoom");
  TMenuItem& tools = form.Menu().AddMenu("Tools", "Tools");
  // Show Block Info starts ticked, matching the information window, which is made visible at
  // start.
  tools.AddItem("ShowBlockInfoMenuItem", "Show Block Info").SetChecked(true);
  return view;
}

} // namespace

TBlockViewerForm::TBlockViewerForm(const session::TProjectSession& session,
                                   TBlockInfoViewerForm& blockInfo,
                                   coordination::TShellState& state,
                                   coordination::TWindowCoordinator& coordinator)
    : coordination::TToolForm("BlockViewerForm"), session_(session), state_(state),
      coordinator_(coordinator), ViewMenu(BuildMenus(*this)),
      ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")),
      ZoomInMenuItem(*ViewMenu.Find("ZoomInMenuItem")),
      ZoomOutMenuItem(*ViewMenu.Find("ZoomOutMenuItem")),
      UnZoomMenuItem(*ViewMenu.Find("UnZoomMenuItem")), Tools(*Menu().Find("Tools")),
      ShowBlockInfoMenuItem(*Menu().Find("ShowBlockInfoMenuItem")), blockInfo_(blockInfo) {
  SetCaption("GridBlockViewer");
  SetBounds(0, 74, 182, 171);
  SetConstraints(100, 100, 400, 400);
  UseViewerFrame(*this);
  SetZoomShortcuts(ZoomInMenuItem, ZoomOutMenuItem, UnZoomMenuItem);
  SetVisibleAtStart(true);
  ReloadMenuItem.OnClick = [this] { Reload(this); };
  // The chart's own zoom about its centre, by the steps of the main viewer.
  ZoomInMenuItem.OnClick = [this] {
    // Each step rebuilds the chart at the new factor, and UnZoom goes back to 1, the unzoomed
    // chart.
    zoom_ = ZoomFactorIn(zoom_);
    Reload(this);
  };
  ZoomOutMenuItem.OnClick = [this] {
    zoom_ = ZoomFactorOut(zoom_);
    Reload(this);
  };
  UnZoomMenuItem.OnClick = [this] {
    zoom_ = 1.0;
    Reload(this);
  };
  ShowBlockInfoMenuItem.OnClick = [this] { ShowBlockInfoMenuItemClick(); };
  // Closing the information window by its own close box unticks the item, so the next click on it
  // shows the window again.
  blockInfo_.OnClosed = [this] { ShowBlockInfoMenuItem.SetChecked(false); };
  // Only the check after set-up is named, so a redraw reads the GL error flag once, after the
  // viewport, and shows it in a message box; the other checks stay empty and are skipped.
  TGlErrorChecks checks;
  checks.Box = TGlErrorBox::Message;
  checks.AfterSetUp = "gl error in BlockViewer:";
  glView_ = new TGlView(ClientWidget(), std::move(checks));
  glView_->OnDraw = [this] { DrawBlockGrid(); };
}

TBlockViewerForm::~TBlockViewerForm() = default;

void TBlockViewerForm::ShowBlockInfoMenuItemClick() {
  ShowBlockInfoMenuItem.SetChecked(!ShowBlockInfoMenuItem.Checked());
  blockInfo_.SetVisible(ShowBlockInfoMenuItem.Checked());
}

void TBlockViewerForm::DrawBlockGrid() {
  // Until DrawChart has built a scene, a paint sets only the background camera, so a window shown
  // before any reload draws empty.
  if (!drawn_) {
    SetupCamera(0, 1, 0, 1); // the background only
    return;
  }
  // The camera spans the same zoomed chart rectangle that BuildScene laid the labels out for, so
  // drawing and layout agree.
  const TChartRectangle r = ZoomedChartRectangle(session_.Model(), zoom_);
  SetupCamera(r.left, r.right, r.bottom, r.top);
  TGlRenderer gl(glView_->LabelScale(), true);
  ReplayScene(scene_, gl);
  glFlush();
}

void TBlockViewerForm::BuildScene() {
  const TModel& m = session_.Model();
  const TChartRectangle r = ZoomedChartRectangle(m, zoom_);
  // Labels are fitted to the room the chart rectangle gives at the view's device size and glyph
  // scale, so the scene has to be rebuilt whenever the zoom or the window size changes.
  scene_ = BuildGridBlockScene(m, state_.SelectedBlock,
                               LabelRoom(r.right - r.left, r.top - r.bottom, glView_->DeviceWidth(),
                                         glView_->DeviceHeight(), glView_->LabelScale()));
}

void TBlockViewerForm::FillBlockInfo() {
  // Clearing first makes each fill show only the lines of the block selected now.
  blockInfo_.BlockInfoMemo.Clear();
  for (const std::string& line : BlockInfoLines(session_.Model(), state_.SelectedBlock))
    blockInfo_.BlockInfoMemo.AddLine(line);
}

void TBlockViewerForm::ReloadMenuItemClick(platform::TForm* sender) {
  (void)sender;
  // Without a project the menu and memo are disabled, and the scene last built stays as it was.
  if (!session_.ProjectOpen()) {
    ViewMenu.SetEnabled(false);
    blockInfo_.BlockInfoMemo.SetEnabled(false);
    return;
  }
  // The chart is rebuilt and redrawn before the memo is filled, and both follow the same selected
  // block.
  DrawChart();
  FillBlockInfo();
  ViewMenu.SetEnabled(true);
  blockInfo_.BlockInfoMemo.SetEnabled(true);
}

void TBlockViewerForm::DrawChart() {
  BuildScene();
  drawn_ = true;
  glView_->Redraw();
}

void TBlockViewerForm::PickBlock(int x, int y) {
  const TModel& m = session_.Model();
  // A click between two blocks, or beside the chart, keeps the selection.
  if (const std::int32_t block = scene::PickBlock(ZoomedChartRectangle(m, zoom_), m.ncol, m.nrow, x,
                                                  y, ClientWidth(), ClientHeight()))
    state_.SelectedBlock = block;
  DrawChart();
  FillBlockInfo();
  // The main viewer draws the selected block too, so it is redrawn after every pick, even one that
  // kept the selection.
  coordinator_.RedrawMainViewer();
}

void TBlockViewerForm::FormMouseUp(platform::TMouseButton button, int x, int y) {
  // Only a left-button release with a project open picks; other buttons do nothing.
  if (session_.ProjectOpen() && button == platform::TMouseButton::mbLeft)
    PickBlock(x, y);
}

// The chart fills the client area whatever its shape: a resize draws it anew.
// Painting itself replays the chart in the OpenGL widget, so a paint never
// starts another one.
void TBlockViewerForm::FormResize() {
  ReloadMenuItemClick(this);
}

void TBlockViewerForm::FormClose(platform::TCloseAction& action) {
  // caNone keeps the form alive; the coordinator hides it instead, and the information window is
  // hidden along with it.
  action = platform::TCloseAction::caNone;
  coordinator_.HideTool(coordination::TToolWindow::BlockViewer);
  blockInfo_.Hide();
}

void TBlockViewerForm::FormExitSizeMove() {
  // Right below the outer frame, title bar and borders included, which only
  // the window system knows.
  const QRect frame = Window()->frameGeometry();
  // QRect::bottom is the frame's last row, hence the +1 to start just beneath it; the information
  // window keeps its own size.
  blockInfo_.SetBounds(frame.left(), frame.bottom() + 1, blockInfo_.Width(), blockInfo_.Height());
  // The chart is drawn again for the size the window ended with.
  ReloadMenuItemClick(this);
}

} // namespace orvane::viewers
