#include "viewers/AnalyzeResultViewer.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultSection.h"
#include "model/InOutError.h"
#include "model/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "scene/GlRenderer.h"
#include "scene/ResultLegend.h"
#include "scene/ResultProbe.h"
#include "viewers/GlView.h"
#include "viewers/ResultExport.h"
#include "viewers/ViewerFrame.h"

#include <GL/gl.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace orvane::viewers {

using namespace scene;

using platform::TMenuItem;

namespace {

TMenuItem& BuildViewMenu(platform::TForm& form) {
  // In analysis mode the main control window's File menu is off: the
  // result table is exported from here.
  form.Menu().AddMenu("FileMenu", "File").AddItem("ExportResultsMenuItem", "Export Results...");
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
  view.AddSeparator("N5");
  view.AddItem("ContourLinesMenuItem", "Contour Lines");
  view.AddItem("ContourLevelsMenuItem", "Contour Levels...");
  // Usable once a result with stresses is loaded.
  view.AddItem("PrincipalDirectionsMenuItem", "Principal Directions").SetEnabled(false);
  view.AddSeparator("N6");
  view.AddItem("SectionMenuItem", "Section...");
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

// A left drag with Shift held draws the line of a section instead of
// panning: it is taken from the client area before the form's own press
// and release handlers see it.
class TSectionDrag : public QObject {
public:
  TSectionDrag(QObject* parent, TAnalyzeResultViewerForm& viewer)
      : QObject(parent), viewer_(viewer) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The section belongs to the viewer: hidden with it when analysis mode
    // ends (a minimised viewer's hide comes from the system and leaves it).
    if (type == QEvent::Hide && watched == viewer_.Window() && !event->spontaneous()) {
      viewer_.sectionViewer_->Hide();
      return false;
    }
    if (watched != viewer_.ClientWidget())
      return false;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
      return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint p = mouse->position().toPoint();
    bool taken = false;
    platform::RunHandler([&] {
      if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ShiftModifier) &&
            viewer_.Loaded()) {
          viewer_.SectionDragStart(p.x(), p.y());
          taken = true;
        }
      } else if (viewer_.dragStart_) {
        taken = true;
        if (type == QEvent::MouseMove)
          viewer_.SectionDragMove(p.x(), p.y());
        else if (mouse->button() == Qt::LeftButton)
          viewer_.SectionDragEnd(p.x(), p.y());
      }
    });
    return taken;
  }

private:
  TAnalyzeResultViewerForm& viewer_;
};

std::string SectionLineProblem(const std::string& text, std::optional<TSectionLine>& line) {
  std::vector<double> numbers;
  if (std::string problem = ParseRealList(text, numbers); !problem.empty())
    return problem;
  if (numbers.empty()) {
    line.reset();
    return {};
  }
  if (numbers.size() != 4)
    return kSectionNeedsFour;
  if (numbers[0] == numbers[2] && numbers[1] == numbers[3])
    return kSectionTooShort;
  line = TSectionLine{numbers[0], numbers[1], numbers[2], numbers[3]};
  return {};
}

std::string SectionLineText(const std::optional<TSectionLine>& line) {
  if (!line)
    return {};
  return FormatGeneral(line->X1) + " " + FormatGeneral(line->Y1) + " " + FormatGeneral(line->X2) +
         " " + FormatGeneral(line->Y2);
}

