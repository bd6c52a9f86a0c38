// The handler boundary: whatever escapes a handler is shown with its text
// and goes no further; what the handler did before stays done.

#include "model/InOutError.h"
#include "platform/Controls.h"
#include "platform/Menus.h"
#include "tests/gui/platform/PlatformFixture.h"
#include "tests/gui/support/QtEnvironment.h"

#include <QPushButton>
#include <QTest>

#include <new>
#include <stdexcept>
#include <vector>

namespace orvane::testing {
namespace {

using platform::RunHandler;

// Throw raises one kind of error; Shown is the message box text the boundary is expected to show
// for it.
struct TEscapeCase {
  const char* Name;
  std::function<void()> Throw;
  const char* Shown;
};

TEST_F(PlatformTest, EscapedErrorsAreShownWithTheirText) {
  // The boundary shows a text for the kind of error: an out-of-range at() gives "Range check
  // error", a file error the text for its code without the file name, a project error its own
  // message, bad_alloc "Out of memory" and a thrown int "Unknown error".
  const TEscapeCase cases[] = {
      {"index out of range", [] { (void)std::vector<int>(2).at(5); }, "Range check error"},
      {"file error", [] { throw EInOutError(kFileNotFound, "x.poj"); }, "File not found"},
      {"project error", [] { throw EProjectError("x.div: too few numbers"); },
       "x.div: too few numbers"},
      {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory"},
      {"something not an exception", [] { throw 42; }, "Unknown error"},
  };
  for (const TEscapeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Cleared for each case, so Shown holds only this case's box.
    dialogs.Clear();
    int before = 0, after = 0;
    // before shows the handler ran up to the throw and after shows nothing past it ran; RunHandler
    // returns instead of letting the error out.
    RunHandler([&] {
      ++before;
      c.Throw();
      ++after;
    });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Message);
    EXPECT_EQ(dialogs.Shown()[0].Text, c.Shown);
  }
}

TEST_F(PlatformTest, AHandlerThatSucceedsShowsNothing) {
  bool ran = false;
  RunHandler([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(dialogs.Shown().empty());
}

// The same through real events: a pressed button and a chosen menu item.
TEST_F(PlatformTest, ErrorsInButtonAndMenuHandlersStopAtTheBoundary) {
  TProbeForm& form = app.CreateForm<TProbeForm>();
  platform::TButton button(form, "FailButton", "Fail");
  button.SetBounds(10, 10, 80, 25);
  int reached = 0;
  button.OnClick = [&] {
    ++reached;
    std::vector<int> empty;
    (void)empty.at(0);
  };
  platform::TMenuItem& item = form.Menu().AddMenu("FileMenu", "File").AddItem("Fail", "Fail");
  item.OnClick = [&] {
    ++reached;
    throw EInOutError(kDiskFull, "out.poj");
  };
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));

  // The click and ClickAsUser go through real events, and each handler's error is shown once, in
  // the order of the clicks.
  QTest::mouseClick(static_cast<QPushButton*>(button.Widget()), Qt::LeftButton);
  ASSERT_TRUE(item.ClickAsUser());

  EXPECT_EQ(reached, 2);
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Range check error", "Disk full"}));
  // The program goes on: the form still answers.
  QTest::mouseClick(static_cast<QPushButton*>(button.Widget()), Qt::LeftButton);
  EXPECT_EQ(reached, 3);
}

} // namespace
} // namespace orvane::testing
