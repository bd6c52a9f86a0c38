/*
 * Gives GUI tests an application built on scripted dialogs and a recording shell, and a probe form
 * that records what reaches its handlers as text in events. Mouse handlers log entries such as
 * "down left 10,20". FormClose logs "close", runs onClose if one is set, and then hands back
 * closeAction, which is caHide unless a test changes it.
 */
#pragma once
// An application with scripted dialogs, and a form whose handlers record
// what reached them.

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/ScriptedDialogs.h"
#include "tests/gui/support/RecordingShell.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvane::testing {

class TProbeForm : public platform::TForm {
public:
  explicit TProbeForm(bool visible = true) : platform::TForm("ProbeForm") {
    SetCaption("Probe");
    SetBounds(40, 40, 200, 150);
    SetVisibleAtStart(visible);
  }

  std::vector<std::string> events;
  platform::TCloseAction closeAction = platform::TCloseAction::caHide;
  std::function<void()> onClose;

protected:
  void FormCreate() override { events.push_back("create"); }
  void FormClose(platform::TCloseAction& action) override {
    events.push_back("close");
    if (onClose)
      onClose();
    action = closeAction;
  }
  void FormMouseDown(platform::TMouseButton button, int x, int y) override {
    events.push_back("down " + Button(button) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void FormMouseUp(platform::TMouseButton button, int x, int y) override {
    events.push_back("up " + Button(button) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void FormExitSizeMove() override { events.push_back("exitsizemove"); }

private:
  // Every button other than left and right is logged as middle.
  static std::string Button(platform::TMouseButton b) {
    return b == platform::TMouseButton::mbLeft    ? "left"
           : b == platform::TMouseButton::mbRight ? "right"
                                                  : "middle";
  }
};

class PlatformTest : public ::testing::Test {
protected:
  platform::TScriptedDialogs dialogs;
  TRecordingShell shell;
  // Declared after dialogs and shell so both are built before the application takes them, and
  // destroyed after it.
  platform::TApplication app{dialogs, shell};
};

} // namespace orvane::testing
