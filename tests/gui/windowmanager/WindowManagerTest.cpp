// The program under a real window manager, whose title bars carry the close
// boxes: the main control window's close box ends the program, the wizard
// asks for no window buttons and its close box is Cancel, and
// at start no window's frame covers another's title bar.

#include "tests/gui/shell/ProgramFixture.h"
#include "tests/gui/windowmanager/WindowManagerLink.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace orvane::testing {
namespace {

std::string Text(const QRect& r) {
  return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height());
}

xcb_window_t WindowOf(const platform::TForm& form) {
  return static_cast<xcb_window_t>(form.Window()->winId());
}

class WindowManagerTest : public ProgramTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(link.Connected());
    ASSERT_TRUE(WaitUntil([&] { return link.ManagerRuns(); }, std::chrono::seconds(10)))
        << "no window manager on the screen";
    ProgramTest::SetUp();
  }

  // The window manager has framed the window.
  bool Framed(const platform::TForm& form) {
    return form.Visible() && link.Property(WindowOf(form), "_NET_FRAME_EXTENTS").size() == 4 &&
           form.Window()->frameGeometry().height() > form.Height();
  }

  TWindowManagerLink link;
};

TEST_F(WindowManagerTest, TheMainControlWindowsCloseBoxEndsTheProgram) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  // A tool window that refuses its own close, and an editor, are open too.
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  ASSERT_TRUE(Main().NodeViewerMenuItem.ClickAsUser());
  ASSERT_TRUE(WaitUntil([&] { return Framed(Main()); }));
  dialogs.Clear();

  bool watchdogFired = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    watchdogFired = true;
    QCoreApplication::exit(1);
  });
  watchdog.start(8000);
  QTimer::singleShot(0, [&] { link.RequestClose(WindowOf(Main())); });
  P().Run();
  EXPECT_FALSE(watchdogFired) << "the program kept running";
  EXPECT_TRUE(P().Application().Terminated());
  EXPECT_TRUE(dialogs.Texts().empty()) << ::testing::PrintToString(dialogs.Texts());
}

TEST_F(WindowManagerTest, TheWizardAsksForNoWindowButtonsAndItsCloseBoxIsCancel) {
  ASSERT_TRUE(Main().NewMenuItem.ClickAsUser());
  platform::TForm& wizard = P().StructureInitializerForm;
  ASSERT_TRUE(WaitUntil([&] { return Framed(wizard); }));
  ASSERT_TRUE(WaitUntil(
      [&] { return !link.Property(WindowOf(wizard), "_NET_WM_ALLOWED_ACTIONS").empty(); }));
  const std::vector<std::uint32_t> allowed =
      link.Property(WindowOf(wizard), "_NET_WM_ALLOWED_ACTIONS");
  // The window asks for no close, minimise or maximise function: flags 1
  // (functions given), and of the functions only resize and move.
  const std::vector<std::uint32_t> motif = link.Property(WindowOf(wizard), "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 2u);
  EXPECT_TRUE(motif[0] & 1u);
  constexpr std::uint32_t kAll = 1, kMinimize = 8, kMaximize = 16, kClose = 32;
  EXPECT_EQ(motif[1] & (kAll | kMinimize | kMaximize | kClose), 0u);
  // This window manager honours that for maximise (and the fixed size), not
  // for minimise or close.
  for (const char* action :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}) {
    EXPECT_EQ(std::count(allowed.begin(), allowed.end(), link.Atom(action)), 0) << action;
  }

  // The window manager still draws a close box: it cancels the wizard.
  link.RequestClose(WindowOf(wizard));
  ASSERT_TRUE(WaitUntil([&] { return !wizard.Visible(); }));
  EXPECT_TRUE(Main().Enabled());
  EXPECT_TRUE(Main().FileMenu.Enabled());
  EXPECT_TRUE(P().MainViewerForm.Enabled());
  EXPECT_TRUE(Main().NewMenuItem.ClickAsUser());
}

TEST_F(WindowManagerTest, AtStartNoFrameCoversAnotherWindowsTitleBar) {
  std::vector<platform::TForm*> shown;
  for (platform::TForm* form : P().Application().Forms()) {
    if (form->Visible())
      shown.push_back(form);
  }
  ASSERT_EQ(shown.size(), 4u);
  for (platform::TForm* form : shown)
    ASSERT_TRUE(WaitUntil([&] { return Framed(*form); })) << form->Name();
  // The windows are placed once their frames are known; the window manager
  // may carry the moves out a little later than it frames them.
  const auto titleBarsClear = [&] {
    for (platform::TForm* a : shown) {
      const QRect frame = a->Window()->frameGeometry();
      const QRect title(frame.left(), frame.top(), frame.width(),
                        a->Window()->geometry().top() - frame.top());
      for (platform::TForm* b : shown) {
        if (a != b && title.intersects(b->Window()->frameGeometry()))
          return false;
      }
    }
    return true;
  };
  WaitUntil(titleBarsClear);
  for (platform::TForm* a : shown) {
    const QRect frame = a->Window()->frameGeometry();
    const QRect title(frame.left(), frame.top(), frame.width(),
                      a->Window()->geometry().top() - frame.top());
    ASSERT_GT(title.height(), 0) << a->Name();
    for (platform::TForm* b : shown) {
      if (a != b) {
        EXPECT_FALSE(title.intersects(b->Window()->frameGeometry()))
            << b->Name() << " covers the title bar of " << a->Name() << ": frame of " << b->Name()
            << " " << Text(b->Window()->frameGeometry()) << ", title bar " << Text(title);
      }
    }
  }
}

} // namespace
} // namespace orvane::testing
