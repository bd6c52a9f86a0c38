#pragma once
// The way of working that the five editors share: View > Reload refills the
// grids from the model, Modify opens them for typing and takes the editing
// lock, OK (each editor's own) validates every cell before anything in the
// model changes, Cancel throws the typed text away, "Cancel and Dismiss"
// does the same and hides the window, and the close box never closes an
// editor in the middle of a modification.

#include "coordination/ShellState.h"
#include "coordination/ToolForm.h"
#include "editors/EditContext.h"
#include "platform/Controls.h"
#include "platform/Menus.h"

#include <string>
#include <vector>

namespace orvane::editors {

// The texts in which the editors differ; each was worded on its own.
struct TEditorTexts {
  // Modify while another editor holds the editing lock (message box).
  std::string LockRefused;
  // Modify in analysis mode (message box).
  std::string AnalysisRefused;
  // The message line while this editor edits.
  std::string Editing;
  // The close box while this editor edits (information box).
  std::string CloseRefused;
};

struct TEditorSettings {
  std::string Name;
  std::string Caption;
  coordination::TToolWindow Window;
  TEditorTexts Texts;
  // Whether Reload disables the other windows while it fills the grids.
  bool ReloadDisablesWindows;
  // Whether Cancel puts the message line back to idle.
  bool CancelIdlesMessage;
  int Left, Top, Width, Height;
};

inline constexpr const char* kIdleMessage = "Message:";

class TEditorForm : public coordination::TToolForm {
public:
  TEditorForm(TEditContext& context, const TEditorSettings& settings);

  platform::TMenuItem& ViewMenu;
  platform::TMenuItem& ReloadMenuItem;

  // Refused while any editor edits or in analysis mode; otherwise opens
  // the editor's input controls and takes the editing lock. The forced
  // boundary edit runs the boundary editor's.
  virtual void ModifyButtonClick();
  // Whether the editor is in the middle of a modification, as its close
  // box judges it.
  virtual bool Editing() const { return !modify_->Enabled(); }
  // Whether this editor took the editing lock and has not given it back.
  bool HoldsEditingLock() const { return holdsLock_; }
  const TEditorTexts& Texts() const { return texts_; }

protected:
  // Each editor names its Modify button and the controls that work only
  // while it edits (OK, Cancel and the like), once, in its constructor.
  void BindControls(platform::TButton& modify, std::vector<platform::TControl*> editingControls);

  void ReloadMenuItemClick(platform::TForm* sender) final;
  // Reload with a project open: the grids show the model again, read-only.
  virtual void ShowModel() = 0;
  // Reload before any project is open: the grids show no data.
  virtual void ShowNoProject() = 0;
  // The editor's own part of Modify: which grids and controls open.
  virtual void OpenForEditing() = 0;
  // The control that Reload and Modify switch: the Reload item, or for the
  // boundary editor the whole View menu.
  virtual platform::TMenuItem& ReloadSwitch() { return ReloadMenuItem; }

  // The end of a confirmed OK: Modify and Reload come back and the lock is
  // released.
  void LeaveEditing();
  void SetEditingControlsEnabled(bool enabled);

  virtual void CancelButtonClick();
  void CancelDismissButtonClick();
  void FormClose(platform::TCloseAction& action) override;
  // What the editor does besides hiding when its close goes ahead.
  virtual void Dismissed() {}

  coordination::TToolWindow Window() const { return window_; }

  // The model that the editor shows, and the only ways it has of changing
  // it and of reaching the other windows.
  TEditContext& context_;

private:
  coordination::TToolWindow window_;
  TEditorTexts texts_;
  bool reloadDisablesWindows_;
  bool cancelIdlesMessage_;
  platform::TButton* modify_ = nullptr;
  std::vector<platform::TControl*> editingControls_;
  bool holdsLock_ = false;
};

} // namespace orvane::editors
