#pragma once
// The analysis result viewer: the mesh sent to the solver, read back from
// the node and element files, each triangle filled through the colour ramp
// by one result quantity per node. Shown only in analysis mode.

#include "analysis/ResultQuantities.h"
#include "coordination/ShellState.h"
#include "platform/Form.h"
#include "platform/Menus.h"
#include "scene/MainScene.h"
#include "scene/ResultScene.h"
#include "scene/Scene.h"
#include "scene/ViewState.h"
#include "session/ProjectSession.h"
#include "session/ResultSession.h"
#include "viewers/SectionViewer.h"
#include "viewers/ViewNavigation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QLabel;
class QObject;

namespace orvane::viewers {

class TGlView;

inline constexpr const char* kScaleNotPositive =
    "The deformation scale must be a number greater than 0";
inline constexpr const char* kSectionPrompt =
    "Start and end of the line, x1 y1 x2 y2 (or drag with Shift held): ";
inline constexpr const char* kSectionNeedsFour =
    "Give four numbers: x1 y1 x2 y2 of the line's start and end";
inline constexpr const char* kSectionTooShort = "The line's start and end must differ";
inline constexpr const char* kContourLevelsPrompt =
    "Number of contour levels (0 or empty for the legend's values): ";
inline constexpr int kMostContourLevels = 100;
inline constexpr const char* kContourLevelsOutOfRange =
    "The number of contour levels must be a whole number from 0 to 100";
// A Shift-drag shorter than this (in pixels) draws no line.
inline constexpr int kShortestSectionDrag = 3;

using scene::TSectionLine;

// Reads "x1 y1 x2 y2" into `line`; an empty text clears it. Empty when the
// text reads, otherwise what is wrong with it, and `line` stays.
std::string SectionLineProblem(const std::string& text, std::optional<TSectionLine>& line);
// The text that SectionLineProblem reads back as `line`; empty for none.
std::string SectionLineText(const std::optional<TSectionLine>& line);
// Reads the number of contour levels into `levels`: empty or 0 for the
// legend's values, otherwise 1 to kMostContourLevels. Empty when it reads,
// otherwise kContourLevelsOutOfRange, and `levels` stays.
std::string ContourLevelsProblem(const std::string& text, int& levels);

class TAnalyzeResultViewerForm : public platform::TForm {
  // The open project whose results the viewer draws.
  const session::TProjectSession& session_;
  // The result set drawn, which the viewer loads and the session holds.
  session::TResultSession& results_;
  // Analysis mode, the quantity chosen and the start-up directory.
  const coordination::TShellState& state_;
  const scene::TColourRamp& ramp_;

public:
  TAnalyzeResultViewerForm(const session::TProjectSession& session,
                           session::TResultSession& results, const coordination::TShellState& state,
                           const scene::TColourRamp& ramp);
  ~TAnalyzeResultViewerForm() override;

  // Reads the node, element and result files again, fits the view to them,
  // keeps the window's shape and redraws. A set that cannot be read or does
  // not fit is refused with a message, and the one shown stays.
  void ReloadMenuItemClick();
  std::uint64_t ReloadCount() const { return reloadCount_; }
  // One full redraw.
  void DrawResults();

  platform::TMenuItem& ViewMenu;
  platform::TMenuItem& ReloadMenuItem;
  platform::TMenuItem& IndexingSelectionMenuItem;
  platform::TMenuItem& NoneMenuItemLV2;
  platform::TMenuItem& NodeMenuItemLV2;
  platform::TMenuItem& PieceMenuItemLV2;
  platform::TMenuItem& CoordinateMenuItem;
  platform::TMenuItem& MeshLinesMenuItem;
  platform::TMenuItem& ZoomInMenuItem;
  platform::TMenuItem& ZoomOutMenuItem;
  platform::TMenuItem& UnZoomMenuItem;
  platform::TMenuItem& ChangeXYUnitScaleRatio;
  platform::TMenuItem& LegendMenuItem;
  platform::TMenuItem& FixedRangeMenuItem;
  platform::TMenuItem& DeformedShapeMenuItem;
  platform::TMenuItem& DeformationScaleMenuItem;
  platform::TMenuItem& ContourLinesMenuItem;
  platform::TMenuItem& ContourLevelsMenuItem;
  platform::TMenuItem& PrincipalDirectionsMenuItem;
  platform::TMenuItem& SectionMenuItem;
  platform::TMenuItem& FileMenu;
  platform::TMenuItem& ExportResultsMenuItem;

