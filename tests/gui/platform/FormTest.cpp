// Forms: creation, the close rules, mouse handlers with button and client
// position, the end of a move or resize by the user, and the window settings.

#include "platform/Controls.h"
#include "platform/Menus.h"
#include "tests/gui/platform/PlatformFixture.h"
#include "tests/gui/support/QtEnvironment.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include <algorithm>
#include <chrono>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;
using platform::TCloseAction;

// The bool sets whether the form is shown; the first form created becomes the main form, and its
// events hold only "create".
TEST_F(PlatformTest, FirstFormIsTheMainFormAndCreateRunsBeforeItShows) {
  TProbeForm& first = app.CreateForm<TProbeForm>(true);
  TProbeForm& second = app.CreateForm<TProbeForm>(false);
  EXPECT_EQ(app.MainForm(), &first);
  EXPECT_EQ(first.events, (std::vector<std::string>{"create"}));
  EXPECT_TRUE(first.Visible());
  EXPECT_FALSE(second.Visible());
  EXPECT_EQ(first.Caption(), "Probe");
}

// One close request per row; VisibleAfter and Terminated are the visibility of the target and the
// state of the application expected after Close.
struct TCloseCase {
  const char* Name;
  bool MainForm;
  TCloseAction Action;
  bool Throws;
  bool VisibleAfter;
  bool Terminated;
};

TEST(PlatformForms, CloseRequestsFollowTheCloseAction) {
  // Read from the rows: on a tool window caFree only hides, caNone keeps it shown, and a throwing
  // onClose keeps it shown with the error's text in a message; only the main form with caHide and
  // no throw ends the program.
  const TCloseCase cases[] = {
      {"tool window, hide", false, TCloseAction::caHide, false, false, false},
      {"tool window, free hides too", false, TCloseAction::caFree, false, false, false},
      {"tool window, none", false, TCloseAction::caNone, false, true, false},
      {"tool window, handler fails", false, TCloseAction::caHide, true, true, false},
      {"main form, none", true, TCloseAction::caNone, false, true, false},
      {"main form, handler fails", true, TCloseAction::caHide, true, true, false},
      {"main form, hide ends the program", true, TCloseAction::caHide, false, false, true},
  };
  for (const TCloseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case needs its own main form, so its own application.
    platform::TScriptedDialogs localDialogs;
    TRecordingShell localShell;
    // An application of its own over local dialogs and shell, so the fixture's application is
    // untouched and each case's dialog texts are checked alone.
    platform::TApplication app(localDialogs, localShell);
    TProbeForm& main = app.CreateForm<TProbeForm>();
    TProbeForm& tool = app.CreateForm<TProbeForm>();
    TProbeForm& target = c.MainForm ? main : tool;
    target.closeAction = c.Action;
    if (c.Throws)
      target.onClose = [] { throw std::runtime_error("cannot close now"); };
    // The form must be visible first, or a hidden result after Close would prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return target.Visible(); }));
    target.Close();
    // The 20 ms pump lets the event loop handle the close before visibility and termination are
    // read.
    Pump(20ms);
    EXPECT_EQ(target.Visible(), c.VisibleAfter);
    EXPECT_EQ(app.Terminated(), c.Terminated);
    // Exactly one "close", whether the action hides, does nothing or the handler throws: each
    // request reaches onClose once.
    EXPECT_EQ(std::count(target.events.begin(), target.events.end(), "close"), 1);
    if (c.Throws) {
      EXPECT_EQ(localDialogs.Texts(), (std::vector<std::string>{"cannot close now"}));
    }
  }
}

// Each button is pressed and released at its own point; events record "down/up", the button and
// the position relative to ClientWidget.
TEST_F(PlatformTest, MouseHandlersGetTheButtonAndTheClientPosition) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  struct TPress {
    Qt::MouseButton Button;
    QPoint At;
    const char* Down;
    const char* Up;
  };
  const TPress presses[] = {
      {Qt::LeftButton, QPoint(10, 20), "down left 10,20", "up left 10,20"},
      {Qt::RightButton, QPoint(1, 2), "down right 1,2", "up right 1,2"},
      {Qt::MiddleButton, QPoint(57, 3), "down middle 57,3", "up middle 57,3"},
  };
  for (const TPress& p : presses) {
    // Cleared per press, so each comparison sees only that press's two events.
    form.events.clear();
    QTest::mousePress(form.ClientWidget(), p.Button, {}, p.At);
    QTest::mouseRelease(form.ClientWidget(), p.Button, {}, p.At);
    EXPECT_EQ(form.events, (std::vector<std::string>{p.Down, p.Up}));
  }
}

