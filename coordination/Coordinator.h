#pragma once
// The coordination of the windows: the editing lock, the viewer refresh,
// enabling and disabling windows, the shown flags of the tool windows and
// the forced boundary edit. The program owns one, attaches the windows
// once they all exist and hands it to the windows that call in here.

#include "coordination/ShellState.h"
#include "coordination/ToolForm.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::platform {
class TForm;
class TLabel;
class TMenuItem;
} // namespace orvane::platform

namespace orvane::coordination {

struct TCoordinatedWindows {
  platform::TForm* MainControl = nullptr;
  platform::TMenuItem* FileMenu = nullptr;
  platform::TMenuItem* EditMenu = nullptr;
  platform::TMenuItem* AnalyzeMenu = nullptr;
  platform::TLabel* MessageLabel = nullptr;
  // Indexed by TToolWindow.
  std::array<platform::TMenuItem*, kToolWindowCount> ToolsItems{};
  std::array<TToolForm*, kToolWindowCount> Tools{};
  platform::TForm* BlockInfo = nullptr;
  platform::TForm* StructureInitializer = nullptr;
  // Whether the grid block viewer's "Show Block Info" item is checked.
  std::function<bool()> ShowBlockInfoChecked;
  // Draws the main viewer's scene again, as a picked block changes it.
  std::function<void()> RedrawMainViewer;
  // The boundary editor's Modify handler.
  std::function<void()> BoundaryModify;
  // Opens a project file as File > Open does once its dialog has answered.
  std::function<void(const std::string&)> OpenProjectFile;
  // The project state has changed: the main control window's caption follows.
  std::function<void()> ProjectStateChanged;
  // Chooses the place of a tool window that is about to be shown for the
  // first time.
  std::function<void(TToolForm&)> PlaceOnFirstShow;
};

class TWindowCoordinator {
public:
  explicit TWindowCoordinator(TShellState& state) : state_(state) {}
  TWindowCoordinator(const TWindowCoordinator&) = delete;
  TWindowCoordinator& operator=(const TWindowCoordinator&) = delete;

  // The tool windows count their reloads in this coordinator's sequence.
  void Attach(const TCoordinatedWindows& windows);
  void Detach();
  const TCoordinatedWindows& Windows() const { return w_; }

  void ResetViewerShownFlags();
  void ApplyViewerShownFlags();
  // Reloads every tool window but `sender`, in the order the windows depend
  // on each other's state.
  void RefreshViewers(platform::TForm* sender);
  void BeginEditing();
  void EndEditing();
  // While an editor edits, enabling leaves File and Edit to its EndEditing.
  void SetWindowsEnabled(bool value);
  void ForceBoundaryEdit();
  void RedrawMainViewer();
  void OpenProjectFile(const std::string& fileName);

  // A Tools menu toggle: inverts the shown flag, and the check mark and the
  // window follow it.
  void ToggleTool(TToolWindow window);
  // What a tool window's close does to its flag, check mark and visibility.
  void HideTool(TToolWindow window);
  // The message line of the main control window.
  void SetMessage(const std::string& text);
  std::string Message() const;

private:
  TToolForm* Tool(TToolWindow window) const;
  void ShowTool(TToolWindow window, bool shown);

  TShellState& state_;
  TCoordinatedWindows w_;
  std::array<bool, kToolWindowCount> placed_{};
  std::uint64_t reloadSerial_ = 0;
};

} // namespace orvane::coordination
