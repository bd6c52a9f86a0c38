#include "coordination/ToolForm.h"

namespace orvane::coordination {

namespace {
std::uint64_t reloadSerial = 0;
} // namespace

void TToolForm::Reload(platform::TForm* sender) {
  ++reloadCount_;
  lastReloadSerial_ = ++reloadSerial;
  ReloadMenuItemClick(sender);
}

} // namespace orvane::coordination
