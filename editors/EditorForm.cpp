#include "editors/EditorForm.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "shell/Coordinator.h"

namespace orvane::editors {

namespace {

platform::TMenuItem& BuildViewMenu(platform::TForm& form) {
  platform::TMenuItem& view = form.Menu().AddMenu("ViewMenu", "View");
  view.AddItem("ReloadMenuItem", "Reload");
  return view;
}

} // namespace

TEditorForm::TEditorForm(const TEditorSettings& settings)
    : shell::TToolForm(settings.Name), ViewMenu(BuildViewMenu(*this)),
      ReloadMenuItem(*ViewMenu.Find("ReloadMenuItem")), window_(settings.Window),
      closeRefusedText_(settings.CloseRefusedText) {
  SetCaption(settings.Caption);
  SetBounds(settings.Left, settings.Top, settings.Width, settings.Height);
  SetVisibleAtStart(false);
  ReloadMenuItem.OnClick = [this] { Reload(this); };
}

void TEditorForm::FormClose(platform::TCloseAction& action) {
  // The window system never closes an editor: it is hidden or stays.
  action = platform::TCloseAction::caNone;
  if (Editing() && shell::ShellState().ProjectOpen) {
    platform::Application().Dialogs().ShowInformation(closeRefusedText_);
    return;
  }
  shell::Coordinator().HideTool(window_);
  Dismissed();
}

void TEditorForm::CancelDismissButtonClick() {
  Reload(this);
  shell::Coordinator().HideTool(window_);
  shell::Coordinator().SetMessage("Message:");
}

} // namespace orvane::editors