TEST_F(PlatformTest, AMoveByTheUserEndsInOneNoticeAndOurOwnMovesInNone) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  // The 500 ms pump lets the moves and resizes of showing settle, so the clear removes any notice
  // they bring.
  Pump(500ms);
  form.events.clear();

  // A move and resize made by the program, with 700 ms to bring a late notice, must bring none.
  form.SetBounds(60, 70, 220, 160);
  Pump(700ms);
  EXPECT_TRUE(form.events.empty());

  // A drag by the user arrives as a series of moves and resizes.
  for (int step = 1; step <= 5; ++step) {
    // Five moves and resizes end at 110,95 and 225 wide (from 70,75 and 221 at step 1); they must
    // end in one notice, and the further 500 ms pump would catch a second one.
    form.Window()->move(60 + 10 * step, 70 + 5 * step);
    form.Window()->resize(220 + step, 160);
  }
  ASSERT_TRUE(WaitUntil([&] { return !form.events.empty(); }));
  Pump(500ms);
  EXPECT_EQ(form.events, (std::vector<std::string>{"exitsizemove"}));
}

TEST_F(PlatformTest, WindowSettings) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  // System menu and minimize give the minimize and close hints but no maximize hint; stay on top
  // adds its own hint.
  form.SetBorderIcons(platform::biSystemMenu | platform::biMinimize);
  form.SetStayOnTop(true);
  const Qt::WindowFlags flags = form.Window()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(form.Visible()) << "changing the flags keeps the window shown";

  // With no border icons the close hint goes too.
  form.SetBorderIcons(0);
  EXPECT_FALSE(form.Window()->windowFlags() & Qt::WindowCloseButtonHint);

  // With limits of 100 to 400 each way, the width of 50 is raised to 100 and the height of 900
  // lowered to 400.
  form.SetConstraints(100, 100, 400, 400);
  form.SetBounds(0, 74, 50, 900);
  EXPECT_EQ(form.Width(), 100);
  EXPECT_EQ(form.Height(), 400);

  form.SetEnabled(false);
  EXPECT_FALSE(form.Enabled());
  form.SetEnabled(true);
  EXPECT_TRUE(form.Enabled());
}

// A single border sets both the minimum and the maximum size to the bounds, 300 by 200, so a
// resize to 500 by 500 through Qt leaves the width at 300.
TEST_F(PlatformTest, ASingleBorderKeepsTheSizeThatTheProgramSets) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  form.SetBorderStyle(platform::TBorderStyle::bsSingle);
  form.SetBounds(10, 10, 300, 200);
  EXPECT_EQ(form.Window()->minimumSize(), QSize(300, 200));
  EXPECT_EQ(form.Window()->maximumSize(), QSize(300, 200));
  form.Window()->resize(500, 500);
  EXPECT_EQ(form.Width(), 300);
}

// With a menu in place, ClientWidth is the width below the menu bar, and the client height is less
// than the window's because the bar takes part of it.
TEST_F(PlatformTest, ClientWidthSetsTheWidthOfTheAreaBelowTheMenu) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  form.Menu().AddMenu("ViewMenu", "View");
  form.SetClientWidth(300);
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_LT(form.ClientHeight(), form.Height()) << "the menu bar is not client area";
}

// The memo is anchored on all four sides and the label is given no anchors: growing the form by 50
// and 30 must grow the memo by the same, keep its corner and leave the label where it was.
TEST_F(PlatformTest, AnAnchoredControlFollowsTheAnchoredSides) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  platform::TMemo memo(form, "Memo");
  memo.SetBounds(0, 0, 171, 145);
  memo.SetAnchors(platform::akLeft | platform::akTop | platform::akRight | platform::akBottom);
  platform::TLabel label(form, "Label", "fixed");
  label.SetBounds(5, 5, 40, 16);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  Pump(50ms);
  const QRect memoBefore = memo.Widget()->geometry();
  form.SetBounds(form.Left(), form.Top(), form.Width() + 50, form.Height() + 30);
  // WaitUntil, because the memo follows the new size only once the resize has been handled.
  ASSERT_TRUE(WaitUntil([&] { return memo.Widget()->width() == memoBefore.width() + 50; }));
  EXPECT_EQ(memo.Widget()->height(), memoBefore.height() + 30);
  EXPECT_EQ(memo.Widget()->pos(), memoBefore.topLeft());
  EXPECT_EQ(label.Widget()->geometry(), QRect(5, 5, 40, 16));
}