  void IndexingMenuItemClick(scene::TIndexing indexing);
  void CoordinateMenuItemClick();
  void MeshLinesMenuItemClick();
  void ZoomInMenuItemClick();
  void ZoomOutMenuItemClick();
  void UnZoomMenuItemClick();
  void ChangeXYUnitScaleRatioClick();
  void LegendMenuItemClick();
  void FixedRangeMenuItemClick();
  void DeformedShapeMenuItemClick();
  void DeformationScaleMenuItemClick();
  void ContourLinesMenuItemClick();
  void ContourLevelsMenuItemClick();
  void PrincipalDirectionsMenuItemClick();
  // Asks for the line's ends; the answer's line is drawn and its section
  // shown. An empty answer takes the line away.
  void SectionMenuItemClick();
  void ExportResultsMenuItemClick();

  // The line of the section (model coordinates): drawn over the plot and
  // sampled into the section window; none until the user draws one.
  void SetSectionLine(const std::optional<TSectionLine>& line);
  const std::optional<TSectionLine>& SectionLine() const { return sectionLine_; }
  TSectionViewerForm& SectionViewer() const { return *sectionViewer_; }
  bool ContourLines() const { return contourLines_; }
  int ContourLevels() const { return contourLevels_; }
  bool PrincipalDirections() const { return principal_; }

  const scene::TViewState& View() const { return view_; }
  const scene::TValueRange& ValueRange() const { return range_; }
  scene::TIndexing Indexing() const { return indexing_; }
  bool Legend() const { return legend_; }
  const std::optional<scene::TValueRange>& FixedRange() const { return fixedRange_; }
  bool Deformed() const { return deformed_; }
  double DeformationScale() const { return deformationScale_; }
  // The line under the plot: what the last click without a drag found.
  const std::string& ProbeText() const { return probeText_; }
  // What the next redraw draws with.
  scene::TResultDrawing Drawing() const;
  // Whether a result set is shown.
  bool Loaded() const { return loaded_ && results_.Current() != nullptr; }
  // What the last redraw drew; empty while nothing fitting is loaded.
  const scene::TScene& Scene() const { return scene_; }
  std::uint64_t DrawCount() const { return drawCount_; }
  // The client size, in pixels, that the scene's labels and marks were laid
  // out for.
  std::pair<int, int> LaidOutFor() const { return laidOutFor_; }
  TGlView& GlView() const { return *glView_; }

protected:
  void FormCreate() override;
  void FormClose(platform::TCloseAction& action) override;
  void FormResize() override;
  void FormMouseDown(platform::TMouseButton button, int x, int y) override;
  void FormMouseUp(platform::TMouseButton button, int x, int y) override;
  void FormExitSizeMove() override;

private:
  // Fits the view to the set held, keeps the window's shape and redraws.
  void FitToResults();
  // The scene of the set held, laid out for a client area of this size.
  void BuildScene(int clientWidth, int clientHeight);
  void Replay();
  void Probe(int x, int y);
  void SetProbeText(const std::string& text);
  // Samples the line through the set held and shows the section; `quiet`
  // when the set changed under a line already shown, so that a line that
  // no longer crosses the mesh empties the window without a message.
  void ShowSection(bool quiet);
  friend class TSectionDrag;
  // Puts `form` right under this window's frame, or as low as the screen
  // lets it.
  void PlaceBelow(platform::TForm& form) const;
  void SectionDragStart(int x, int y);
  void SectionDragMove(int x, int y);
  void SectionDragEnd(int x, int y);

  TGlView* glView_ = nullptr;
  scene::TViewState view_;
  TViewNavigation navigation_;
  scene::TValueRange range_;
  scene::TIndexing indexing_ = scene::TIndexing::Node;
  // The user's View > Mesh Lines; none until picked.
  std::optional<bool> meshLines_;
  bool loaded_ = false;
  // The quantity of the last reload that held, which its check and its fit
  // were for.
  TResultQuantityId quantity_ = TResultQuantityId::None;
  scene::TScene scene_;
  // Keeps the contour lines and principal strokes between redraws.
  scene::TResultScene sceneBuilder_;
  bool legend_ = true;
  std::optional<scene::TValueRange> fixedRange_;
  bool deformed_ = false;
  double deformationScale_ = 1.0;
  // A scale the user typed stays; otherwise every reload sets its own.
  bool userScale_ = false;
  std::string probeText_;
  QLabel* probeLine_ = nullptr;
  QObject* keys_ = nullptr;
  QObject* sectionDrag_ = nullptr;
  bool contourLines_ = false;
  int contourLevels_ = 0;
  bool principal_ = false;
  std::optional<TSectionLine> sectionLine_;
  // Where a Shift-drag started, in client pixels, while it lasts.
  std::optional<std::pair<int, int>> dragStart_;
  std::optional<TSectionLine> lineBeforeDrag_;
  std::unique_ptr<TSectionViewerForm> sectionViewer_;
  bool sectionPlaced_ = false;
  std::uint64_t reloadCount_ = 0;
  std::uint64_t drawCount_ = 0;
  std::pair<int, int> laidOutFor_{0, 0};
};

} // namespace orvane::viewers
