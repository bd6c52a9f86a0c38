#pragma once
// One QApplication for the whole test program, on the display that the test
// script provides (a virtual one where there is no real one), and helpers
// to let the event loop run until something has happened.

#include <chrono>
#include <functional>

namespace orvane::testing {

// Processes events until `done` holds or `timeout` has passed; returns
// whether it holds.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// Processes events for `duration`.
void Pump(std::chrono::milliseconds duration);

} // namespace orvane::testing
