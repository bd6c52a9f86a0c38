#include "viewers/GridBlockViewer.h"

#include "model/Model.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "shell/Coordinator.h"
#include "shell/ShellState.h"
#include "viewers/BlockInfoViewer.h"
#include "viewers/GlView.h"
#include "viewers/MainViewer.h"
#include "viewers/SharedRenderingContext.h"
#include "viewers/scene/GlRenderer.h"
#include "viewers/scene/GridBlockScene.h"

#include <GL/glu.h>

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

void ChartProjection(const TModel& m) {
  const TChartRectangle r = ChartRectangle(m);
  glOrtho(r.left, r.right, r.bottom, r.top, 0.0, 2.0);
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
  slot.Exists = false;
  slot.Surface = this;
  SetViewerGlState();
  glListBase(1);
  const GLenum code = glGetError();
  if (code != GL_NO_ERROR) {
    const auto* text = reinterpret_cast<const char*>(gluErrorString(code));
    platform::Application().Dialogs().ShowMessage(std::string("gl error in BlockViewer:") +
                                                  (text ? text : ""));
  }
  glSelectBuffer(static_cast<GLsizei>(hitBuffer_.size()), hitBuffer_.data());
  slot.Exists = true;
}

void TGridBlockViewerForm::DrawBlockGrid() {
  const TModel& m = TheModel();
  glRenderMode(GL_RENDER);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!drawn_)
    return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  ChartProjection(m);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  MultiplyLookAt();
  TGlRenderer gl;
  ReplayScene(scene_, gl);
  glFlush();
}

void TGridBlockViewerForm::FillBlockInfo() {
  blockInfo_.BlockInfoMemo.Clear();
  for (const std::string& line : BlockInfoLines(TheModel(), shell::ShellState().SelectedBlock))
    blockInfo_.BlockInfoMemo.AddLine(line);
}

void TGridBlockViewerForm::ReloadMenuItemClick(platform::TForm* sender) {
  (void)sender;
  if (!shell::ShellState().ProjectOpen) {
    ViewMenu.SetEnabled(false);
    blockInfo_.BlockInfoMemo.SetEnabled(false);
    return;
  }
  scene_ = BuildGridBlockScene(TheModel(), shell::ShellState().SelectedBlock);
  drawn_ = true;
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
  const TModel& m = TheModel();
  shell::TShellState& state = shell::ShellState();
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
    gluPickMatrix(x, glView_->height() - y, 1, 1, viewport);
    ChartProjection(m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    MultiplyLookAt();
    TGlRenderer gl;
    for (std::int32_t i = 1; i <= m.ncol; ++i) {
      for (std::int32_t j = 1; j <= m.nrow; ++j) {
        const std::int32_t b = (i - 1) * m.nrow + j;
        glLoadName(static_cast<GLuint>(b));
        const std::vector<float> square = BlockSquare(i, j, 0.0f);
        gl.Polygons(4, square);
      }
    }
    const GLint hits = glRenderMode(GL_RENDER);
    // On the border of two squares both are hit: that picks nothing.
    if (hits == 1)
      state.SelectedBlock = static_cast<std::int32_t>(hitBuffer_[3]);
    scene_ = BuildGridBlockScene(m, state.SelectedBlock);
    drawn_ = true;
    DrawBlockGrid();
    glView_->End();
  }
  FillBlockInfo();
  if (TMainViewerForm* viewer = MainViewer())
    viewer->DrawScene();
}

void TGridBlockViewerForm::FormMouseUp(platform::TMouseButton button, int x, int y) {
  if (shell::ShellState().ProjectOpen && button == platform::TMouseButton::mbLeft)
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
  action = platform::TCloseAction::caNone;
  shell::Coordinator().HideTool(shell::TToolWindow::BlockViewer);
  blockInfo_.Hide();
}

void TGridBlockViewerForm::FormExitSizeMove() {
  // Below the whole frame, so that the block information's title bar shows.
  blockInfo_.SetBounds(Left(), Top() + FrameHeight(), blockInfo_.Width(), blockInfo_.Height());
}

} // namespace orvane::viewers
