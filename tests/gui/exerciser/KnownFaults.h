#pragma once
// Faults that the exerciser once met and whose mends were made apart from it.
// An entry whose flag is on is noted as known and the program started afresh;
// with the flag off, meeting it again fails like any other finding. Both are
// mended now and stay here as the kinds the exerciser reports.

#include <string>

namespace orvane::testing {

struct TKnownFault {
  const char* Kind;
  bool Expected;
};

inline constexpr TKnownFault kKnownFaults[] = {
    // The main control window hides on its close, but the event loop keeps
    // running: another window's close refusal stops the application's quit.
    {"program-does-not-end", false},
    // A close request to the new-structure wizard hides it and leaves the
    // other windows disabled for good.
    {"wizard-close-locks", false},
};

inline bool IsKnownFault(const std::string& kind) {
  for (const TKnownFault& fault : kKnownFaults) {
    if (kind == fault.Kind)
      return fault.Expected;
  }
  return false;
}

} // namespace orvane::testing
