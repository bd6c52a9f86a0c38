/*
 * Runs the steps shared by every editor: Reload, Modify, Cancel, Cancel and Dismiss, and the close
 * box. Derived editors fill in ShowModel, ShowNoProject and OpenForEditing and must call
 * BindControls once. holdsLock_ records whether this window took the editing lock, so only that
 * window gives it back. The order of calls within each step matters.
 */
#include "editors/EditorForm.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <utility>

namespace orvane::editors {

namespace {

// The item is found again by its name "ReloadMenuItem" in the constructor, so both names must
// match.
platform::TMenuItem& BuildViewMenu(platform::TForm& form) {
  platform::TMenuItem& view = form.Menu().AddMenu("ViewMenu", "View");
  view.AddItem("ReloadMenuItem", "Reload");
  return view;
}

// Gives the windows back however a reload ends, so that a failed fill
// cannot leave the program disabled.
class TWindowsDisabled {
public:
  // While it is alive, this object keeps the other windows disabled, and only when active is true.
  TWindowsDisabled(TEditContext& context, bool active) : context_(context), active_(active) {
    if (active_)
      context_.SetWindowsEnabled(false);
  }
  ~TWindowsDisabled() {
    if (active_)
      context_.SetWindowsEnabled(true);
  }
  TWindowsDisabled(const TWindowsDisabled&) = delete;
  TWindowsDisabled& operator=(const TWindowsDisabled&) = delete;

private:
  TEditContext& context_;
  bool active_;
};

} // namespace

// ViewMenu must come before ReloadMenuItem in the initializer list, because the item reference is
// taken from the menu just built.
TEditorForm::TEditorForm(TEditContext& context, const TEditorSettings& settings)
    : coordination::TToolForm(settings.Name), ViewMenu(BuildViewMenu(*this)),
      ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")), context_(context), window_(settings.Window),
      texts_(settings.Texts), reloadDisablesWindows_(settings.ReloadDisablesWindows),
      cancelIdlesMessage_(settings.CancelIdlesMessage) {
  SetCaption(settings.Caption);
  SetBounds(settings.Left, settings.Top, settings.Width, settings.Height);
  SetVisibleAtStart(false);
  ReloadMenuItem.OnClick = [this] { Reload(this); };
}

void TEditorForm::BindControls(platform::TButton& modify,
                               std::vector<platform::TControl*> editingControls) {
  modify_ = &modify;
  editingControls_ = std::move(editingControls);
  modify.OnClick = [this] { ModifyButtonClick(); };
  // Until Modify is pressed, OK, Cancel and the like stay off.
  SetEditingControlsEnabled(false);
}

void TEditorForm::SetEditingControlsEnabled(bool enabled) {
  for (platform::TControl* control : editingControls_)
    control->SetEnabled(enabled);
}

void TEditorForm::ReloadMenuItemClick(platform::TForm* sender) {
  (void)sender;
  // The windows stay disabled until this function returns, including by an exception out of
  // ShowModel.
  const TWindowsDisabled disabled(context_, reloadDisablesWindows_);
  SetEditingControlsEnabled(false);
  if (context_.ProjectOpen()) {
    ShowModel();
    ReloadSwitch().SetEnabled(true);
    // The grids are left read-only, but Modify is offered again.
    modify_->SetEnabled(true);
  } else {
    ReloadSwitch().SetEnabled(false);
    modify_->SetEnabled(false);
    ShowNoProject();
  }
}

void TEditorForm::ModifyButtonClick() {
  // Both refusals come before any control changes, so a refused Modify leaves the editor exactly
  // as it was.
  if (context_.EditingLocked()) {
    platform::Application().Dialogs().ShowMessage(texts_.LockRefused);
    return;
  }
  if (context_.AnalysisMode()) {
    platform::Application().Dialogs().ShowMessage(texts_.AnalysisRefused);
    return;
  }
  modify_->SetEnabled(false);
  ReloadSwitch().SetEnabled(false);
  // The editor's controls open before the lock is taken, and the message line then reports the
  // edit.
  OpenForEditing();
  context_.BeginEditing();
  holdsLock_ = true;
  context_.SetMessage(texts_.Editing);
}

void TEditorForm::LeaveEditing() {
  ReloadSwitch().SetEnabled(true);
  modify_->SetEnabled(true);
  holdsLock_ = false;
  context_.EndEditing();
}

void TEditorForm::CancelButtonClick() {
  // Reload refills the grids from the model, which discards the typed text and brings Modify and
  // Reload back.
  Reload(this);
  holdsLock_ = false;
  context_.EndEditing();
  if (cancelIdlesMessage_)
    context_.SetMessage(kIdleMessage);
}

void TEditorForm::CancelDismissButtonClick() {
  // Only the editor that took the lock gives it back: pressed on an editor
  // that merely shows the model, it must not end another editor's edit.
  const bool wasEditing = holdsLock_;
  // wasEditing is read before Reload runs, so the decision rests on this window's own lock.
  Reload(this);
  if (wasEditing) {
    holdsLock_ = false;
    context_.EndEditing();
  }
  context_.HideTool(window_);
  // Nor does it wipe out the other editor's message.
  if (!context_.EditingLocked())
    context_.SetMessage(kIdleMessage);
}

void TEditorForm::FormClose(platform::TCloseAction& action) {
  // The window system never closes an editor: it is hidden or stays.
  action = platform::TCloseAction::caNone;
  // With no project open, Modify is also disabled, so Editing() is true. The ProjectOpen test lets
  // such a window close anyway.
  if (Editing() && context_.ProjectOpen()) {
    platform::Application().Dialogs().ShowInformation(texts_.CloseRefused);
    return;
  }
  context_.HideTool(window_);
  // This runs only once the window has been hidden, never after a refused close.
  Dismissed();
}

} // namespace orvane::editors
