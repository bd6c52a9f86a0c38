/*
 * Gives every caller the one shared TShellState, built on the first call.
 */
#include "coordination/ShellState.h"

namespace orvane::coordination {

TShellState& ShellState() {
  static TShellState state;
  return state;
}

} // namespace orvane::coordination
