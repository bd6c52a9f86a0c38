#pragma once
// The flags that the main control window owns and the other windows read:
// the start-up directory, analysis mode, the editing lock and the shown flags of
// the seven tool windows. The program owns the one state and hands it to
// the windows that need it.

#include <array>
#include <cstddef>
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
  // Whether each tool window is meant to be shown, indexed by TToolWindow.
  std::array<bool, kToolWindowCount> ShownFlags{};
  // The grid block picked in the grid block viewer; 0 for none.
  std::int32_t SelectedBlock = 0;
  // None until the first choice.
  TResultQuantityId ResultQuantity{};

  bool& Shown(TToolWindow window) { return ShownFlags[static_cast<std::size_t>(window)]; }
  bool Shown(TToolWindow window) const { return ShownFlags[static_cast<std::size_t>(window)]; }
};

} // namespace orvane::coordination
