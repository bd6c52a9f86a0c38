#pragma once
// A tool window: a form that the viewer refresh reloads from the model.

#include "platform/Form.h"

#include <cstdint>

namespace orvane::coordination {

class TToolForm : public platform::TForm {
public:
  using platform::TForm::TForm;

  // Runs the window's reload handler, as its View > Reload does, on behalf
  // of `sender`.
  void Reload(platform::TForm* sender);

  // How often the window has been reloaded, and when last: the program's
  // reloads are counted in one sequence, so the order of a refresh can be
  // read off afterwards.
  std::uint64_t ReloadCount() const { return reloadCount_; }
  std::uint64_t LastReloadSerial() const { return lastReloadSerial_; }
  // The sequence that the reloads are counted in; none leaves the serial at 0.
  void CountReloadsIn(std::uint64_t* serial) { serial_ = serial; }

protected:
  virtual void ReloadMenuItemClick(platform::TForm* sender) = 0;

private:
  std::uint64_t reloadCount_ = 0;
  std::uint64_t lastReloadSerial_ = 0;
  std::uint64_t* serial_ = nullptr;
};

} // namespace orvane::coordination
