#pragma once
// The flags that the main control window owns and the other windows read:
// the start-up directory, analysis mode, the editing lock and the shown flags of
// the seven tool windows.

#include <array>
#include <cstdint>
#include <string>

namespace orvane {
// Its values are in analysis/ResultQuantities.h, a layer that the window
// state does not include; the value here is only carried.
enum class TResultQuantityId : std::int32_t;
} // namespace orvane

namespace orvane::coordination {

// The tool windows with a shown flag and a Tools menu item.
enum class TToolWindow {
  MainViewer,
  BlockViewer,
  LinearDivisionViewer,
  NodeViewer,
  PieceViewer,
  BoundaryViewer,
  MaterialViewer,
};
inline constexpr std::size_t kToolWindowCount = 7;

struct TShellState {
  std::string StartupDirectory;
  bool AnalysisMode = false;
  bool EditingLock = false;
  bool BoundaryEditForced = false;
  bool MainViewerShown = false;
  bool BlockViewerShown = false;
  bool LinearDivisionViewerShown = false;
  bool NodeViewerShown = false;
  bool PieceViewerShown = false;
  bool BoundaryViewerShown = false;
  bool MaterialViewerShown = false;
  // The grid block picked in the grid block viewer; 0 for none.
  std::int32_t SelectedBlock = 0;
  // None until the first choice.
  TResultQuantityId ResultQuantity{};
};

// The program's one state.
TShellState& ShellState();

bool& ShownFlag(TShellState& state, TToolWindow window);

} // namespace orvane::coordination
