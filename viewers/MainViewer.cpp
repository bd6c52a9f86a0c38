#include "viewers/MainViewer.h"

#include "coordination/Coordinator.h"
#include "coordination/ShellState.h"
#include "gridvet/GridVet.h"
#include "model/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "scene/GlRenderer.h"
#include "viewers/GlView.h"
#include "viewers/SharedRenderingContext.h"
#include "viewers/ViewerFrame.h"

#include <GL/glu.h>

#include <charconv>

namespace orvane::viewers {

using namespace scene;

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

TMainViewerForm* theMainViewer = nullptr;

double ToReal(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

} // namespace

TMainViewerForm::TMainViewerForm(const session::TProjectSession& session)
    : coordination::TToolForm("MainViewerForm"), session_(session), ViewMenu(BuildViewMenu(*this)),
      ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")),
      ShapedMenuItem(*ViewMenu.Find("ShapedMenuItem")),
      DiscardMenuItem(*ViewMenu.Find("DiscardMenuItem")),
      DivisionLevelMenuItem(*ViewMenu.Find("DivisionLevelMenuItem")),
      MasterMenuItemLV2(*ViewMenu.Find("MasterMenuItemLV2")),
      ElementMenuItemLV2(*ViewMenu.Find("ElementMenuItemLV2")),
      SubElementMenuItemLV2(*ViewMenu.Find("SubElementMenuItemLV2")),
      IndexSelectMenuItem(*ViewMenu.Find("IndexSelectMenuItem")),
      NoneMenuItemLV2(*ViewMenu.Find("NoneMenuItemLV2")),
      NodeMenuItemLV2(*ViewMenu.Find("NodeMenuItemLV2")),
      PieceMenuItemLV2(*ViewMenu.Find("PieceMenuItemLV2")),
      CoordinateMenuItem(*ViewMenu.Find("CoordinateMenuItem")),
      ZoomInMenuItem(*ViewMenu.Find("ZoomInMenuItem")),
      ZoomOutMenuItem(*ViewMenu.Find("ZoomOutMenuItem")),
      UnZoomMenuItem(*ViewMenu.Find("UnZoomMenuItem")),
      ChangeXYUnitScaleRatio(*ViewMenu.Find("ChangeXYUnitScaleRatio")) {
  SetCaption("Main Viewer");
  SetBounds(217, 115, 288, 213);
  SetConstraints(100, 100, 0, 0);
  UseViewerFrame(*this);
  SetZoomShortcuts(ZoomInMenuItem, ZoomOutMenuItem, UnZoomMenuItem);
  SetVisibleAtStart(true);
  ReloadMenuItem.OnClick = [this] { Reload(this); };
  ShapedMenuItem.OnClick = [this] { ShapedMenuItemClick(); };
  CoordinateMenuItem.OnClick = [this] { CoordinateMenuItemClick(); };
  MasterMenuItemLV2.OnClick = [this] { LevelMenuItemClick(TDivisionLevel::Master); };
  ElementMenuItemLV2.OnClick = [this] { LevelMenuItemClick(TDivisionLevel::Element); };
  SubElementMenuItemLV2.OnClick = [this] { LevelMenuItemClick(TDivisionLevel::SubElement); };
  NoneMenuItemLV2.OnClick = [this] { IndexingMenuItemClick(TIndexing::None); };
  NodeMenuItemLV2.OnClick = [this] { IndexingMenuItemClick(TIndexing::Node); };
  PieceMenuItemLV2.OnClick = [this] { IndexingMenuItemClick(TIndexing::Piece); };
  ZoomInMenuItem.OnClick = [this] { ZoomInMenuItemClick(); };
  ZoomOutMenuItem.OnClick = [this] { ZoomOutMenuItemClick(); };
  UnZoomMenuItem.OnClick = [this] { UnZoomMenuItemClick(); };
  ChangeXYUnitScaleRatio.OnClick = [this] { ChangeXYUnitScaleRatioClick(); };

  glView_ = new TGlView(ClientWidget());
  glView_->OnDraw = [this] { Replay(); };
  theMainViewer = this;
}

TMainViewerForm::~TMainViewerForm() {
  if (theMainViewer == this)
    theMainViewer = nullptr;
}

TMainViewerForm* MainViewer() {
  return theMainViewer;
}

void TMainViewerForm::SetupRenderingContext() {
  TSharedRenderingContext& slot = SharedRenderingContext();
  slot.Exists = false;
  slot.Surface = this;
  // The context is Qt's: its glyph lists were built when it was created, so
  // only the state that drawing changes is set again.
  glListBase(1);
  CheckGlError("MainViewer: test point 5");
  SetViewerGlState();
  CheckGlError("MainViewer: test point 4");
  slot.Exists = true;
  CheckGlError("MainViewer: test point 3");
}

void TMainViewerForm::CheckGlError(const std::string& prefix) {
  const GLenum code = glGetError();
  if (code == GL_NO_ERROR)
    return;
  const auto* text = reinterpret_cast<const char*>(gluErrorString(code));
  platform::Application().Dialogs().ShowInformation(prefix + ": " + (text ? text : ""));
}

void TMainViewerForm::Replay() {
  if (!drawn_) {
    SetupCamera(0, 1, 0, 1);
    return;
  }
  SetupCamera(view_);
  TGlRenderer gl(glView_->LabelScale(), true);
  ReplayScene(scene_, gl);
  glFlush();
}

void TMainViewerForm::BuildScene() {
  scene_ = BuildMainScene(
      session_.Model(), settings_, view_, coordination::ShellState().SelectedBlock,
      LabelRoom(view_, glView_->DeviceWidth(), glView_->DeviceHeight(), glView_->LabelScale()));
}

void TMainViewerForm::KeepShape(bool resync) {
  // A model of extreme proportions would ask for a window wider than the
  // screen, which OpenGL refuses; the drawing is squeezed sideways instead.
  const std::int32_t width = ScreenBoundClientWidth(*this, MatchClientWidth(view_, ClientHeight()));
  // A width asked for while the user held the frame is ignored by the
  // window manager, and the toolkit goes on believing the window has it: the
  // right of the drawing is then cut off. Asking for the same width again
  // would be taken as no change, so another width is asked for first.
  if (resync && ClientWidth() == width)
    SetClientWidth(width + 1);
  SetClientWidth(width);
}

void TMainViewerForm::DrawScene() {
  BuildScene();
  drawn_ = true;
  ++drawCount_;
  if (!glView_->Begin())
    return; // not shown yet: the first paint draws the scene
  SetupRenderingContext();
  CheckGlError("test point 2");
  Replay();
  CheckGlError("main viewer test point 1");
  glView_->End();
}

void TMainViewerForm::ReloadMenuItemClick(platform::TForm* sender) {
  (void)sender;
  if (!session_.ProjectOpen()) {
    ViewMenu.SetEnabled(false);
    return;
  }
  FitMainView(session_.Model(), view_);
  KeepShape(true);
  DrawScene();
  ViewMenu.SetEnabled(true);
}

void TMainViewerForm::ShapedMenuItemClick() {
  ShapedMenuItem.SetChecked(!ShapedMenuItem.Checked());
  settings_.Shaped = ShapedMenuItem.Checked();
  DrawScene();
}

void TMainViewerForm::CoordinateMenuItemClick() {
  CoordinateMenuItem.SetChecked(!CoordinateMenuItem.Checked());
  settings_.Coordinate = CoordinateMenuItem.Checked();
  DrawScene();
}

void TMainViewerForm::LevelMenuItemClick(TDivisionLevel level) {
  MasterMenuItemLV2.SetChecked(level == TDivisionLevel::Master);
  ElementMenuItemLV2.SetChecked(level == TDivisionLevel::Element);
  SubElementMenuItemLV2.SetChecked(level == TDivisionLevel::SubElement);
  settings_.DivisionLevel = level;
  DrawScene();
}

void TMainViewerForm::IndexingMenuItemClick(TIndexing indexing) {
  NoneMenuItemLV2.SetChecked(indexing == TIndexing::None);
  NodeMenuItemLV2.SetChecked(indexing == TIndexing::Node);
  PieceMenuItemLV2.SetChecked(indexing == TIndexing::Piece);
  settings_.Indexing = indexing;
  DrawScene();
}

void TMainViewerForm::ZoomInMenuItemClick() {
  ZoomIn(view_);
  DrawScene();
}

void TMainViewerForm::ZoomOutMenuItemClick() {
  ZoomOut(view_);
  DrawScene();
}

void TMainViewerForm::UnZoomMenuItemClick() {
  Reload(this);
}

void TMainViewerForm::ChangeXYUnitScaleRatioClick() {
  // A text that fails the check, so that the box is always shown.
  std::string candidate = "Not A Positive Number";
  while (!gridvet::StrCanToPosF(candidate))
    candidate = platform::Application().Dialogs().InputBox(
        "XYUnitScaleRatio Editor", "New XYUnitScaleRatio: ", FormatGeneral(view_.XYUnitScaleRatio));
  view_.XYUnitScaleRatio = ToReal(candidate);
  Reload(this);
}

void TMainViewerForm::FormResize() {
  if (HeldMaximised(*this))
    return;
  if (session_.ProjectOpen()) {
    KeepShape(false);
    // Qt sets the viewport of the widget's own context at its next paint.
    if (ClientHeight() < view_.PreviousClientHeight)
      DrawScene();
    else if (drawn_)
      BuildScene(); // the labels that now have room; the paint replays it
  }
  view_.PreviousClientHeight = ClientHeight();
}

// While the user drags the frame the window manager decides the size, and
// the width asked for during the drag may not be the one the window ends
// with: once the drag is over the shape rule is applied again and the
// drawing made to fit what is shown.
void TMainViewerForm::FormExitSizeMove() {
  if (!session_.ProjectOpen() || HeldMaximised(*this))
    return;
  KeepShape(true);
  if (drawn_)
    DrawScene();
}

void TMainViewerForm::FormMouseDown(platform::TMouseButton button, int x, int y) {
  DragPress(view_, button == platform::TMouseButton::mbLeft, x, y);
}

void TMainViewerForm::FormMouseUp(platform::TMouseButton button, int x, int y) {
  (void)button;
  if (DragRelease(view_, session_.ProjectOpen(), x, y, ClientWidth(), ClientHeight()))
    DrawScene();
}

void TMainViewerForm::FormDestroy() {
  ReleaseRenderingContext();
}

void TMainViewerForm::FormClose(platform::TCloseAction& action) {
  // Hidden, never destroyed: showing it again keeps its state.
  action = platform::TCloseAction::caNone;
  coordination::Coordinator().HideTool(coordination::TToolWindow::MainViewer);
}

} // namespace orvane::viewers
