// The program under a real window manager, whose title bars carry the close
// boxes: the main control window's close box ends the program, the wizard
// asks for no window buttons and its close box is Cancel, and
// at start no window's frame covers another's title bar.

#include "tests/gui/shell/ProgramFixture.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace orvane::testing {
namespace {

// A connection of our own to the screen, for what only the window manager
// knows and for the requests a user makes through it.
class TWindowManagerLink {
public:
  TWindowManagerLink() : connection_(xcb_connect(nullptr, nullptr)) {
    if (!xcb_connection_has_error(connection_))
      root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  ~TWindowManagerLink() { xcb_disconnect(connection_); }
  TWindowManagerLink(const TWindowManagerLink&) = delete;
  TWindowManagerLink& operator=(const TWindowManagerLink&) = delete;

  bool Connected() const { return root_ != 0; }

  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  }

  // The 32-bit items of a property of `window`; empty when it has none.
  std::vector<std::uint32_t> Property(xcb_window_t window, const char* name) {
    std::vector<std::uint32_t> items;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    if (reply && reply->format == 32) {
      const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      items.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
  }

  bool ManagerRuns() { return !Property(root_, "_NET_SUPPORTING_WM_CHECK").empty(); }

  // What a press of the window's close box sends: a request to the window
  // manager, which asks the window to close.
  void RequestClose(xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("_NET_CLOSE_WINDOW");
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2; // from a pager or the user
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
  }

private:
  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
};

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
