// Menus: captions, check marks that only handlers change, enabled state, and
// which items the user can reach.

#include "platform/Menus.h"
#include "tests/gui/platform/PlatformFixture.h"
#include "tests/gui/support/QtEnvironment.h"

#include <QAction>

namespace orvane::testing {
namespace {

using platform::TMenuItem;

// Each test gets a fresh form whose View menu holds Reload, the separator N1 and the Division
// Level submenu with one item; reloads and subs count how often each handler ran.
class MenuTest : public PlatformTest {
protected:
  void SetUp() override {
    form = &app.CreateForm<TProbeForm>();
    view = &form->Menu().AddMenu("ViewMenu", "View");
    reload = &view->AddItem("ReloadMenuItem", "Reload", [this] { ++reloads; });
    view->AddSeparator("N1");
    level = &view->AddSubmenu("DivisionLevelMenuItem", "Division Level");
    sub = &level->AddItem("SubElementMenuItemLV2", "SubElement", [this] { ++subs; });
    // Stops the test here if the form is not shown within WaitUntil's limit, so that the user
    // clicks in each test act on a visible window.
    ASSERT_TRUE(WaitUntil([this] { return form->Visible(); }));
  }
  TProbeForm* form = nullptr;
  TMenuItem* view = nullptr;
  TMenuItem* reload = nullptr;
  TMenuItem* level = nullptr;
  TMenuItem* sub = nullptr;
  int reloads = 0, subs = 0;
};

TEST_F(MenuTest, ItemsAreFoundByNameWithTheirCaptions) {
  EXPECT_EQ(form->Menu().Find("SubElementMenuItemLV2"), sub);
  EXPECT_EQ(form->Menu().Find("N1")->Caption(), "");
  EXPECT_EQ(form->Menu().Find("N1")->Kind(), TMenuItem::TKind::Separator);
  EXPECT_EQ(form->Menu().Find("nothing"), nullptr);
  EXPECT_EQ(view->Caption(), "View");
  EXPECT_EQ(level->Caption(), "Division Level");
  EXPECT_EQ(sub->Parent(), level);
  // View counts three children, the separator included, while the menu bar holds only View.
  EXPECT_EQ(view->Count(), 3u);
  EXPECT_EQ(form->Menu().Count(), 1u);
}

TEST_F(MenuTest, ChoosingAnItemLeavesItsCheckMarkToTheHandler) {
  // The mark is set before the click; the handler only counts, so the mark stays on both in the
  // item and in its QAction.
  sub->SetChecked(true);
  ASSERT_TRUE(sub->ClickAsUser());
  EXPECT_TRUE(sub->Checked());
  EXPECT_TRUE(sub->Action()->isChecked());
  EXPECT_EQ(subs, 1);

  // This handler toggles the mark itself: off to on at the first click, back to off at the second.
  reload->OnClick = [this] { reload->SetChecked(!reload->Checked()); };
  ASSERT_TRUE(reload->ClickAsUser());
  EXPECT_TRUE(reload->Checked());
  ASSERT_TRUE(reload->ClickAsUser());
  EXPECT_FALSE(reload->Checked());
  EXPECT_FALSE(reload->Action()->isChecked());
}

TEST_F(MenuTest, AnItemUnderADisabledMenuOrFormCannotBeReached) {
  ASSERT_TRUE(sub->Reachable());
  // Disabling the parent is enough: sub stays enabled itself, yet ClickAsUser returns false and
  // its handler does not run.
  level->SetEnabled(false);
  EXPECT_FALSE(sub->Reachable());
  EXPECT_FALSE(sub->ClickAsUser());
  EXPECT_EQ(subs, 0);
  level->SetEnabled(true);
  form->SetEnabled(false);
  EXPECT_FALSE(sub->ClickAsUser());
  form->SetEnabled(true);
  sub->SetEnabled(false);
  EXPECT_FALSE(sub->ClickAsUser());
  EXPECT_EQ(subs, 0);
  // Code may still run a handler directly, as another window's handler does.
  sub->Click();
  // Only the direct Click raised the count from 0 to 1, skipping the checks that made every
  // ClickAsUser above return false.
  EXPECT_EQ(subs, 1);
}

TEST_F(MenuTest, CaptionsAndVisibilityChange) {
  reload->SetCaption("Reload all");
  EXPECT_EQ(reload->Caption(), "Reload all");
  reload->SetVisible(false);
  EXPECT_FALSE(reload->Visible());
  // A hidden item refuses the user click just as a disabled one does.
  EXPECT_FALSE(reload->ClickAsUser());
}

} // namespace
} // namespace orvane::testing
