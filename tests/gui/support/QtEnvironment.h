#pragma once
// One QApplication for the whole test program, on the display that the test
// script provides (a virtual one where there is no real one), and helpers
// to let the event loop run until something has happened.

#include <chrono>
#include <functional>

class QWidget;

namespace orvane::testing {

// Processes events until `done` holds or `timeout` has passed; returns
// whether it holds.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// Processes events for `duration`.
void Pump(std::chrono::milliseconds duration);

// Gives `window` the keyboard, as a click on it would, and waits until it is
// the active window; returns whether it became so. Keys sent to a window that
// is not active miss its shortcuts.
bool ActivateWindow(QWidget* window);

} // namespace orvane::testing
