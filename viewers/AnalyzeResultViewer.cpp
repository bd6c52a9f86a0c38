#include "viewers/AnalyzeResultViewer.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultData.h"
#include "analysis/ResultReaders.h"
#include "gridvet/GridVet.h"
#include "model/NumberFormat.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "shell/ShellState.h"
#include "viewers/ColourRamp.h"
#include "viewers/GlView.h"
#include "viewers/SharedRenderingContext.h"
#include "viewers/scene/GlRenderer.h"

#include <GL/glu.h>

#include <charconv>
#include <string>

namespace orvane::viewers {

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
  view.AddSeparator("N2");
  view.AddItem("ZoomInMenuItem", "Zoom In");
  view.AddItem("ZoomOutMenuItem", "Zoom Out");
  view.AddItem("UnZoomMenuItem", "UnZoom");
  view.AddSeparator("N3");
  view.AddItem("ChangeXYUnitScaleRatio", "Change XYUnitScaleRatio");
  return view;
}

double ToReal(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool ShowsResults() {
  const shell::TShellState& s = shell::ShellState();
  return s.AnalysisMode && s.ProjectOpen;
}

} // namespace

TAnalyzeResultViewerForm::TAnalyzeResultViewerForm()
    : platform::TForm("AnalyzeResultViewerForm"), ViewMenu(BuildViewMenu(*this)),
      ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")),
      IndexingSelectionMenuItem(*ViewMenu.Find("IndexingSelectionMenuItem")),
      NoneMenuItemLV2(*ViewMenu.Find("NoneMenuItemLV2")),
      NodeMenuItemLV2(*ViewMenu.Find("NodeMenuItemLV2")),
      PieceMenuItemLV2(*ViewMenu.Find("PieceMenuItemLV2")),
      CoordinateMenuItem(*ViewMenu.Find("CoordinateMenuItem")),
      ZoomInMenuItem(*ViewMenu.Find("ZoomInMenuItem")),
      ZoomOutMenuItem(*ViewMenu.Find("ZoomOutMenuItem")),
      UnZoomMenuItem(*ViewMenu.Find("UnZoomMenuItem")),
      ChangeXYUnitScaleRatio(*ViewMenu.Find("ChangeXYUnitScaleRatio")) {
  SetCaption("Analysis Result");
  SetBounds(214, 114, 324, 248);
  SetConstraints(100, 100, 0, 0);
  SetBorderIcons(platform::biSystemMenu | platform::biMinimize);
  SetVisibleAtStart(false);
  ReloadMenuItem.OnClick = [this] { ReloadMenuItemClick(); };
  NoneMenuItemLV2.OnClick = [this] { IndexingMenuItemClick(TIndexing::None); };
  NodeMenuItemLV2.OnClick = [this] { IndexingMenuItemClick(TIndexing::Node); };
  PieceMenuItemLV2.OnClick = [this] { IndexingMenuItemClick(TIndexing::Piece); };
  CoordinateMenuItem.OnClick = [this] { CoordinateMenuItemClick(); };
  ZoomInMenuItem.OnClick = [this] { ZoomInMenuItemClick(); };
  ZoomOutMenuItem.OnClick = [this] { ZoomOutMenuItemClick(); };
  UnZoomMenuItem.OnClick = [this] { UnZoomMenuItemClick(); };
  ChangeXYUnitScaleRatio.OnClick = [this] { ChangeXYUnitScaleRatioClick(); };

  glView_ = new TGlView(ClientWidget());
  glView_->OnDraw = [this] { Replay(); };
}

void TAnalyzeResultViewerForm::FormCreate() {
  view_.XYUnitScaleRatio = 1.0;
  view_.MarginRatio = 0.1;
  view_.DragActive = false;
  coordinate_ = false;
  indexing_ = TIndexing::Node;
  SetClientWidth(300);
}

void TAnalyzeResultViewerForm::SetupRenderingContext() {
  TSharedRenderingContext& slot = SharedRenderingContext();
  slot.Exists = false;
  slot.Surface = this;
  // The context is Qt's: its glyph lists were built when it was created, and
  // the ramp texture is loaded by the scene itself, at every redraw.
  glListBase(1);
  SetViewerGlState();
  slot.Exists = true;
}

void TAnalyzeResultViewerForm::CheckGlError() {
  const GLenum code = glGetError();
  if (code == GL_NO_ERROR)
    return;
  const auto* text = reinterpret_cast<const char*>(gluErrorString(code));
  platform::Application().Dialogs().ShowInformation(std::string("glerr:") + (text ? text : ""));
}

