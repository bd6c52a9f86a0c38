// The message line of the main control window: a long message is never cut
// off without its whole text at hand, and a new project starts with an
// empty line.

#include "coordination/Coordinator.h"
#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"

#include <QLabel>
#include <QMainWindow>

#include <functional>

namespace orvane::testing {
namespace {

class MessageLineTest : public ProgramTest {
protected:
  QLabel& Shown() { return *static_cast<QLabel*>(Main().MessageLabel.Widget()); }
};

TEST_F(MessageLineTest, ALongMessageStaysInTheWindowWithItsWholeTextInTheTooltip) {
  const std::string reason =
      "Message: the structure is not held: block 3 has neither a fixed node nor a kinematic "
      "boundary, and the stiffness matrix is singular at equation 1729 of 2048";
  Coordinator().SetMessage(reason);
  EXPECT_EQ(Main().MessageLabel.Caption(), reason);
  EXPECT_EQ(Shown().toolTip().toStdString(), reason);
  EXPECT_LE(Shown().geometry().right(), Main().ClientWidget()->width());
  EXPECT_NE(Shown().text().toStdString(), reason);

  Coordinator().SetMessage("Message:");
  EXPECT_EQ(Shown().text().toStdString(), "Message:");
  EXPECT_EQ(Shown().toolTip().toStdString(), "") << "no tooltip left from the long message";
}

TEST_F(MessageLineTest, OpenAndNewClearWhatTheLineSaidOfTheProjectBefore) {
  struct TCase {
    const char* action;
    std::function<bool()> run;
  };
  const TCase cases[] = {
      {"Open", [&] { return OpenAs(Project("shaped4x3.poj")); }},
      {"New", [&] { return Main().NewMenuItem.ClickAsUser(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.action);
    Coordinator().SetMessage("Message: Solved in 1.25 s");
    ASSERT_TRUE(c.run());
    EXPECT_EQ(Main().MessageLabel.Caption(), "Message:");
  }
}

} // namespace
} // namespace orvane::testing
