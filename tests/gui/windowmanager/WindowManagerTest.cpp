// The program under a real window manager, whose title bars carry the close
// boxes: the main control window's close box ends the program, the wizard
// asks for no window buttons and its close box is Cancel, and
// at start no window's frame covers another's title bar.

#include "tests/gui/shell/ProgramFixture.h"
#include "tests/gui/windowmanager/WindowManagerLink.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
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

// The editors opened one after another, the third of them the material
// editor, stand within the screen's available area with their real frames,
// and none opens over another.
TEST_F(WindowManagerTest, EditorsOpenWithinTheScreenAndClearOfEachOther) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  std::vector<platform::TForm*> editors;
  const std::pair<platform::TMenuItem*, platform::TForm*> opened[] = {
      {&Main().LinearDivisionViewerMenuItem, &P().LinearDivisionEditorForm},
      {&Main().NodeViewerMenuItem, &P().NodeEditorForm},
      {&Main().MaterialViewerMenuItem, &P().MaterialEditorForm},
      {&Main().PieceViewerMenuItem, &P().PieceEditorForm}};
  for (const auto& [item, form] : opened) {
    ASSERT_TRUE(item->ClickAsUser());
    ASSERT_TRUE(WaitUntil([&] { return Framed(*form); })) << form->Name();
    // The frame is known, and the window is moved to its place then.
    ASSERT_TRUE(WaitUntil([&] { return area.contains(form->Window()->frameGeometry()); }))
        << form->Name() << " " << Text(form->Window()->frameGeometry()) << " past the area "
        << Text(area);
    editors.push_back(form);
  }
  Pump(std::chrono::milliseconds(300));
  for (std::size_t i = 0; i < editors.size(); ++i) {
    const QRect a = editors[i]->Window()->frameGeometry();
    EXPECT_TRUE(area.contains(a)) << editors[i]->Name() << " " << Text(a);
    // A fourth editor may have to stack; the first three have room.
    for (std::size_t j = i + 1; j < std::min<std::size_t>(editors.size(), 3); ++j)
      EXPECT_FALSE(a.intersects(editors[j]->Window()->frameGeometry()))
          << editors[j]->Name() << " " << Text(editors[j]->Window()->frameGeometry()) << " over "
          << editors[i]->Name() << " " << Text(a);
  }
}

// Every window shown at start has its whole frame, title bar included, on
// the screen's available area, where the user can take hold of it.
TEST_F(WindowManagerTest, AtStartEveryFrameIsOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (platform::TForm* form : P().Application().Forms()) {
    if (!form->Visible())
      continue;
    ASSERT_TRUE(WaitUntil([&] { return Framed(*form); })) << form->Name();
    EXPECT_TRUE(WaitUntil([&] { return area.contains(form->Window()->frameGeometry()); }))
        << form->Name() << " " << Text(form->Window()->frameGeometry()) << " past the area "
        << Text(area);
  }
  // The main control window's frame stands where its place says.
  EXPECT_EQ(Main().Window()->frameGeometry().topLeft(), QPoint(area.left(), area.top() + 1));
}

// Ctrl+N right after start opens the wizard: the main control window has
// the keyboard, and the viewers shown after it do not take it.
TEST_F(WindowManagerTest, AtStartTheMainControlWindowHasTheKeyboard) {
  for (platform::TForm* form : P().Application().Forms()) {
    if (form->Visible()) {
      ASSERT_TRUE(WaitUntil([&] { return Framed(*form); })) << form->Name();
    }
  }
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == Main().Window(); }))
      << "active: "
      << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                       : std::string("none"));
  Pump(std::chrono::milliseconds(300));
  ASSERT_EQ(QApplication::activeWindow(), Main().Window()) << "a later window took the keyboard";
  QTest::keyClick(QApplication::activeWindow(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(WaitUntil([&] { return P().StructureInitializerForm.Visible(); }));
}

} // namespace
} // namespace orvane::testing
