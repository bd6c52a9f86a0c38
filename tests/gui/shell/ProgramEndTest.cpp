// Closing the main control window ends the program: the event loop returns
// whichever way the window is closed, and whatever the tool windows would
// say to a close request of their own.

#include "coordination/Coordinator.h"
#include "tests/gui/shell/ProgramFixture.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>

namespace orvane::testing {
namespace {

using platform::TConfirmAnswer;

class ProgramEndTest : public ProgramTest {
protected:
  // Runs the program's event loop with `action` as its first event; true
  // when the loop ended by itself, false when the watchdog had to end it.
  bool RunEnds(const std::function<void()>& action) {
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      watchdogFired = true;
      QCoreApplication::exit(1);
    });
    watchdog.start(4000);
    QTimer::singleShot(0, action);
    const int status = P().Run();
    EXPECT_EQ(status, 0);
    return !watchdogFired;
  }
};

struct TEndCase {
  const char* Name;
  bool Open;
  bool Unsaved;
  std::optional<TConfirmAnswer> Answer;
  bool ByExitItem;
  bool EditorShown;
  bool ResultViewerShown;
};

TEST_F(ProgramEndTest, ClosingTheMainControlWindowEndsTheProgram) {
  const TEndCase cases[] = {
      {"close box right after start", false, false, {}, false, false, false},
      {"Exit right after start", false, false, {}, true, false, false},
      {"unsaved, Yes", true, true, TConfirmAnswer::Yes, false, false, false},
      {"unsaved, No, by Exit", true, true, TConfirmAnswer::No, true, false, false},
      {"an editor open", true, false, {}, false, true, false},
      {"the result viewer open, which refuses its own close", true, false, {}, false, false, true},
  };
  for (const TEndCase& c : cases) {
    SCOPED_TRACE(c.Name);
    program.reset();
    dialogs.Clear();
    Start();
    if (c.Open) {
      ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
    }
    if (c.Unsaved)
      Session().MarkChanged();
    if (c.Answer)
      dialogs.AnswerConfirm(*c.Answer);
    if (c.EditorShown) {
      ASSERT_TRUE(Main().NodeViewerMenuItem.ClickAsUser());
    }
    if (c.ResultViewerShown) {
      ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
      ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
      ASSERT_TRUE(P().AnalyzeResultViewerForm.Visible());
    }
    const std::size_t shownBefore = dialogs.Shown().size();

    EXPECT_TRUE(RunEnds([&] {
      if (c.ByExitItem)
        Main().ExitMenuItem.ClickAsUser();
      else
        Main().Close();
    }));
    EXPECT_TRUE(P().Application().Terminated());
    // No tool window was asked to close: none said anything.
    const std::vector<std::string> all = dialogs.Texts();
    const std::vector<std::string> texts(all.begin() + static_cast<long>(shownBefore), all.end());
    EXPECT_EQ(texts.size(), c.Answer ? 1u : 0u) << ::testing::PrintToString(texts);
  }
}

TEST_F(ProgramEndTest, AClosingThatIsRefusedKeepsTheProgramRunning) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  Session().MarkChanged();
  dialogs.AnswerConfirm(TConfirmAnswer::Cancel);
  EXPECT_FALSE(RunEnds([&] { Main().Close(); }));
  EXPECT_FALSE(P().Application().Terminated());
  EXPECT_TRUE(Main().Visible());
}

} // namespace
} // namespace orvane::testing
