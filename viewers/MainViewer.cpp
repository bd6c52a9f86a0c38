/*
 * Shows the open model as a GL scene at the chosen division level. The View menu's items change
 * settings_ and call DrawScene, while zoom and drag go to navigation_, which calls back DrawScene
 * or Reload. DrawScene lays scene_ out for the form's client size and asks the GL view to repaint.
 * Replay, the view's draw callback, lays the scene out again when the surface size differs from
 * laidOutFor_, then replays scene_. Every layout adds one to drawCount_, and closing only hides
 * the form.
 */
#include "viewers/MainViewer.h"

#include "coordination/Coordinator.h"
#include "scene/GlRenderer.h"
#include "viewers/GlView.h"
#include "viewers/ViewerFrame.h"

#include <GL/gl.h>

#include <utility>

namespace orvane::viewers {

using namespace scene;

using platform::TMenuItem;

namespace {

// The constructor looks each item up by these object names with Find and dereferences the result,
// so a name changed here must change there too. The initial checks set here are Shaped, Discard
// (also disabled), SubElement, Node and Mesh Lines.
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
  // Checked while the lines are drawn, whether by the user's choice or
  // because they lie far enough apart.
  view.AddItem("MeshLinesMenuItem", "Mesh Lines").SetChecked(true);
  view.AddSeparator("N3");
  view.AddItem("ZoomInMenuItem", "Zoom In");
  view.AddItem("ZoomOutMenuItem", "Zoom Out");
  view.AddItem("UnZoomMenuItem", "UnZoom");
  view.AddSeparator("N5");
  view.AddItem("ChangeXYUnitScaleRatio", "Change XYUnitScaleRatio");
  return view;
}

} // namespace

// Members start in header order: ViewMenu before the item references that search it, and view_
// before navigation_, which takes it by reference along with callbacks for a redraw and a reload.
TMainViewerForm::TMainViewerForm(const session::TProjectSession& session,
                                 const coordination::TShellState& state,
                                 coordination::TWindowCoordinator& coordinator)
    : coordination::TToolForm("MainViewerForm"), session_(session), state_(state),
      coordinator_(coordinator), ViewMenu(BuildViewMenu(*this)),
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
      MeshLinesMenuItem(*ViewMenu.Find("MeshLinesMenuItem")),
      ZoomInMenuItem(*ViewMenu.Find("ZoomInMenuItem")),
      ZoomOutMenuItem(*ViewMenu.Find("ZoomOutMenuItem")),
      UnZoomMenuItem(*ViewMenu.Find("UnZoomMenuItem")),
      ChangeXYUnitScaleRatio(*ViewMenu.Find("ChangeXYUnitScaleRatio")),
      navigation_(
          *this, view_, [this] { DrawScene(); }, [this] { Reload(this); }) {
  SetCaption("Main Viewer");
  SetBounds(217, 115, 288, 213);
  SetConstraints(100, 100, 0, 0);
  UseViewerFrame(*this);
  SetZoomShortcuts(ZoomInMenuItem, ZoomOutMenuItem, UnZoomMenuItem);
  SetVisibleAtStart(true);
  ReloadMenuItem.OnClick = [this] { Reload(this); };
  ShapedMenuItem.OnClick = [this] { ShapedMenuItemClick(); };
  CoordinateMenuItem.OnClick = [this] { CoordinateMenuItemClick(); };
  MeshLinesMenuItem.OnClick = [this] { MeshLinesMenuItemClick(); };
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

  TGlErrorChecks checks;
  checks.AfterListBase = "MainViewer: test point 5: ";
  checks.AfterGlState = "MainViewer: test point 4: ";
  checks.AfterSetUp = "MainViewer: test point 3: ";
  checks.BeforeDrawing = "test point 2: ";
  checks.AfterDrawing = "main viewer test point 1: ";
  // The GL view sits on the client widget, and from here on every paint of it runs Replay.
  glView_ = new TGlView(ClientWidget(), std::move(checks));
  glView_->OnDraw = [this] { Replay(); };
}

TMainViewerForm::~TMainViewerForm() = default;

void TMainViewerForm::Replay() {
  // Before the first DrawScene there is no scene to replay, so a paint only sets a camera spanning
  // 0 to 1 on both axes.
  if (!drawn_) {
    SetupCamera(0, 1, 0, 1);
    return;
  }
  // A window shown again, or sized by the window manager, may paint at a
  // size its scene was not laid out for: numbers laid out for a larger
  // picture run into each other ("119153187221").
  if (laidOutFor_ != std::pair{glView_->width(), glView_->height()}) {
    // A layout made at paint time also counts in DrawCount, just as one made by DrawScene does.
    BuildScene(glView_->width(), glView_->height());
    ++drawCount_;
  }
  // The camera follows view_ before the scene is replayed, and glFlush pushes the queued GL
  // commands out before the paint returns.
  SetupCamera(view_);
  TGlRenderer gl(glView_->LabelScale(), true);
  ReplayScene(scene_, gl);
  glFlush();
}

