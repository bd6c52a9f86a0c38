#pragma once
// The main viewer: the structure drawn at one of the three division levels.

#include "coordination/ShellState.h"
#include "coordination/ToolForm.h"
#include "platform/Menus.h"
#include "scene/MainScene.h"
#include "scene/Scene.h"
#include "scene/ViewState.h"
#include "session/ProjectSession.h"
#include "viewers/ViewNavigation.h"

#include <cstdint>
#include <utility>

namespace orvane::coordination {
class TWindowCoordinator;
} // namespace orvane::coordination

namespace orvane::viewers {

class TGlView;

class TMainViewerForm : public coordination::TToolForm {
  // The open project that the viewer draws.
  const session::TProjectSession& session_;
  // The block picked in the grid block viewer is drawn here too.
  const coordination::TShellState& state_;
  coordination::TWindowCoordinator& coordinator_;

public:
  TMainViewerForm(const session::TProjectSession& session, const coordination::TShellState& state,
                  coordination::TWindowCoordinator& coordinator);
  ~TMainViewerForm() override;
  // One full redraw.
  void DrawScene();

  platform::TMenuItem& ViewMenu;
  platform::TMenuItem& ReloadMenuItem;
  platform::TMenuItem& ShapedMenuItem;
  platform::TMenuItem& DiscardMenuItem;
  platform::TMenuItem& DivisionLevelMenuItem;
  platform::TMenuItem& MasterMenuItemLV2;
  platform::TMenuItem& ElementMenuItemLV2;
  platform::TMenuItem& SubElementMenuItemLV2;
  platform::TMenuItem& IndexSelectMenuItem;
  platform::TMenuItem& NoneMenuItemLV2;
  platform::TMenuItem& NodeMenuItemLV2;
  platform::TMenuItem& PieceMenuItemLV2;
  platform::TMenuItem& CoordinateMenuItem;
  platform::TMenuItem& MeshLinesMenuItem;
  platform::TMenuItem& ZoomInMenuItem;
  platform::TMenuItem& ZoomOutMenuItem;
  platform::TMenuItem& UnZoomMenuItem;
  platform::TMenuItem& ChangeXYUnitScaleRatio;

  void ShapedMenuItemClick();
  void CoordinateMenuItemClick();
  void MeshLinesMenuItemClick();
  void LevelMenuItemClick(TDivisionLevel level);
  void IndexingMenuItemClick(scene::TIndexing indexing);
  void ZoomInMenuItemClick();
  void ZoomOutMenuItemClick();
  void UnZoomMenuItemClick();
  void ChangeXYUnitScaleRatioClick();

  const scene::TViewState& View() const { return view_; }
  const scene::TMainSceneSettings& Settings() const { return settings_; }
  // What the last redraw drew; empty while nothing is drawn.
  const scene::TScene& Scene() const { return scene_; }
  std::uint64_t DrawCount() const { return drawCount_; }
  // The client size, in pixels, that the scene's labels were laid out for.
  std::pair<int, int> LaidOutFor() const { return laidOutFor_; }
  TGlView& GlView() const { return *glView_; }

protected:
  void ReloadMenuItemClick(platform::TForm* sender) override;
  void FormClose(platform::TCloseAction& action) override;
  void FormResize() override;
  void FormMouseDown(platform::TMouseButton button, int x, int y) override;
  void FormMouseUp(platform::TMouseButton button, int x, int y) override;
  void FormExitSizeMove() override;

private:
  // The scene for the view and the room that a client area of this many
  // pixels gives its labels.
  void BuildScene(int clientWidth, int clientHeight);
  void Replay();

  TGlView* glView_ = nullptr;
  scene::TViewState view_;
  TViewNavigation navigation_;
  scene::TMainSceneSettings settings_;
  scene::TScene scene_;
  bool drawn_ = false;
  std::uint64_t drawCount_ = 0;
  std::pair<int, int> laidOutFor_{0, 0};
};

} // namespace orvane::viewers
