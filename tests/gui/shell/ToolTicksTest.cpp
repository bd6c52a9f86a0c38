// The ticks of the tools follow the windows they stand for, however a
// window was closed.

#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"

namespace orvane::testing {
namespace {

TEST_F(ProgramTest, ClosingTheBlockInformationUnticksShowBlockInfo) {
  viewers::TBlockInfoViewerForm& info = P().BlockInfoViewerForm;
  platform::TMenuItem& tick = P().BlockViewerForm.ShowBlockInfoMenuItem;
  ASSERT_TRUE(info.Visible());
  ASSERT_TRUE(tick.Checked());

  info.Close();
  EXPECT_FALSE(info.Visible());
  EXPECT_FALSE(tick.Checked());

  // The grid block viewer shown again brings it back only when ticked.
  ASSERT_TRUE(Main().BlockViewerMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().BlockViewerMenuItem.ClickAsUser());
  EXPECT_TRUE(P().BlockViewerForm.Visible());
  EXPECT_FALSE(info.Visible());

  ASSERT_TRUE(tick.ClickAsUser());
  EXPECT_TRUE(tick.Checked());
  EXPECT_TRUE(info.Visible());
}

} // namespace
} // namespace orvane::testing
