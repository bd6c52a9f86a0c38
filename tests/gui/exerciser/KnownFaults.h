#pragma once
// Faults that the exerciser meets on this code and whose mends are being made
// apart from it. A run that meets one of these notes it as known and starts
// the program afresh; any other finding fails the test. Turn an entry's flag
// off once its mend is in, so that meeting it again fails.

#include <string>

namespace orvane::testing {

struct TKnownFault {
  const char* Kind;
  bool Expected;
};

inline constexpr TKnownFault kKnownFaults[] = {
    // The main control window hides on its close, but the event loop keeps
    // running: another window's close refusal stops the application's quit.
    {"program-does-not-end", true},
    // A close request to the new-structure wizard hides it and leaves the
    // other windows disabled for good.
    {"wizard-close-locks", true},
};

inline bool IsKnownFault(const std::string& kind) {
  for (const TKnownFault& fault : kKnownFaults) {
    if (kind == fault.Kind)
      return fault.Expected;
  }
  return false;
}

} // namespace orvane::testing