// A message line as wide as its window: a long caption is shortened to an
// ellipsis, never run past the window, and its whole text is the tooltip;
// given room again, the label shows all of it.
TEST_F(PlatformTest, AnElidedLabelKeepsItsWidthAndShowsTheWholeCaptionAsItsTooltip) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  platform::TLabel label(form, "MessageLabel", "Message:");
  label.SetBounds(8, 4, 180, 16);
  label.SetAnchors(platform::akLeft | platform::akTop | platform::akRight);
  label.ElideToWidth();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  // The label's widget is read as a QLabel to see the text actually drawn, which can differ from
  // Caption().
  auto* shown = static_cast<QLabel*>(label.Widget());
  const std::string whole =
      "Message: the structure is not held: block 3 has no fixed node and no kinematic boundary";
  struct TCase {
    std::string caption;
    bool shortened;
  };
  // Only the long caption overflows the 180 pixels; Caption() always returns the full text, the
  // drawn text differs and ends in an ellipsis only when shortened, and the tooltip then holds the
  // caption, otherwise empty, so a short caption after the long one clears the tooltip.
  const TCase cases[] = {{"Message:", false}, {whole, true}, {"Message: Solved in 1.25 s", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    label.SetCaption(c.caption);
    EXPECT_EQ(label.Caption(), c.caption);
    EXPECT_EQ(shown->width(), 180) << "the label never grows past its room";
    EXPECT_EQ(shown->text().toStdString() != c.caption, c.shortened);
    EXPECT_EQ(shown->toolTip().toStdString(), c.shortened ? c.caption : "");
    if (c.shortened) {
      EXPECT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().toStdString();
    }
  }
  label.SetCaption(whole);
  // Widening the form to 900 widens the right-anchored label; WaitUntil because the text is
  // shortened again only after the resize is handled.
  form.SetBounds(form.Left(), form.Top(), 900, form.Height());
  ASSERT_TRUE(WaitUntil([&] { return shown->text().toStdString() == whole; }))
      << shown->text().toStdString();
  EXPECT_EQ(shown->toolTip().toStdString(), "");
}

// AddLine appends, typing into the widget adds nothing because it is read-only, and Clear leaves
// no lines.
TEST_F(PlatformTest, TheMemoIsReadOnlyAndKeepsItsLines) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  platform::TMemo memo(form, "Memo");
  memo.SetBounds(0, 0, 150, 100);
  EXPECT_TRUE(memo.Lines().empty());
  memo.AddLine("Block Index: 1");
  memo.AddLine("  (0.00, 0.00)");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"Block Index: 1", "  (0.00, 0.00)"}));
  QTest::keyClicks(memo.Widget(), "typed");
  EXPECT_EQ(memo.Lines().size(), 2u);
  memo.Clear();
  EXPECT_TRUE(memo.Lines().empty());
}

// AddPage returns the new sheet and the first page stays active until changed; a control built on
// a sheet has the sheet's ContainerWidget as parent; with two pages index 2 throws
// std::out_of_range.
TEST_F(PlatformTest, PageControlsHoldTabPages) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  platform::TPageControl pages(form, "Pages");
  platform::TTabSheet& traction = pages.AddPage("TrcPage", "Traction");
  platform::TTabSheet& kinematic = pages.AddPage("KinPage", "Kinmat");
  platform::TButton add(kinematic, "kinAddButton", "Add");
  EXPECT_EQ(pages.PageCount(), 2u);
  EXPECT_EQ(pages.PageCaption(1), "Kinmat");
  EXPECT_EQ(&pages.ActivePage(), &traction);
  pages.SetActivePage(kinematic);
  EXPECT_EQ(&pages.ActivePage(), &kinematic);
  EXPECT_EQ(add.Widget()->parentWidget(), kinematic.ContainerWidget());
  EXPECT_THROW((void)pages.PageCaption(2), std::out_of_range);
}

} // namespace
} // namespace orvane::testing