void TAnalyzeResultViewerForm::Replay() {
  if (!loaded_) {
    SetupCamera(0, 1, 0, 1); // the background only
    return;
  }
  SetupCamera(view_);
  TGlRenderer gl;
  ReplayScene(scene_, gl);
  glFlush();
}

void TAnalyzeResultViewerForm::DrawResults() {
  scene_ =
      loaded_ ? BuildResultScene(TheResultData(), quantity_, indexing_, view_, range_, ColourRamp())
              : TScene{};
  ++drawCount_;
  if (!glView_->Begin())
    return; // not shown yet: the first paint draws the scene
  SetupRenderingContext();
  Replay();
  CheckGlError();
  glView_->End();
}

void TAnalyzeResultViewerForm::ReloadMenuItemClick() {
  ++reloadCount_;
  // Until the three files have been read and found to fit, the arrays may
  // be half new and half old: nothing is drawn from them.
  loaded_ = false;
  quantity_ = shell::ShellState().ResultQuantity;
  const TAnalysisPaths paths = AnalysisPathsUnder(shell::ShellState().StartupDirectory);
  TResultData& data = TheResultData();
  try {
    ReadNodeFile(paths.NodeFile, data);
    ReadElementFile(paths.ElementFile, data);
    ReadResultFile(paths.ResultFile, data.ResultValues);
  } catch (...) {
    // The error goes on to the handler's box; the old picture goes now.
    DrawResults();
    throw;
  }
  if (const std::string mismatch = ResultSceneMismatch(data, quantity_); !mismatch.empty()) {
    DrawResults();
    platform::Application().Dialogs().ShowMessage(mismatch);
    return;
  }
  FitResultView(data, quantity_, view_, range_);
  loaded_ = true;
  SetClientWidth(ScreenBoundClientWidth(*this, MatchClientWidth(view_, ClientHeight())));
  DrawResults();
}

void TAnalyzeResultViewerForm::IndexingMenuItemClick(TIndexing indexing) {
  NoneMenuItemLV2.SetChecked(indexing == TIndexing::None);
  NodeMenuItemLV2.SetChecked(indexing == TIndexing::Node);
  PieceMenuItemLV2.SetChecked(indexing == TIndexing::Piece);
  indexing_ = indexing;
  DrawResults();
}

void TAnalyzeResultViewerForm::CoordinateMenuItemClick() {
  // Kept for a coordinate display that the drawing does not have.
  CoordinateMenuItem.SetChecked(!CoordinateMenuItem.Checked());
  coordinate_ = CoordinateMenuItem.Checked();
  DrawResults();
}

void TAnalyzeResultViewerForm::ZoomInMenuItemClick() {
  ZoomIn(view_);
  DrawResults();
}

void TAnalyzeResultViewerForm::ZoomOutMenuItemClick() {
  ZoomOut(view_);
  DrawResults();
}

void TAnalyzeResultViewerForm::UnZoomMenuItemClick() {
  ReloadMenuItemClick();
}

void TAnalyzeResultViewerForm::ChangeXYUnitScaleRatioClick() {
  // A text that fails the check, so that the box is always shown.
  std::string candidate = "Not A Positive Number";
  while (!gridvet::StrCanToPosF(candidate))
    candidate = platform::Application().Dialogs().InputBox(
        "XYUnitScaleRatio Editor", "New XYUnitScaleRatio: ", FormatGeneral(view_.XYUnitScaleRatio));
  view_.XYUnitScaleRatio = ToReal(candidate);
  ReloadMenuItemClick();
}

void TAnalyzeResultViewerForm::FormResize() {
  if (!ShowsResults())
    return;
  SetClientWidth(ScreenBoundClientWidth(*this, MatchClientWidth(view_, ClientHeight())));
  // Qt sets the viewport of the widget's own context at its next paint.
  DrawResults();
}

void TAnalyzeResultViewerForm::FormMouseDown(platform::TMouseButton button, int x, int y) {
  DragPress(view_, button == platform::TMouseButton::mbLeft, x, y);
}

void TAnalyzeResultViewerForm::FormMouseUp(platform::TMouseButton button, int x, int y) {
  (void)button;
  if (DragRelease(view_, shell::ShellState().ProjectOpen, x, y, ClientWidth(), ClientHeight()))
    DrawResults();
}

void TAnalyzeResultViewerForm::FormDestroy() {
  ReleaseRenderingContext();
}

void TAnalyzeResultViewerForm::FormClose(platform::TCloseAction& action) {
  // Only leaving analysis mode hides it.
  action = platform::TCloseAction::caNone;
  platform::Application().Dialogs().ShowMessage("This window cannot be closed in analyzing mode");
}

} // namespace orvane::viewers
