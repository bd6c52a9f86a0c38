// The viewers' frames under a real window manager: the user drags a frame
// corner with the pointer, and the window manager, not the program, decides
// the size while the drag lasts. openbox is started on the test display when
// no window manager runs there; xdotool moves the pointer. Without either
// the tests are skipped.

#include "model/MeshRebuild.h"
#include "tests/gui/shell/ProgramFixture.h"
#include "viewers/BlockViewer.h"
#include "viewers/GlView.h"
#include "viewers/MainViewer.h"

#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;

bool WindowManagerRuns() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return false;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof(name) - 1, name), nullptr);
  bool runs = false;
  if (atom && atom->atom != XCB_ATOM_NONE) {
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    // A window manager that has gone may leave the property behind: its
    // window must still exist.
    if (p && xcb_get_property_value_length(p) >= 4) {
      const xcb_window_t w = *static_cast<const xcb_window_t*>(xcb_get_property_value(p));
      xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
      runs = a != nullptr;
      std::free(a);
    }
    std::free(p);
  }
  std::free(atom);
  xcb_disconnect(c);
  return runs;
}

// The size of the window on the X server, whatever Qt believes.
QSize ServerSize(QWidget* w) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  QSize size;
  if (!xcb_connection_has_error(c)) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(
        c, xcb_get_geometry(c, static_cast<xcb_drawable_t>(w->winId())), nullptr);
    if (g)
      size = QSize(g->width, g->height);
    std::free(g);
  }
  xcb_disconnect(c);
  return size;
}

class ViewerFrameUnderWindowManager : public ProgramTest {
protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") || WindowManagerRuns())
      return;
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty())
      return;
    wm = new QProcess;
    wm->start(openbox, {"--sm-disable"});
    if (!wm->waitForStarted(5000) || !WaitUntil(WindowManagerRuns, 10s)) {
      StopWindowManager();
    }
  }
  static void TearDownTestSuite() { StopWindowManager(); }
  static void StopWindowManager() {
    if (!wm)
      return;
    wm->terminate();
    if (!wm->waitForFinished(5000))
      wm->kill();
    wm->waitForFinished(5000);
    delete wm;
    wm = nullptr;
  }

  void SetUp() override {
    ProgramTest::SetUp();
    if (!WindowManagerRuns())
      GTEST_SKIP() << "no window manager on this display";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
      GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  }

  // Drags the bottom-right corner of the window's frame by (dx, dy) in
  // steps, as a hand would, while the program keeps handling its events.
  static void DragFrameCorner(QWidget* window, int dx, int dy) {
    ASSERT_TRUE(WaitUntil([&] { return window->frameGeometry() != window->geometry(); }))
        << "the window manager has not framed the window";
    Pump(300ms);
    const QRect frame = window->frameGeometry();
    const int x = frame.right() - 1, y = frame.bottom() - 1;
    QStringList args = {"mousemove", "--sync", QString::number(x), QString::number(y),
                        "sleep",     "0.2",    "mousedown",        "1"};
    const int steps = 6;
    for (int i = 1; i <= steps; ++i)
      args << "sleep"
           << "0.1"
           << "mousemove" << QString::number(x + dx * i / steps)
           << QString::number(y + dy * i / steps);
    args << "sleep"
         << "0.2"
         << "mouseup"
         << "1";
    QProcess drag;
    drag.start("xdotool", args);
    ASSERT_TRUE(drag.waitForStarted(5000));
    ASSERT_TRUE(WaitUntil([&] { return drag.state() == QProcess::NotRunning; }, 20s));
    // The end of the move or resize is noticed after a quiet time.
    Pump(1000ms);
  }

  static QProcess* wm;
};

QProcess* ViewerFrameUnderWindowManager::wm = nullptr;

// After the user drags the main viewer's frame, the client width is again
// the one the shape rule gives its height, the window on the X server has
// the size the program believes, and the drawing covers it.
TEST_F(ViewerFrameUnderWindowManager, MainViewerKeepsItsShapeAfterAnInteractiveResize) {
  viewers::TMainViewerForm& viewer = P().MainViewerForm;
  QWidget* window = viewer.Window();
  for (const auto& [dx, dy] : {std::pair{160, 20}, std::pair{-40, 120}, std::pair{0, -90}}) {
    const int heightBefore = viewer.ClientHeight();
    DragFrameCorner(window, dx, dy);
    SCOPED_TRACE(std::to_string(dx) + ", " + std::to_string(dy));
    EXPECT_NE(viewer.ClientHeight(), heightBefore);
    EXPECT_EQ(viewer.ClientWidth(), scene::MatchClientWidth(viewer.View(), viewer.ClientHeight()));
    EXPECT_EQ(ServerSize(window), window->size());
    EXPECT_EQ(viewer.GlView().size(), viewer.ClientWidget()->size());
  }
  // Reload keeps what the drag's end restored.
  viewer.ReloadMenuItem.ClickAsUser();
  Pump(500ms);
  EXPECT_EQ(viewer.ClientWidth(), scene::MatchClientWidth(viewer.View(), viewer.ClientHeight()));
  EXPECT_EQ(ServerSize(window), window->size());
}

TEST_F(ViewerFrameUnderWindowManager, GridBlockViewerChartFollowsAnInteractiveResize) {
  viewers::TBlockViewerForm& blocks = P().BlockViewerForm;
  QWidget* window = blocks.Window();
  DragFrameCorner(window, 90, 70);
  EXPECT_EQ(ServerSize(window), window->size());
  EXPECT_EQ(blocks.GlView().size(), blocks.ClientWidget()->size());
  // The block information window sits right below the viewer's frame.
  const QRect frame = window->frameGeometry();
  EXPECT_EQ(P().BlockInfoViewerForm.Window()->frameGeometry().top(), frame.bottom() + 1);
}

// openbox shows a maximise box whatever the window asks for; pressing it
// leaves the viewer at its normal size, with its shape, on the server too.
TEST_F(ViewerFrameUnderWindowManager, MaximisedViewersReturnToTheirNormalSize) {
  viewers::TMainViewerForm& viewer = P().MainViewerForm;
  for (QWidget* window : {static_cast<QWidget*>(viewer.Window()),
                          static_cast<QWidget*>(P().BlockViewerForm.Window())}) {
    ASSERT_TRUE(WaitUntil([&] { return window->frameGeometry() != window->geometry(); }));
    const QSize before = window->size();
    window->showMaximized(); // the request the maximise box makes
    Pump(500ms);
    // The window manager's answers may take a while on a loaded machine.
    WaitUntil([&] {
      return !(window->windowState() & Qt::WindowMaximized) && window->size() == before &&
             ServerSize(window) == before;
    });
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->size(), before);
    EXPECT_EQ(ServerSize(window), window->size());
  }
  EXPECT_EQ(viewer.ClientWidth(), scene::MatchClientWidth(viewer.View(), viewer.ClientHeight()));
  // A picture of the screen as the user sees it, where one is asked for.
  if (const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR"))
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/viewers-openbox.png");
}

} // namespace
} // namespace orvane::testing