// laidOutFor_ keeps logical pixels, but the label room is given in device pixels. For example, a
// 200 by 100 client at ratio 2 gives 400 by 200. meshLines starts true, and BuildMainScene may
// report through it that the lines were left out.
void TMainViewerForm::BuildScene(int clientWidth, int clientHeight) {
  bool meshLines = true;
  laidOutFor_ = {clientWidth, clientHeight};
  const double ratio = glView_->devicePixelRatioF();
  scene_ = BuildMainScene(
      session_.Model(), settings_, view_, state_.SelectedBlock,
      LabelRoom(view_, clientWidth * ratio, clientHeight * ratio, glView_->LabelScale()),
      &meshLines);
  // The check follows what was drawn, so a zoom that crowds the lines can clear it without a
  // click.
  MeshLinesMenuItem.SetChecked(meshLines);
}

void TMainViewerForm::DrawScene() {
  // The client area as the form has it: the GL surface of a hidden window
  // keeps its old size until the window shows.
  BuildScene(ClientWidth(), ClientHeight());
  // From now on Replay replays the scene instead of only setting a camera, and a finished drag of
  // the frame may redraw.
  drawn_ = true;
  ++drawCount_;
  // Because the scene was just laid out at this size, Replay lays it out again only if the GL
  // surface's size differs.
  glView_->Redraw();
}

void TMainViewerForm::ReloadMenuItemClick(platform::TForm* sender) {
  (void)sender;
  // With no project open, the whole View menu is disabled and nothing is drawn.
  if (!session_.ProjectOpen()) {
    ViewMenu.SetEnabled(false);
    return;
  }
  // The view is fitted to the model afresh before the first draw, and the menu comes back only
  // after the draw.
  FitMainView(session_.Model(), view_);
  navigation_.KeepShape(true);
  DrawScene();
  ViewMenu.SetEnabled(true);
}

// Each toggle makes the item's check the source of truth: the check is copied into settings_, then
// a full redraw follows.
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

void TMainViewerForm::MeshLinesMenuItemClick() {
  // From now on the user's choice, whatever the zoom.
  settings_.MeshLines = !MeshLinesMenuItem.Checked();
  DrawScene();
}

// The three level items act as a radio group, so only the picked one stays checked. The indexing
// items below work the same way.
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

// navigation_ does its own redraw through the DrawScene callback it got at construction.
void TMainViewerForm::ZoomInMenuItemClick() {
  navigation_.ZoomIn();
}

void TMainViewerForm::ZoomOutMenuItemClick() {
  navigation_.ZoomOut();
}

void TMainViewerForm::UnZoomMenuItemClick() {
  navigation_.UnZoom();
}

void TMainViewerForm::ChangeXYUnitScaleRatioClick() {
  navigation_.ChangeXYUnitScaleRatio();
}

void TMainViewerForm::FormResize() {
  // While the form is held maximised, a resize changes nothing, not even the recorded height.
  if (HeldMaximised(*this))
    return;
  if (session_.ProjectOpen()) {
    navigation_.KeepShape(false);
    // The paint lays the scene out for the size it draws at (Replay), with
    // the labels that now have room; a drag of the frame brings many resize
    // events and one paint a frame.
    glView_->update();
  }
  // The height is recorded on every other resize, whether or not a project is open.
  view_.PreviousClientHeight = ClientHeight();
}

// The drawing is made to fit what is shown once a drag of the frame is over.
void TMainViewerForm::FormExitSizeMove() {
  // navigation_ decides whether the finished drag calls for a redraw, and drawn_ stops a window
  // that never drew from drawing now.
  if (navigation_.EndSizeMove(session_.ProjectOpen()) && drawn_)
    DrawScene();
}

void TMainViewerForm::FormMouseDown(platform::TMouseButton button, int x, int y) {
  navigation_.MouseDown(button, x, y);
}

void TMainViewerForm::FormMouseUp(platform::TMouseButton button, int x, int y) {
  (void)button;
  // The button is not passed on, but whether a project is open is.
  navigation_.MouseUp(session_.ProjectOpen(), x, y);
}

void TMainViewerForm::FormClose(platform::TCloseAction& action) {
  // Hidden, never destroyed: showing it again keeps its state.
  action = platform::TCloseAction::caNone;
  coordinator_.HideTool(coordination::TToolWindow::MainViewer);
}

} // namespace orvane::viewers