std::string ContourLevelsProblem(const std::string& text, int& levels) {
  if (text.empty()) {
    levels = 0;
    return {};
  }
  std::int32_t value = 0;
  // Only decimal digits: "$10" would read as hexadecimal.
  if (text.find_first_not_of("0123456789") != std::string::npos || !ParseInteger(text, value) ||
      value > kMostContourLevels)
    return kContourLevelsOutOfRange;
  levels = value;
  return {};
}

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
      ContourLinesMenuItem(*ViewMenu.Find("ContourLinesMenuItem")),
      ContourLevelsMenuItem(*ViewMenu.Find("ContourLevelsMenuItem")),
      PrincipalDirectionsMenuItem(*ViewMenu.Find("PrincipalDirectionsMenuItem")),
      SectionMenuItem(*ViewMenu.Find("SectionMenuItem")), FileMenu(*Menu().Find("FileMenu")),
      ExportResultsMenuItem(*Menu().Find("ExportResultsMenuItem")),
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
  ContourLinesMenuItem.OnClick = [this] { ContourLinesMenuItemClick(); };
  ContourLevelsMenuItem.OnClick = [this] { ContourLevelsMenuItemClick(); };
  PrincipalDirectionsMenuItem.OnClick = [this] { PrincipalDirectionsMenuItemClick(); };
  SectionMenuItem.OnClick = [this] { SectionMenuItemClick(); };
  ExportResultsMenuItem.OnClick = [this] { ExportResultsMenuItemClick(); };

  // The probe's line lies under the plot, outside the client area, so the
  // shape rule keeps applying to the plot alone.
  QStatusBar* status = Window()->statusBar();
  status->setSizeGripEnabled(false);
  probeLine_ = new QLabel(status);
  probeLine_->setObjectName("ProbeLine");
  status->addWidget(probeLine_, 1);
  keys_ = new TZoomKeys(Window(), ZoomInMenuItem, ZoomOutMenuItem, UnZoomMenuItem);
  Window()->installEventFilter(keys_);
  sectionDrag_ = new TSectionDrag(Window(), *this);
  ClientWidget()->installEventFilter(sectionDrag_);
  Window()->installEventFilter(sectionDrag_);
  sectionViewer_ = std::make_unique<TSectionViewerForm>();

  TGlErrorChecks checks;
  checks.AfterDrawing = "glerr:";
  glView_ = new TGlView(ClientWidget(), std::move(checks));
  glView_->OnDraw = [this] { Replay(); };
}

