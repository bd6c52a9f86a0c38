#include "tests/gui/support/QtEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include <xcb/xcb.h>

#if defined(__SANITIZE_ADDRESS__)
// Qt and Mesa unload the OpenGL driver when the last window closes; the leak
// check at exit then sees the driver's allocations with no library to name,
// and the suppressions of leaks inside Qt and Mesa cannot match them. Under
// the sanitizers the test programs keep every library loaded, so the driver
// stays named and its leaks stay suppressed while ours are still reported.
extern "C" int dlclose(void*) {
  return 0;
}
#endif

namespace orvane::testing {

namespace {

// An X server resets when its last client leaves and refuses connections
// while it does; with test programs coming and going that happens. Wait for
// a connection, and hold it until Qt has its own, so that the server cannot
// reset in between.
xcb_connection_t* HoldDisplay() {
  if (!std::getenv("DISPLAY"))
    return nullptr;
  for (int attempt = 0; attempt < 100; ++attempt) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection))
      return connection;
    xcb_disconnect(connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

class TQtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    xcb_connection_t* held = HoldDisplay();
    app_ = std::make_unique<QApplication>(argc_, argv_);
    if (held)
      xcb_disconnect(held);
  }
  void TearDown() override { app_.reset(); }

private:
  int argc_ = 1;
  char name_[16] = "orvane-gui-test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// Registered before main runs; set up only when tests run, so listing the
// tests needs no display.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

} // namespace

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeout.count())
      return false;
    QTest::qWait(10);
  }
  return true;
}

void Pump(std::chrono::milliseconds duration) {
  QTest::qWait(static_cast<int>(duration.count()));
}

bool ActivateWindow(QWidget* window) {
  // Without a window manager the X server drops a focus request whose time
  // is older than its last focus change, and a window that another one shown
  // a moment later steals the focus from stays inactive: ask again until the
  // window holds it.
  QElapsedTimer sinceAsked;
  return WaitUntil(
      [&] {
        if (QApplication::activeWindow() == window)
          return true;
        if (!sinceAsked.isValid() || sinceAsked.elapsed() > 250) {
          window->raise();
          window->activateWindow();
          sinceAsked.start();
        }
        return false;
      },
      std::chrono::milliseconds(10000));
}

} // namespace orvane::testing
