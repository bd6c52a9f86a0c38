#include "viewers/AnalyzeResultViewer.h"

#include "analysis/AnalysisPaths.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "scene/GlRenderer.h"
#include "scene/ResultLegend.h"
#include "scene/ResultProbe.h"
#include "viewers/GlView.h"
#include "viewers/ViewerFrame.h"

#include <GL/gl.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <string>
#include <utility>

namespace orvane::viewers {

using namespace scene;

using platform::TMenuItem;

namespace {

TMenuItem& BuildViewMenu(platform::TForm& form) {
  TMenuItem& view = form.Menu().AddMenu("ViewMenu", "View");
  view.AddItem("ReloadMenuItem", "Reload");
  view.AddSeparator("N1");
  // No item shows a check mark until the user picks one, though nodes are
  // numbered from the start.
  TMenuItem& indexing = view.AddSubmenu("IndexingSelectionMenuItem", "Indexing Selection");
  indexing.AddItem("NoneMenuItemLV2", "None");
  indexing.AddItem("NodeMenuItemLV2", "Node");
  indexing.AddItem("PieceMenuItemLV2", "Piece");
  view.AddItem("CoordinateMenuItem", "Coordinate").SetEnabled(false);
  view.AddItem("MeshLinesMenuItem", "Mesh Lines").SetChecked(true);
  view.AddSeparator("N2");
  view.AddItem("ZoomInMenuItem", "Zoom In");
  view.AddItem("ZoomOutMenuItem", "Zoom Out");
  view.AddItem("UnZoomMenuItem", "UnZoom");
  view.AddSeparator("N3");
  view.AddItem("ChangeXYUnitScaleRatio", "Change XYUnitScaleRatio");
  view.AddSeparator("N4");
  view.AddItem("LegendMenuItem", "Legend").SetChecked(true);
  view.AddItem("FixedRangeMenuItem", "Fixed Range...");
  // Usable once a result with displacements is loaded.
  view.AddItem("DeformedShapeMenuItem", "Deformed Shape").SetEnabled(false);
  view.AddItem("DeformationScaleMenuItem", "Deformation Scale...").SetEnabled(false);
  return view;
}

bool ShowsResults(const session::TProjectSession& session, const coordination::TShellState& state) {
  return state.AnalysisMode && session.ProjectOpen();
}

// + (or =, its unshifted key) and - zoom, 0 undoes the zoom, as the menu
// items would: through their enabled state and the handler boundary.
class TZoomKeys : public QObject {
public:
  TZoomKeys(QObject* parent, TMenuItem& in, TMenuItem& out, TMenuItem& unzoom)
      : QObject(parent), in_(in), out_(out), unzoom_(unzoom) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress)
      return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
      return false;
    switch (key->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return in_.ClickAsUser();
    case Qt::Key_Minus:
      return out_.ClickAsUser();
    case Qt::Key_0:
      return unzoom_.ClickAsUser();
    default:
      return false;
    }
  }

private:
  TMenuItem& in_;
  TMenuItem& out_;
  TMenuItem& unzoom_;
};

} // namespace

