#pragma once
// The grid block viewer: the master grid as a chart of blocks, where a block
// is picked; its companion window describes the picked block.

#include "coordination/ShellState.h"
#include "coordination/ToolForm.h"
#include "platform/Menus.h"
#include "scene/Scene.h"
#include "session/ProjectSession.h"

namespace orvane::coordination {
class TWindowCoordinator;
} // namespace orvane::coordination

namespace orvane::viewers {

class TBlockInfoViewerForm;
class TGlView;

class TBlockViewerForm : public coordination::TToolForm {
  // The open project that the viewer draws.
  const session::TProjectSession& session_;
  // The picked block is the program's, which the main viewer draws too.
  coordination::TShellState& state_;
  coordination::TWindowCoordinator& coordinator_;

public:
  TBlockViewerForm(const session::TProjectSession& session, TBlockInfoViewerForm& blockInfo,
                   coordination::TShellState& state, coordination::TWindowCoordinator& coordinator);
  ~TBlockViewerForm() override;

  platform::TMenuItem& ViewMenu;
  platform::TMenuItem& ReloadMenuItem;
  platform::TMenuItem& ZoomInMenuItem;
  platform::TMenuItem& ZoomOutMenuItem;
  platform::TMenuItem& UnZoomMenuItem;
  platform::TMenuItem& Tools;
  platform::TMenuItem& ShowBlockInfoMenuItem;

  void ShowBlockInfoMenuItemClick();

  const scene::TScene& Scene() const { return scene_; }
  // 1 unzoomed; above 1 the chart is shown larger.
  double Zoom() const { return zoom_; }
  TGlView& GlView() const { return *glView_; }

protected:
  void ReloadMenuItemClick(platform::TForm* sender) override;
  void FormClose(platform::TCloseAction& action) override;
  void FormResize() override;
  void FormMouseUp(platform::TMouseButton button, int x, int y) override;
  // Keeps the block information window right below this one.
  void FormExitSizeMove() override;

private:
  void BuildScene();
  // The chart for the selected block, drawn now where the window is shown.
  void DrawChart();
  void DrawBlockGrid();
  void FillBlockInfo();
  void PickBlock(int x, int y);

  TBlockInfoViewerForm& blockInfo_;
  TGlView* glView_ = nullptr;
  scene::TScene scene_;
  bool drawn_ = false;
  double zoom_ = 1.0;
};

} // namespace orvane::viewers
