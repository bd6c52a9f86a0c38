#include "coordination/Coordinator.h"

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Menus.h"

namespace orvane::coordination {

namespace {

std::size_t Index(TToolWindow window) {
  return static_cast<std::size_t>(window);
}

void Enable(platform::TForm* form, bool value) {
  if (form)
    form->SetEnabled(value);
}

void Enable(platform::TMenuItem* item, bool value) {
  if (item)
    item->SetEnabled(value);
}

} // namespace

void TWindowCoordinator::Attach(const TCoordinatedWindows& windows) {
  w_ = windows;
  placed_ = {};
  for (TToolForm* tool : w_.Tools)
    if (tool)
      tool->CountReloadsIn(&reloadSerial_);
}

void TWindowCoordinator::Detach() {
  for (TToolForm* tool : w_.Tools)
    if (tool)
      tool->CountReloadsIn(nullptr);
  w_ = {};
}

TToolForm* TWindowCoordinator::Tool(TToolWindow window) const {
  return w_.Tools[Index(window)];
}

void TWindowCoordinator::ShowTool(TToolWindow window, bool shown) {
  state_.Shown(window) = shown;
  if (platform::TMenuItem* item = w_.ToolsItems[Index(window)])
    item->SetChecked(shown);
  TToolForm* form = Tool(window);
  if (!form)
    return;
  if (shown && !form->Visible() && !placed_[Index(window)]) {
    placed_[Index(window)] = true;
    if (w_.PlaceOnFirstShow)
      w_.PlaceOnFirstShow(*form);
  }
  form->SetVisible(shown);
}

void TWindowCoordinator::ResetViewerShownFlags() {
  // The viewers are shown at start, the editors hidden.
  TShellState& s = state_;
  s.ShownFlags.fill(false);
  s.Shown(TToolWindow::MainViewer) = true;
  s.Shown(TToolWindow::BlockViewer) = true;
}

void TWindowCoordinator::ApplyViewerShownFlags() {
  for (TToolWindow window :
       {TToolWindow::MainViewer, TToolWindow::BlockViewer, TToolWindow::LinearDivisionViewer,
        TToolWindow::NodeViewer, TToolWindow::PieceViewer, TToolWindow::BoundaryViewer,
        TToolWindow::MaterialViewer})
    ShowTool(window, state_.Shown(window));
}

void TWindowCoordinator::RefreshViewers(platform::TForm* sender) {
  for (TToolWindow window :
       {TToolWindow::MainViewer, TToolWindow::NodeViewer, TToolWindow::PieceViewer,
        TToolWindow::BlockViewer, TToolWindow::MaterialViewer, TToolWindow::LinearDivisionViewer,
        TToolWindow::BoundaryViewer}) {
    TToolForm* form = Tool(window);
    if (form && form != sender)
      form->Reload(sender);
  }
}

void TWindowCoordinator::BeginEditing() {
  state_.EditingLock = true;
  Enable(w_.FileMenu, false);
  Enable(w_.EditMenu, false);
  Enable(w_.AnalyzeMenu, false);
}

void TWindowCoordinator::EndEditing() {
  state_.EditingLock = false;
  Enable(w_.FileMenu, true);
  Enable(w_.EditMenu, true);
  Enable(w_.AnalyzeMenu, true);
  // Every confirmed change ends its editing here.
  if (w_.ProjectStateChanged)
    w_.ProjectStateChanged();
}

void TWindowCoordinator::SetWindowsEnabled(bool value) {
  // Giving the windows back must not open File and Edit under an editor
  // that edits, or File > Open could pull the model from under that edit;
  // its EndEditing gives them back. Nor in analysis mode, where opening or
  // saving would change the project under the results; leaving the mode
  // gives them back.
  const bool menus = value && !state_.EditingLock && !state_.AnalysisMode;
  Enable(w_.MainControl, value);
  Enable(w_.FileMenu, menus);
  Enable(w_.EditMenu, menus);
  Enable(Tool(TToolWindow::BlockViewer), value);
  Enable(w_.BlockInfo, value);
  Enable(Tool(TToolWindow::NodeViewer), value);
  Enable(Tool(TToolWindow::MaterialViewer), value);
  Enable(Tool(TToolWindow::MainViewer), value);
  Enable(Tool(TToolWindow::PieceViewer), value);
  Enable(Tool(TToolWindow::LinearDivisionViewer), value);
  Enable(w_.StructureInitializer, value);
}

void TWindowCoordinator::RedrawMainViewer() {
  if (w_.RedrawMainViewer)
    w_.RedrawMainViewer();
}

void TWindowCoordinator::ForceBoundaryEdit() {
  // It opens by itself, so it is placed again, clear of the editor that
  // forced it, unless it is open already where the person left it.
  if (TToolForm* boundary = Tool(TToolWindow::BoundaryViewer); boundary && !boundary->Visible())
    placed_[Index(TToolWindow::BoundaryViewer)] = false;
  ShowTool(TToolWindow::BoundaryViewer, true);
  // The editor that forced the edit keeps the keyboard otherwise, and may
  // hide the boundary editor that the message line names.
  if (TToolForm* boundary = Tool(TToolWindow::BoundaryViewer))
    boundary->BringToFront();
  state_.BoundaryEditForced = true;
  if (w_.BoundaryModify)
    w_.BoundaryModify();
}

void TWindowCoordinator::OpenProjectFile(const std::string& fileName) {
  if (w_.OpenProjectFile)
    w_.OpenProjectFile(fileName);
}

void TWindowCoordinator::ToggleTool(TToolWindow window) {
  const bool shown = !state_.Shown(window);
  ShowTool(window, shown);
  if (window == TToolWindow::BlockViewer && w_.BlockInfo)
    w_.BlockInfo->SetVisible(shown && w_.ShowBlockInfoChecked && w_.ShowBlockInfoChecked());
}

void TWindowCoordinator::HideTool(TToolWindow window) {
  ShowTool(window, false);
}

void TWindowCoordinator::SetMessage(const std::string& text) {
  if (w_.MessageLabel)
    w_.MessageLabel->SetCaption(text);
}

std::string TWindowCoordinator::Message() const {
  return w_.MessageLabel ? w_.MessageLabel->Caption() : std::string();
}

} // namespace orvane::coordination
