#include "coordination/ShellState.h"

namespace orvane::coordination {

TShellState& ShellState() {
  static TShellState state;
  return state;
}

bool& ShownFlag(TShellState& state, TToolWindow window) {
  switch (window) {
  case TToolWindow::MainViewer:
    return state.MainViewerShown;
  case TToolWindow::BlockViewer:
    return state.BlockViewerShown;
  case TToolWindow::LinearDivisionViewer:
    return state.LinearDivisionViewerShown;
  case TToolWindow::NodeViewer:
    return state.NodeViewerShown;
  case TToolWindow::PieceViewer:
    return state.PieceViewerShown;
  case TToolWindow::BoundaryViewer:
    return state.BoundaryViewerShown;
  case TToolWindow::MaterialViewer:
    break;
  }
  return state.MaterialViewerShown;
}

} // namespace orvane::coordination
