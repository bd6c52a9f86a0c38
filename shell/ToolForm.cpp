/*
 * Each reload bumps this form's count and takes the next program-wide serial before running the
 * menu handler.
 */
#include "shell/ToolForm.h"

namespace orvane::shell {

namespace {
std::uint64_t reloadSerial = 0;
} // namespace

void TToolForm::Reload(platform::TForm* sender) {
  ++reloadCount_;
  lastReloadSerial_ = ++reloadSerial;
  ReloadMenuItemClick(sender);
}

} // namespace orvane::shell