TAnalyzeResultViewerForm::TAnalyzeResultViewerForm(const session::TProjectSession& session,
                                                   session::TResultSession& results,
                                                   const coordination::TShellState& state,
                                                   const scene::TColourRamp& ramp)
    : platform::TForm("AnalyzeResultViewerForm"), session_(session), results_(results),
      state_(state), ramp_(ramp), ViewMenu(BuildViewMenu(*this)),
      ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")),
      IndexingSelectionMenuItem(*ViewMenu.Find("IndexingSelectionMenuItem")),
      NoneMenuItemLV2(*ViewMenu.Find("NoneMenuItemLV2")),
      NodeMenuItemLV2(*ViewMenu.Find("NodeMenuItemLV2")),
      PieceMenuItemLV2(*ViewMenu.Find("PieceMenuItemLV2")),
      CoordinateMenuItem(*ViewMenu.Find("CoordinateMenuItem")),
      MeshLinesMenuItem(*ViewMenu.Find("MeshLinesMenuItem")),
      ZoomInMenuItem(*ViewMenu.Find("ZoomInMenuItem")),
      ZoomOutMenuItem(*ViewMenu.Find("ZoomOutMenuItem")),
      UnZoomMenuItem(*ViewMenu.Find("UnZoomMenuItem")),
      ChangeXYUnitScaleRatio(*ViewMenu.Find("ChangeXYUnitScaleRatio")),
      LegendMenuItem(*ViewMenu.Find("LegendMenuItem")),
      FixedRangeMenuItem(*ViewMenu.Find("FixedRangeMenuItem")),
      DeformedShapeMenuItem(*ViewMenu.Find("DeformedShapeMenuItem")),
      DeformationScaleMenuItem(*ViewMenu.Find("DeformationScaleMenuItem")),
      navigation_(
          *this, view_, [this] { DrawResults(); }, [this] { ReloadMenuItemClick(); }) {
  SetCaption("Analysis Result");
  SetBounds(214, 114, 324, 248);
  SetConstraints(100, 100, 0, 0);
  UseViewerFrame(*this);
  SetVisibleAtStart(false);
  ReloadMenuItem.OnClick = [this] { ReloadMenuItemClick(); };
  NoneMenuItemLV2.OnClick = [this] { IndexingMenuItemClick(TIndexing::None); };
  NodeMenuItemLV2.OnClick = [this] { IndexingMenuItemClick(TIndexing::Node); };
  PieceMenuItemLV2.OnClick = [this] { IndexingMenuItemClick(TIndexing::Piece); };
  CoordinateMenuItem.OnClick = [this] { CoordinateMenuItemClick(); };
  MeshLinesMenuItem.OnClick = [this] { MeshLinesMenuItemClick(); };
  ZoomInMenuItem.OnClick = [this] { ZoomInMenuItemClick(); };
  ZoomOutMenuItem.OnClick = [this] { ZoomOutMenuItemClick(); };
  UnZoomMenuItem.OnClick = [this] { UnZoomMenuItemClick(); };
  ChangeXYUnitScaleRatio.OnClick = [this] { ChangeXYUnitScaleRatioClick(); };
  LegendMenuItem.OnClick = [this] { LegendMenuItemClick(); };
  FixedRangeMenuItem.OnClick = [this] { FixedRangeMenuItemClick(); };
  DeformedShapeMenuItem.OnClick = [this] { DeformedShapeMenuItemClick(); };
  DeformationScaleMenuItem.OnClick = [this] { DeformationScaleMenuItemClick(); };

  // The probe's line lies under the plot, outside the client area, so the
  // shape rule keeps applying to the plot alone.
  QStatusBar* status = Window()->statusBar();
  status->setSizeGripEnabled(false);
  probeLine_ = new QLabel(status);
  probeLine_->setObjectName("ProbeLine");
  status->addWidget(probeLine_, 1);
  keys_ = new TZoomKeys(Window(), ZoomInMenuItem, ZoomOutMenuItem, UnZoomMenuItem);
  Window()->installEventFilter(keys_);

  TGlErrorChecks checks;
  checks.AfterDrawing = "glerr:";
  glView_ = new TGlView(ClientWidget(), std::move(checks));
  glView_->OnDraw = [this] { Replay(); };
}

void TAnalyzeResultViewerForm::FormCreate() {
  view_.XYUnitScaleRatio = 1.0;
  view_.MarginRatio = 0.1;
  view_.DragActive = false;
  indexing_ = TIndexing::Node;
  SetClientWidth(300);
}

// The ramp texture is loaded by the scene itself, at every redraw.
void TAnalyzeResultViewerForm::Replay() {
  if (!Loaded()) {
    SetupCamera(0, 1, 0, 1); // the background only
    return;
  }
  SetupCamera(view_);
  TGlRenderer gl;
  ReplayScene(scene_, gl);
  glFlush();
}

TResultDrawing TAnalyzeResultViewerForm::Drawing() const {
  TResultDrawing drawing;
  drawing.Quantity = quantity_;
  drawing.Indexing = indexing_;
  drawing.Legend = legend_;
  drawing.FixedRange = fixedRange_;
  drawing.Deformed = deformed_;
  drawing.DeformationScale = deformationScale_;
  drawing.ClientWidth = ClientWidth();
  drawing.ClientHeight = ClientHeight();
  drawing.LabelScale = glView_->LabelScale();
  drawing.MeshLines = meshLines_;
  return drawing;
}

void TAnalyzeResultViewerForm::DrawResults() {
  const TResultData* data = Loaded() ? results_.Current() : nullptr;
  bool meshLines = true;
  scene_ = data ? BuildResultScene(*data, Drawing(), view_, range_, ramp_, &meshLines) : TScene{};
  MeshLinesMenuItem.SetChecked(meshLines);
  ++drawCount_;
  glView_->Redraw();
}

void TAnalyzeResultViewerForm::ReloadMenuItemClick() {
  ++reloadCount_;
  const TResultQuantityId quantity = state_.ResultQuantity;
  const std::string problem =
      results_.Reload(AnalysisPathsUnder(state_.StartupDirectory), quantity, session_.ModelState());
  if (!problem.empty()) {
    // The set shown stays, unless the session dropped it with its files.
    if (!results_.Current())
      FitToResults();
    platform::Application().Dialogs().ShowMessage(problem);
    return;
  }
  quantity_ = quantity;
  FitToResults();
}

void TAnalyzeResultViewerForm::FitToResults() {
  SetProbeText({});
  const TResultData* data = results_.Current();
  loaded_ = data != nullptr;
  const bool displaced = data && HasSolverColumns(*data);
  DeformedShapeMenuItem.SetEnabled(displaced);
  DeformationScaleMenuItem.SetEnabled(displaced);
  if (!data) {
    DrawResults();
    return;
  }
  FitResultView(*data, quantity_, view_, range_);
  if (displaced && !userScale_)
    deformationScale_ = AutomaticDeformationScale(*data, view_);
  if (legend_)
    WidenForLegend(view_);
  navigation_.KeepShape(false);
  DrawResults();
}

