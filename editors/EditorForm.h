#pragma once
// What the five editors share as windows: the View > Reload item, the
// Modify button, the tool window's shown flag and the close rule (an editor
// in the middle of a modification keeps its window).

#include "platform/Controls.h"
#include "platform/Menus.h"
#include "shell/ShellState.h"
#include "shell/ToolForm.h"

#include <string>

namespace orvane::editors {

struct TEditorSettings {
  std::string Name;
  std::string Caption;
  shell::TToolWindow Window;
  // The information box's text when a close is refused.
  std::string CloseRefusedText;
  int Left, Top, Width, Height;
};

class TEditorForm : public shell::TToolForm {
public:
  explicit TEditorForm(const TEditorSettings& settings);

  platform::TMenuItem& ViewMenu;
  platform::TMenuItem& ReloadMenuItem;

  // The Modify handler; ForceBoundaryEdit runs the boundary editor's.
  virtual void ModifyButtonClick() {}
  // Whether the editor is in the middle of a modification.
  virtual bool Editing() const = 0;

protected:
  void ReloadMenuItemClick(platform::TForm* sender) override { (void)sender; }
  void FormClose(platform::TCloseAction& action) override;
  // What the editor does besides hiding when its close goes ahead.
  virtual void Dismissed() {}
  // "Cancel and Dismiss": reload from the model, hide, idle message line.
  void CancelDismissButtonClick();

  shell::TToolWindow Window() const { return window_; }

private:
  shell::TToolWindow window_;
  std::string closeRefusedText_;
};

} // namespace orvane::editors
