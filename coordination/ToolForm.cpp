/*
 * Counts each reload and stamps it from the shared sequence, 0 when none is set, before the
 * window's own handler runs.
 */
#include "coordination/ToolForm.h"

namespace orvane::coordination {

void TToolForm::Reload(platform::TForm* sender) {
  ++reloadCount_;
  lastReloadSerial_ = serial_ ? ++*serial_ : 0;
  ReloadMenuItemClick(sender);
}

} // namespace orvane::coordination
