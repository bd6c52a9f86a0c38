// A node moved far out makes the model very wide; the main viewer keeps its
// shape rule but must stay a window that OpenGL can draw into.

#include "editors/NodeEditor.h"
#include "tests/gui/shell/ProgramFixture.h"
#include "viewers/GlView.h"

#include <GL/gl.h>

#include <QGuiApplication>
#include <QScreen>

namespace orvane::testing {
namespace {

TEST_F(ProgramTest, AVeryWideModelKeepsTheMainViewerDrawable) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  editors::TNodeEditorForm& nodes = P().NodeEditorForm;
  ASSERT_TRUE(Main().NodeViewerMenuItem.ClickAsUser());
  nodes.ModifyButton.Click();
  nodes.ShapedXEdit.SetText("100000");
  nodes.OKButton.Click();
  ASSERT_FALSE(State().EditingLock);
  Pump(std::chrono::milliseconds(50));

  viewers::TGlView& view = P().MainViewerForm.GlView();
  ASSERT_TRUE(view.isValid());
  view.makeCurrent();
  const GLenum code = glGetError();
  view.doneCurrent();
  EXPECT_EQ(code, static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_LE(P().MainViewerForm.Width(),
            QGuiApplication::primaryScreen()->availableGeometry().width());
  for (const std::string& text : dialogs.Texts())
    EXPECT_EQ(text.find("test point"), std::string::npos) << text;
}

} // namespace
} // namespace orvane::testing
