/*
 * Draws the master grid as a chart of blocks and picks a block with OpenGL selection mode. A
 * reload rebuilds the scene for the zoom and the shell state's selected block. When the GL view
 * can be begun, it then sets up the shared rendering context, sets the viewport and draws at once,
 * and afterwards refills the information memo. A left click renders every block square in select
 * mode under a one-pixel pick matrix and takes the block only on a single hit. It then redraws,
 * refills the memo and redraws the main viewer if there is one.
 */
#include "viewers/GridBlockViewer.h"

#include "coordination/Coordinator.h"
#include "coordination/ShellState.h"
#include "model/Model.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "scene/GlRenderer.h"
#include "scene/GridBlockScene.h"
#include "viewers/BlockInfoViewer.h"
#include "viewers/GlView.h"
#include "viewers/MainViewer.h"
#include "viewers/SharedRenderingContext.h"
#include "viewers/ViewerFrame.h"

#include <GL/glu.h>

#include <QMainWindow>

namespace orvane::viewers {

using namespace scene;

using platform::TMenuItem;

namespace {

TMenuItem& BuildMenus(platform::TForm& form) {
  TMenuItem& view = form.Menu().AddMenu("ViewMenu", "View");
  view.AddItem("ReloadMenuItem", "Reload");
  view.AddSeparator("N1");
  view.AddItem("ZoomInMenuItem", "Zoom In");
  view.AddItem("ZoomOutMenuItem", "Zoom Out");
  view.AddItem("UnZoomMenuItem", "UnZoom");
  TMenuItem& tools = form.Menu().AddMenu("Tools", "Tools");
  tools.AddItem("ShowBlockInfoMenuItem", "Show Block Info").SetChecked(true);
  return view;
}

// Drawing and picking both call this, so the squares rendered for a pick line up with the chart as
// drawn.
void ChartProjection(const TModel& m, double zoom) {
  const TChartRectangle r = ZoomedChartRectangle(m, zoom);
  glOrtho(r.left, r.right, r.bottom, r.top, 0.0, 2.0);
}

} // namespace

TGridBlockViewerForm::TGridBlockViewerForm(const session::TProjectSession& session,
                                           TBlockInfoViewerForm& blockInfo)
    : coordination::TToolForm("GridBlockViewerForm"), session_(session),
      ViewMenu(BuildMenus(*this)), ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")),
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
    // Zoom In divides by 0.8 and Zoom Out by 1.25, the same factor of 1.25 in opposite directions,
    // so one of each returns to the zoom before: 1.0 becomes 1.25 and then 1.0 again.
    zoom_ /= 0.8;
    Reload(this);
  };
  ZoomOutMenuItem.OnClick = [this] {
    zoom_ /= 1.25;
    Reload(this);
  };
  UnZoomMenuItem.OnClick = [this] {
    zoom_ = 1.0;
    Reload(this);
  };
  ShowBlockInfoMenuItem.OnClick = [this] { ShowBlockInfoMenuItemClick(); };
  glView_ = new TGlView(ClientWidget());
  glView_->OnDraw = [this] { DrawBlockGrid(); };
}

TGridBlockViewerForm::~TGridBlockViewerForm() = default;

void TGridBlockViewerForm::ShowBlockInfoMenuItemClick() {
  ShowBlockInfoMenuItem.SetChecked(!ShowBlockInfoMenuItem.Checked());
  blockInfo_.SetVisible(ShowBlockInfoMenuItem.Checked());
}

void TGridBlockViewerForm::SetupRenderingContext() {
  TSharedRenderingContext& slot = SharedRenderingContext();
  // Exists stays false while the state is being set up and becomes true only at the end, after the
  // selection buffer is given.
  slot.Exists = false;
  slot.Surface = this;
  SetViewerGlState();
  glListBase(1);
  // One pending error is read and shown in a message box, and set-up goes on after it.
  const GLenum code = glGetError();
  if (code != GL_NO_ERROR) {
    const auto* text = reinterpret_cast<const char*>(gluErrorString(code));
    platform::Application().Dialogs().ShowMessage(std::string("gl error in BlockViewer:") +
                                                  (text ? text : ""));
  }
  // glSelectBuffer has to be given before glRenderMode(GL_SELECT), which PickBlock calls after
  // this set-up; the buffer's size bounds how many hit records it can hold.
  glSelectBuffer(static_cast<GLsizei>(hitBuffer_.size()), hitBuffer_.data());
  slot.Exists = true;
}

void TGridBlockViewerForm::DrawBlockGrid() {
  const TModel& m = session_.Model();
  // Back to render mode first, in case a pick left select mode on; the clear runs even before the
  // first chart, which leaves the background.
  glRenderMode(GL_RENDER);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!drawn_)
    return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  ChartProjection(m, zoom_);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  MultiplyLookAt();
  TGlRenderer gl(glView_->LabelScale(), true);
  ReplayScene(scene_, gl);
  glFlush();
}

