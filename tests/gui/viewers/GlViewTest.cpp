// The error checks of a viewer's redraw: each follows a step of its own, so
// the one box an error gives names where it arose.

#include "viewers/GlView.h"
#include "tests/gui/platform/PlatformFixture.h"

#include <GL/gl.h>

#include <QTest>

#include <string>

namespace orvane::testing {
namespace {

class GlViewChecks : public PlatformTest {
protected:
  void SetUp() override {
    form.Show();
    viewers::TGlErrorChecks checks;
    checks.BeforeDrawing = "before: ";
    checks.AfterListBase = "list base: ";
    checks.AfterGlState = "state: ";
    checks.AfterSetUp = "set-up: ";
    checks.AfterDrawing = "drawing: ";
    view = new viewers::TGlView(form.ClientWidget(), std::move(checks));
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return view->isValid(); }, 5000));
  }

  // An operation that OpenGL refuses, leaving an error flag.
  static void Refused() { glLineWidth(-1.0f); }

  TProbeForm form;
  viewers::TGlView* view = nullptr;
};

TEST_F(GlViewChecks, AnErrorIsBoxedOnceAtTheStepThatMadeIt) {
  struct TCase {
    const char* name;
    bool pendingBefore;
    bool inDrawing;
    std::string shown;
  };
  const TCase cases[] = {
      {"clean", false, false, ""},
      {"left by earlier work", true, false, "before: "},
      {"made while drawing", false, true, "drawing: "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.pendingBefore) {
      view->makeCurrent();
      Refused();
      view->doneCurrent();
    }
    view->OnDraw = [&c] {
      if (c.inDrawing)
        Refused();
    };
    const std::size_t before = dialogs.Shown().size();
    ASSERT_TRUE(view->Redraw());
    const std::vector<std::string> texts = dialogs.Texts();
    if (c.shown.empty()) {
      EXPECT_EQ(texts.size(), before);
      continue;
    }
    ASSERT_EQ(texts.size(), before + 1);
    EXPECT_EQ(texts.back().rfind(c.shown, 0), 0u) << texts.back();
  }
}

} // namespace
} // namespace orvane::testing