void TAnalyzeResultViewerForm::IndexingMenuItemClick(TIndexing indexing) {
  NoneMenuItemLV2.SetChecked(indexing == TIndexing::None);
  NodeMenuItemLV2.SetChecked(indexing == TIndexing::Node);
  PieceMenuItemLV2.SetChecked(indexing == TIndexing::Piece);
  indexing_ = indexing;
  DrawResults();
}

void TAnalyzeResultViewerForm::MeshLinesMenuItemClick() {
  // From now on the user's choice, whatever the zoom.
  meshLines_ = !MeshLinesMenuItem.Checked();
  DrawResults();
}

void TAnalyzeResultViewerForm::CoordinateMenuItemClick() {
  // Kept for a coordinate display that the drawing does not have.
  CoordinateMenuItem.SetChecked(!CoordinateMenuItem.Checked());
  DrawResults();
}

void TAnalyzeResultViewerForm::ZoomInMenuItemClick() {
  navigation_.ZoomIn();
}

void TAnalyzeResultViewerForm::ZoomOutMenuItemClick() {
  navigation_.ZoomOut();
}

void TAnalyzeResultViewerForm::UnZoomMenuItemClick() {
  navigation_.UnZoom();
}

void TAnalyzeResultViewerForm::ChangeXYUnitScaleRatioClick() {
  navigation_.ChangeXYUnitScaleRatio();
}

void TAnalyzeResultViewerForm::LegendMenuItemClick() {
  legend_ = !legend_;
  LegendMenuItem.SetChecked(legend_);
  // The band changes the window's shape: fit again, to the set already read.
  FitToResults();
}

void TAnalyzeResultViewerForm::FixedRangeMenuItemClick() {
  // Cancel gives back the current text, which always reads, so Cancel ends
  // the asking.
  platform::IDialogs& dialogs = platform::Application().Dialogs();
  const std::string current = FixedRangeText(fixedRange_);
  std::optional<TValueRange> range = fixedRange_;
  for (;;) {
    const std::string problem = FixedRangeProblem(
        dialogs.InputBox("Fixed Range",
                         "Minimum and maximum (empty for the values' own): ", current),
        range);
    if (problem.empty())
      break;
    dialogs.ShowMessage(problem);
  }
  fixedRange_ = range;
  FixedRangeMenuItem.SetChecked(fixedRange_.has_value());
  DrawResults();
}

void TAnalyzeResultViewerForm::DeformedShapeMenuItemClick() {
  deformed_ = !deformed_;
  DeformedShapeMenuItem.SetChecked(deformed_);
  SetProbeText({});
  DrawResults();
}

void TAnalyzeResultViewerForm::DeformationScaleMenuItemClick() {
  deformationScale_ = AskPositiveReal(
      "Deformation Scale", "New deformation scale: ", deformationScale_, kScaleNotPositive);
  userScale_ = true;
  SetProbeText({});
  DrawResults();
}

void TAnalyzeResultViewerForm::SetProbeText(const std::string& text) {
  probeText_ = text;
  probeLine_->setText(QString::fromStdString(text));
}

void TAnalyzeResultViewerForm::Probe(int x, int y) {
  // The legend's panel hides whatever lies under it.
  if (legend_ && x >= LegendLeft(ClientWidth(), ClientHeight()))
    return;
  const TResultData* held = results_.Current();
  if (!held)
    return;
  const TResultData& data = *held;
  const bool deformed = deformed_ && HasSolverColumns(data);
  const TProbe probe = ProbeResult(
      data.ResultElements, DrawnNodePositions(data, deformed, deformationScale_),
      NodalValues(data, quantity_), PixelToModel(view_, ClientWidth(), ClientHeight(), x, y));
  SetProbeText(scene::ProbeText(probe));
}

void TAnalyzeResultViewerForm::FormExitSizeMove() {
  // A drag of the frame may end at any width: the plot fits the height.
  if (navigation_.EndSizeMove(ShowsResults(session_, state_)))
    DrawResults();
}

void TAnalyzeResultViewerForm::FormResize() {
  if (!ShowsResults(session_, state_))
    return;
  navigation_.KeepShape(false);
  DrawResults();
}

void TAnalyzeResultViewerForm::FormMouseDown(platform::TMouseButton button, int x, int y) {
  navigation_.MouseDown(button, x, y);
}

void TAnalyzeResultViewerForm::FormMouseUp(platform::TMouseButton button, int x, int y) {
  // A left click that did not move is a probe as well as a (still) drag.
  const bool click = view_.DragActive && button == platform::TMouseButton::mbLeft &&
                     x == view_.DragStartX && y == view_.DragStartY;
  navigation_.MouseUp(session_.ProjectOpen(), x, y);
  if (click && Loaded())
    Probe(x, y);
}

void TAnalyzeResultViewerForm::FormClose(platform::TCloseAction& action) {
  // Only leaving analysis mode hides it.
  action = platform::TCloseAction::caNone;
  platform::Application().Dialogs().ShowMessage("This window cannot be closed in analyzing mode");
}

} // namespace orvane::viewers