void TGridBlockViewerForm::BuildScene() {
  const TModel& m = session_.Model();
  const TChartRectangle r = ZoomedChartRectangle(m, zoom_);
  scene_ = BuildGridBlockScene(m, coordination::ShellState().SelectedBlock,
                               LabelRoom(r.right - r.left, r.top - r.bottom, glView_->DeviceWidth(),
                                         glView_->DeviceHeight(), glView_->LabelScale()));
}

void TGridBlockViewerForm::FillBlockInfo() {
  blockInfo_.BlockInfoMemo.Clear();
  for (const std::string& line :
       BlockInfoLines(session_.Model(), coordination::ShellState().SelectedBlock))
    blockInfo_.BlockInfoMemo.AddLine(line);
}

void TGridBlockViewerForm::ReloadMenuItemClick(platform::TForm* sender) {
  (void)sender;
  if (!session_.ProjectOpen()) {
    ViewMenu.SetEnabled(false);
    blockInfo_.BlockInfoMemo.SetEnabled(false);
    return;
  }
  BuildScene();
  // drawn_ is set before drawing so that later paints replay this scene.
  drawn_ = true;
  // When the view cannot be begun, nothing draws now, but the memo is still filled for the
  // selected block.
  if (glView_->Begin()) {
    SetupRenderingContext();
    glViewport(0, 0, glView_->width(), glView_->height());
    DrawBlockGrid();
    glView_->End();
  }
  FillBlockInfo();
  ViewMenu.SetEnabled(true);
  blockInfo_.BlockInfoMemo.SetEnabled(true);
}

void TGridBlockViewerForm::PickBlock(int x, int y) {
  const TModel& m = session_.Model();
  coordination::TShellState& state = coordination::ShellState();
  if (glView_->Begin()) {
    SetupRenderingContext();
    glViewport(0, 0, glView_->width(), glView_->height());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Window y runs down and GL y runs up, hence the flip; the 1-by-1 region keeps only what lies
    // under the clicked pixel.
    gluPickMatrix(x, glView_->height() - y, 1, 1, viewport);
    ChartProjection(m, zoom_);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    MultiplyLookAt();
    TGlRenderer gl;
    // Blocks are numbered column by column from 1: with nrow 3, column 2 row 1 is block (2-1)*3+1
    // = 4, and each square carries its number as its selection name.
    for (std::int32_t i = 1; i <= m.ncol; ++i) {
      for (std::int32_t j = 1; j <= m.nrow; ++j) {
        const std::int32_t b = (i - 1) * m.nrow + j;
        glLoadName(static_cast<GLuint>(b));
        const std::vector<float> square = BlockSquare(i, j, 0.0f);
        gl.Polygons(4, square);
      }
    }
    // Leaving select mode returns the hit count; each record holds the name count, the minimum and
    // maximum depth, then the names, so with one name pushed the first hit's name sits at index 3.
    const GLint hits = glRenderMode(GL_RENDER);
    // On the border of two squares both are hit: that picks nothing.
    if (hits == 1)
      state.SelectedBlock = static_cast<std::int32_t>(hitBuffer_[3]);
    // The chart is rebuilt and drawn whatever the hit count, so it shows the block selected now.
    BuildScene();
    drawn_ = true;
    DrawBlockGrid();
    glView_->End();
  }
  FillBlockInfo();
  // The main viewer draws the selected block too; it is redrawn only when one exists.
  if (TMainViewerForm* viewer = MainViewer())
    viewer->DrawScene();
}

void TGridBlockViewerForm::FormMouseUp(platform::TMouseButton button, int x, int y) {
  if (session_.ProjectOpen() && button == platform::TMouseButton::mbLeft)
    PickBlock(x, y);
}

// The chart fills the client area whatever its shape: a resize draws it anew.
// Painting itself replays the chart in the OpenGL widget, so a paint never
// starts another one.
void TGridBlockViewerForm::FormResize() {
  ReloadMenuItemClick(this);
}

void TGridBlockViewerForm::FormDestroy() {
  ReleaseRenderingContext();
}

void TGridBlockViewerForm::FormClose(platform::TCloseAction& action) {
  // caNone keeps the form alive; the coordinator hides the block viewer instead, and the
  // information window is hidden with it.
  action = platform::TCloseAction::caNone;
  coordination::Coordinator().HideTool(coordination::TToolWindow::BlockViewer);
  blockInfo_.Hide();
}

void TGridBlockViewerForm::FormExitSizeMove() {
  // Right below the outer frame, title bar and borders included, which only
  // the window system knows.
  const QRect frame = Window()->frameGeometry();
  // QRect::bottom is the frame's last row, so the +1 starts the information window just beneath it
  // at its own size.
  blockInfo_.SetBounds(frame.left(), frame.bottom() + 1, blockInfo_.Width(), blockInfo_.Height());
  // The chart is drawn again for the size the window ended with.
  ReloadMenuItemClick(this);
}

} // namespace orvane::viewers
