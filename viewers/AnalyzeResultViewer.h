#pragma once
// The analysis result viewer: the mesh sent to the solver, filled by one
// result quantity per node. Shown only in analysis mode.

#include "platform/Menus.h"
#include "shell/ToolForm.h"

namespace orvane::viewers {

class TAnalyzeResultViewerForm : public platform::TForm {
public:
  TAnalyzeResultViewerForm();

  // Reads the node, element and result files again and redraws.
  void ReloadMenuItemClick();
  std::uint64_t ReloadCount() const { return reloadCount_; }

  platform::TMenuItem& ViewMenu;
  platform::TMenuItem& ReloadMenuItem;
  platform::TMenuItem& IndexingSelectionMenuItem;
  platform::TMenuItem& CoordinateMenuItem;

protected:
  void FormCreate() override;
  void FormClose(platform::TCloseAction& action) override;

private:
  std::uint64_t reloadCount_ = 0;
};

} // namespace orvane::viewers