TAnalyzeResultViewerForm::~TAnalyzeResultViewerForm() {
  // The window and its client area outlive this part of the form and still
  // have events while they go; none may reach the section's filter then.
  ClientWidget()->removeEventFilter(sectionDrag_);
  Window()->removeEventFilter(sectionDrag_);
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
  // A window shown again, or sized by the window manager, may paint at a
  // size its scene was not laid out for: the Min and Max marks and the
  // numbers kept clear of them were placed for another picture.
  if (laidOutFor_ != std::pair{glView_->width(), glView_->height()}) {
    BuildScene(glView_->width(), glView_->height());
    ++drawCount_;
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
  drawing.ContourLines = contourLines_;
  drawing.ContourLevelCount = contourLevels_;
  drawing.PrincipalDirections = principal_;
  drawing.Section = sectionLine_;
  return drawing;
}

void TAnalyzeResultViewerForm::BuildScene(int clientWidth, int clientHeight) {
  const TResultData* data = Loaded() ? results_.Current() : nullptr;
  TResultDrawing drawing = Drawing();
  drawing.ClientWidth = clientWidth;
  drawing.ClientHeight = clientHeight;
  laidOutFor_ = {clientWidth, clientHeight};
  bool meshLines = true;
  scene_ = data ? sceneBuilder_.Build(*data, drawing, view_, range_, ramp_, &meshLines) : TScene{};
  MeshLinesMenuItem.SetChecked(meshLines);
}

void TAnalyzeResultViewerForm::DrawResults() {
  // The client area as the form has it: the GL surface of a hidden window
  // keeps its old size until the window shows.
  BuildScene(ClientWidth(), ClientHeight());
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
  PrincipalDirectionsMenuItem.SetEnabled(displaced);
  if (!data) {
    if (sectionViewer_->Visible())
      sectionViewer_->ClearSection();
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
  // A section on show follows the set and the quantity.
  if (sectionLine_ && sectionViewer_->Visible())
    ShowSection(true);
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

void TAnalyzeResultViewerForm::ContourLinesMenuItemClick() {
  contourLines_ = !contourLines_;
  ContourLinesMenuItem.SetChecked(contourLines_);
  DrawResults();
}

void TAnalyzeResultViewerForm::ContourLevelsMenuItemClick() {
  // Cancel gives back the current count, which always reads.
  platform::IDialogs& dialogs = platform::Application().Dialogs();
  const std::string current = contourLevels_ == 0 ? "" : std::to_string(contourLevels_);
  int levels = contourLevels_;
  for (;;) {
    const std::string problem = ContourLevelsProblem(
        dialogs.InputBox("Contour Levels", kContourLevelsPrompt, current), levels);
    if (problem.empty())
      break;
    dialogs.ShowMessage(problem);
  }
  contourLevels_ = levels;
  // Whoever sets the levels wants to see the lines.
  contourLines_ = true;
  ContourLinesMenuItem.SetChecked(true);
  DrawResults();
}

void TAnalyzeResultViewerForm::PrincipalDirectionsMenuItemClick() {
  principal_ = !principal_;
  PrincipalDirectionsMenuItem.SetChecked(principal_);
  DrawResults();
}

void TAnalyzeResultViewerForm::SectionMenuItemClick() {
  // Cancel gives back the line drawn, which reads again and shows it anew.
  platform::IDialogs& dialogs = platform::Application().Dialogs();
  const std::string current = SectionLineText(sectionLine_);
  std::optional<TSectionLine> line = sectionLine_;
  for (;;) {
    const std::string problem =
        SectionLineProblem(dialogs.InputBox("Section", kSectionPrompt, current), line);
    if (problem.empty())
      break;
    dialogs.ShowMessage(problem);
  }
  SetSectionLine(line);
}

void TAnalyzeResultViewerForm::SetSectionLine(const std::optional<TSectionLine>& line) {
  sectionLine_ = line;
  DrawResults();
  if (sectionLine_)
    ShowSection(false);
  else
    sectionViewer_->Hide();
}

void TAnalyzeResultViewerForm::ShowSection(bool quiet) {
  const TResultData* data = Loaded() ? results_.Current() : nullptr;
  if (!data || !sectionLine_)
    return;
  const TSectionLine& l = *sectionLine_;
  if (!sectionPlaced_) {
    // First under this window's frame, where it hides none of the plot.
    sectionPlaced_ = true;
    PlaceBelow(*sectionViewer_);
  }
  // The box is shown outside the handler of the refusal: a box shown while
  // an error is being handled is the one an escaped error brings.
  std::string refusal;
  try {
    sectionViewer_->ShowSection(SampleSection(*data, l.X1, l.Y1, l.X2, l.Y2), quantity_);
  } catch (const EProjectError& error) {
    refusal = error.what();
  }
  if (refusal.empty())
    return;
  // The line stays drawn where the user put it.
  sectionViewer_->ClearSection();
  if (!quiet)
    platform::Application().Dialogs().ShowMessage(refusal);
}

void TAnalyzeResultViewerForm::PlaceBelow(platform::TForm& form) const {
  const platform::TScreenArea area = platform::AvailableScreenArea();
  int top = Top() + FrameHeight();
  if (area.Height > 0 && top + form.FrameHeight() > area.Top + area.Height)
    top = std::max(area.Top, area.Top + area.Height - form.FrameHeight());
  form.SetBounds(Left(), top, form.Width(), form.Height());
}

void TAnalyzeResultViewerForm::SectionDragStart(int x, int y) {
  dragStart_ = {x, y};
  lineBeforeDrag_ = sectionLine_;
}

void TAnalyzeResultViewerForm::SectionDragMove(int x, int y) {
  // The line follows the pointer while the button is held.
  const TViewPoint from =
      PixelToModel(view_, ClientWidth(), ClientHeight(), dragStart_->first, dragStart_->second);
  const TViewPoint to = PixelToModel(view_, ClientWidth(), ClientHeight(), x, y);
  sectionLine_ = TSectionLine{from.x, from.y, to.x, to.y};
  DrawResults();
}

void TAnalyzeResultViewerForm::SectionDragEnd(int x, int y) {
  const auto [startX, startY] = *dragStart_;
  dragStart_.reset();
  if (std::abs(x - startX) < kShortestSectionDrag && std::abs(y - startY) < kShortestSectionDrag) {
    // Too short to be a line: the one before stays, and its section.
    sectionLine_ = lineBeforeDrag_;
    DrawResults();
    return;
  }
  const TViewPoint from = PixelToModel(view_, ClientWidth(), ClientHeight(), startX, startY);
  const TViewPoint to = PixelToModel(view_, ClientWidth(), ClientHeight(), x, y);
  SetSectionLine(TSectionLine{from.x, from.y, to.x, to.y});
}

void TAnalyzeResultViewerForm::ExportResultsMenuItemClick() {
  const std::string done = ExportResults(session_, state_.StartupDirectory);
  if (!done.empty())
    SetProbeText(done);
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
  // The paint lays the scene out for the size it draws at (Replay): a drag
  // of the frame brings many resize events, a shape kept brings one more,
  // and a scene built and drawn for each of them froze a large mesh's
  // window for seconds.
  glView_->update();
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
