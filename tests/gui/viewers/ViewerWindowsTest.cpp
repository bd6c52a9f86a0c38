// The viewers as real windows: the main viewer's menus and view, the ratio
// editor through the scripted dialogs, picking in the grid block viewer, the
// block description, and a few pixels of what OpenGL drew.

#include "coordination/Coordinator.h"
#include "editors/StructureInitializer.h"
#include "model/MeshRebuild.h"
#include "model/ProjectOpen.h"
#include "platform/Controls.h"
#include "scene/LabelGlyphs.h"
#include "tests/gui/shell/ProgramFixture.h"
#include "tests/scene/SceneOps.h"
#include "viewers/BlockInfoViewer.h"
#include "viewers/BlockViewer.h"
#include "viewers/GlView.h"
#include "viewers/MainViewer.h"
#include "viewers/ViewNavigation.h"

#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <chrono>
#include <cmath>
#include <functional>
#include <utility>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;
using scene::testing::All;

// A ncol x nrow grid of unit blocks, every block of material 1.
void UseGrid(TModel& m, std::int32_t ncol, std::int32_t nrow) {
  ClearModel(m);
  SetModelDefaults(m, 1, 1, 1.0, 1.0, 1.0, 1.0);
  m.ncol = ncol;
  m.nrow = nrow;
  DefaultDivisions(m);
  DefaultMaterials(m);
  DefaultMasterNodes(m);
  DefaultGridBlocks(m);
  DefaultTractions(m);
  DefaultKinematics(m);
  RebuildMesh(m);
}

class ViewerWindows : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  }
  viewers::TMainViewerForm& Viewer() { return P().MainViewerForm; }
  viewers::TBlockViewerForm& Blocks() { return P().BlockViewerForm; }
  std::vector<std::string> Info() { return P().BlockInfoViewerForm.BlockInfoMemo.Lines(); }

  // The grid block viewer on a 2 x 2 grid with a client area of 260 x 260.
  void ChartOfTwoByTwo() {
    UseGrid(P().Model(), 2, 2);
    State().SelectedBlock = 1;
    Blocks().Show();
    Blocks().SetBounds(Blocks().Left(), Blocks().Top(), 260,
                       260 + Blocks().Height() - Blocks().ClientHeight());
    ASSERT_TRUE(WaitUntil([&] {
      return Blocks().ClientWidth() == 260 && Blocks().ClientHeight() == 260 &&
             Blocks().GlView().isValid();
    }));
    Blocks().ReloadMenuItem.ClickAsUser();
  }
  void ClickChart(Qt::MouseButton button, int x, int y) {
    QTest::mouseClick(Blocks().ClientWidget(), button, {}, QPoint(x, y));
  }
};

TEST_F(ViewerWindows, MainViewerFitsAndKeepsTheModelsShape) {
  EXPECT_TRUE(Viewer().ViewMenu.Enabled());
  const scene::TViewState& v = Viewer().View();
  EXPECT_GT(v.ViewWidth, 0.0);
  EXPECT_EQ(Viewer().ClientWidth(), scene::MatchClientWidth(v, Viewer().ClientHeight()));
  EXPECT_FALSE(Viewer().Scene().ops.empty());
}

TEST_F(ViewerWindows, LevelAndIndexingItemsCheckOneAndRedraw) {
  const auto before = Viewer().DrawCount();
  ASSERT_TRUE(Viewer().MasterMenuItemLV2.ClickAsUser());
  EXPECT_TRUE(Viewer().MasterMenuItemLV2.Checked());
  EXPECT_FALSE(Viewer().SubElementMenuItemLV2.Checked());
  EXPECT_EQ(Viewer().Settings().DivisionLevel, TDivisionLevel::Master);
  ASSERT_TRUE(Viewer().PieceMenuItemLV2.ClickAsUser());
  EXPECT_TRUE(Viewer().PieceMenuItemLV2.Checked());
  EXPECT_FALSE(Viewer().NodeMenuItemLV2.Checked());
  ASSERT_TRUE(Viewer().ShapedMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().Settings().Shaped);
  ASSERT_TRUE(Viewer().CoordinateMenuItem.ClickAsUser());
  EXPECT_TRUE(Viewer().Settings().Coordinate);
  EXPECT_EQ(Viewer().DrawCount(), before + 4);
  EXPECT_FALSE(Viewer().DiscardMenuItem.Enabled());
  EXPECT_TRUE(Viewer().DiscardMenuItem.Checked());
}

TEST_F(ViewerWindows, ZoomAndUnZoom) {
  const scene::TViewState start = Viewer().View();
  ASSERT_TRUE(Viewer().ZoomInMenuItem.ClickAsUser());
  EXPECT_DOUBLE_EQ(Viewer().View().ViewWidth, 0.8 * start.ViewWidth);
  ASSERT_TRUE(Viewer().ZoomOutMenuItem.ClickAsUser());
  ASSERT_TRUE(Viewer().ZoomOutMenuItem.ClickAsUser());
  EXPECT_DOUBLE_EQ(Viewer().View().ViewWidth, 1.25 * start.ViewWidth);
  ASSERT_TRUE(Viewer().UnZoomMenuItem.ClickAsUser());
  EXPECT_EQ(Viewer().View().ViewWidth, start.ViewWidth);
}

TEST_F(ViewerWindows, DragPanMovesTheViewByThePixelsDragged) {
  const scene::TViewState start = Viewer().View();
  QWidget* client = Viewer().ClientWidget();
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(30, 20));
  EXPECT_DOUBLE_EQ(Viewer().View().ViewLeft,
                   start.ViewLeft - 10 * start.ViewWidth / Viewer().ClientWidth());
  EXPECT_EQ(Viewer().View().ViewTop, start.ViewTop);
  const scene::TViewState moved = Viewer().View();
  QTest::mousePress(client, Qt::RightButton, {}, QPoint(20, 20));
  QTest::mouseRelease(client, Qt::RightButton, {}, QPoint(60, 60));
  EXPECT_EQ(Viewer().View().ViewLeft, moved.ViewLeft);
}

TEST_F(ViewerWindows, RatioEditorAsksUntilThePositiveNumber) {
  const int height = Viewer().ClientHeight();
  const double aspect = Viewer().View().AspectRatio;
  for (const char* answer : {"0", "-1", "abc", "", "2"})
    dialogs.AnswerInput(answer);
  const auto shownBefore = dialogs.Shown().size();
  ASSERT_TRUE(Viewer().ChangeXYUnitScaleRatio.ClickAsUser());
  // Each refused answer is followed by the reason, then the box again.
  ASSERT_EQ(dialogs.Shown().size(), shownBefore + 9);
  for (std::size_t i = shownBefore; i < dialogs.Shown().size(); i += 2) {
    EXPECT_EQ(dialogs.Shown()[i].Kind, platform::TDialogKind::Input);
    EXPECT_EQ(dialogs.Shown()[i].Caption, "XYUnitScaleRatio Editor");
    EXPECT_EQ(dialogs.Shown()[i].Text, "New XYUnitScaleRatio: ");
  }
  for (std::size_t i = shownBefore + 1; i < dialogs.Shown().size(); i += 2) {
    EXPECT_EQ(dialogs.Shown()[i].Kind, platform::TDialogKind::Message);
    EXPECT_EQ(dialogs.Shown()[i].Text, viewers::kRatioNotPositive);
  }
  EXPECT_EQ(Viewer().View().XYUnitScaleRatio, 2.0);
  EXPECT_EQ(Viewer().View().AspectRatio, aspect * 2);
  EXPECT_EQ(Viewer().ClientHeight(), height);
  EXPECT_EQ(Viewer().ClientWidth(), scene::MatchClientWidth(Viewer().View(), height));
}

TEST_F(ViewerWindows, PickingSelectsTheBlockUnderTheClickOnly) {
  ChartOfTwoByTwo();
  // The chart spans -0.3 .. 2.3 in both directions over 260 pixels: 100
  // pixels a block, the grid lines at 30, 130 and 230.
  const auto draws = Viewer().DrawCount();
  ClickChart(Qt::LeftButton, 180, 180); // column 2, row 1
  EXPECT_EQ(State().SelectedBlock, 3);
  EXPECT_EQ(Info()[0], "Block Index: 3");
  // The main viewer outlines the picked block at once.
  EXPECT_EQ(Viewer().DrawCount(), draws + 1);
  EXPECT_FALSE(Viewer().Scene().ops.empty());
  ClickChart(Qt::LeftButton, 130, 80); // on the line between columns 1 and 2
  EXPECT_EQ(State().SelectedBlock, 3);
  ClickChart(Qt::LeftButton, 10, 10); // in the margin
  EXPECT_EQ(State().SelectedBlock, 3);
  ClickChart(Qt::RightButton, 80, 80); // block 2, but the right button
  EXPECT_EQ(State().SelectedBlock, 3);
  ClickChart(Qt::LeftButton, 80, 80);
  EXPECT_EQ(State().SelectedBlock, 2);
}

TEST_F(ViewerWindows, BlockDescriptionOfTheDefaultBlock) {
  UseGrid(P().Model(), 1, 1);
  State().SelectedBlock = 1;
  Blocks().ReloadMenuItem.ClickAsUser();
  EXPECT_EQ(Info(), (std::vector<std::string>{"Block Index: 1", "Vertices:", "  (0.00, 0.00)",
                                              "  (1.00, 0.00)", "  (1.00, 1.00)", "  (0.00, 1.00)",
                                              "Material:", "  Elastic 1.00", "  PossionRate 1.00",
                                              "  UnitWeight 1.00"}));
  P().Model().GridBlocks[0].Material = 0;
  RebuildMesh(P().Model());
  Blocks().ReloadMenuItem.ClickAsUser();
  EXPECT_EQ(Info().back(), "this block is unavailable");
  EXPECT_EQ(Info().size(), 8u);
}

TEST_F(ViewerWindows, ChartPixelsShowTheBlockColours) {
  ChartOfTwoByTwo();
  ClickChart(Qt::LeftButton, 180, 180);
  const QImage image = Blocks().GlView().grabFramebuffer();
  ASSERT_EQ(image.width(), 260);
  const auto rgb = [&](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return std::array<int, 3>{c.red(), c.green(), c.blue()};
  };
  const auto near = [](std::array<int, 3> got, std::array<double, 3> want) {
    for (std::size_t i = 0; i < 3; ++i)
      if (std::abs(got[i] - want[i] * 255) > 2)
        return false;
    return true;
  };
  EXPECT_TRUE(near(rgb(10, 10), {0.8, 0.8, 0.8}));   // margin: background
  EXPECT_TRUE(near(rgb(60, 60), {0.6, 0.7, 1.0}));   // block 2, away from its labels
  EXPECT_TRUE(near(rgb(160, 160), {1.0, 1.0, 0.4})); // block 3, selected
  // The grid line between the columns, on one side of the pixel edge or the other.
  EXPECT_TRUE(near(rgb(129, 100), {0.1, 0.1, 0.1}) || near(rgb(130, 100), {0.1, 0.1, 0.1}));
}

// "+" and "=" zoom in, "-" zooms out and "0" undoes the zoom, in both
// viewers, from the keyboard as from the menu.
TEST_F(ViewerWindows, KeysZoomAndUnZoomBothViewers) {
  const scene::TViewState start = Viewer().View();
  QWidget* main = Viewer().Window();
  ASSERT_TRUE(ActivateWindow(main));
  QTest::keyClick(main, Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(Viewer().View().ViewWidth, 0.8 * start.ViewWidth);
  QTest::keyClick(main, Qt::Key_Equal);
  EXPECT_DOUBLE_EQ(Viewer().View().ViewWidth, 0.64 * start.ViewWidth);
  QTest::keyClick(main, Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(Viewer().View().ViewWidth, 0.8 * start.ViewWidth);
  QTest::keyClick(main, Qt::Key_0);
  EXPECT_EQ(Viewer().View().ViewWidth, start.ViewWidth);

  QWidget* chart = Blocks().Window();
  ASSERT_TRUE(ActivateWindow(chart));
  QTest::keyClick(chart, Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(Blocks().Zoom(), 1.25);
  QTest::keyClick(chart, Qt::Key_Minus);
  QTest::keyClick(chart, Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(Blocks().Zoom(), 0.8);
  QTest::keyClick(chart, Qt::Key_0);
  EXPECT_EQ(Blocks().Zoom(), 1.0);
}

// Zoomed in, the chart's pick follows what is shown: the centre of the
// client area is still the centre of the grid.
TEST_F(ViewerWindows, PickingFollowsTheChartsZoom) {
  ChartOfTwoByTwo();
  ASSERT_TRUE(Blocks().ZoomInMenuItem.ClickAsUser());
  ASSERT_TRUE(Blocks().ZoomInMenuItem.ClickAsUser());
  // Zoom 1.5625: 2.6 / 1.5625 = 1.664 units over 260 pixels, the grid's
  // centre (1, 1) at pixel 130; block 3 (column 2, row 1) lies right of and
  // below it, within 156 pixels.
  ClickChart(Qt::LeftButton, 200, 200);
  EXPECT_EQ(State().SelectedBlock, 3);
  ClickChart(Qt::LeftButton, 60, 60);
  EXPECT_EQ(State().SelectedBlock, 2);
}

// The viewers have no maximise box; where the window manager offers one
// anyway, a maximised viewer returns to its normal size with its shape.
TEST_F(ViewerWindows, ViewersDoNotStayMaximised) {
  for (platform::TForm* form :
       {static_cast<platform::TForm*>(&Viewer()), static_cast<platform::TForm*>(&Blocks())}) {
    QWidget* window = form->Window();
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    window->showMaximized();
    EXPECT_TRUE(WaitUntil([&] { return !(window->windowState() & Qt::WindowMaximized); }));
    EXPECT_TRUE(window->isVisible());
  }
  Pump(std::chrono::milliseconds(500));
  EXPECT_EQ(Viewer().ClientWidth(),
            scene::MatchClientWidth(Viewer().View(), Viewer().ClientHeight()));
}

// The labels on the screen are drawn from the font at its full height: the
// default model's node numbers leave dark-blue pixels in runs of eight
// rows, and no blue pixel lies under a boundary's colour where a label is.
TEST_F(ViewerWindows, NodeNumbersAreEightPixelsHighOnTheScreen) {
  Viewer().ReloadMenuItem.ClickAsUser();
  Pump(std::chrono::milliseconds(200));
  const QImage image = Viewer().GlView().grabFramebuffer();
  ASSERT_FALSE(image.isNull());
  int tallest = 0;
  for (int x = 0; x < image.width(); ++x) {
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QColor c = image.pixelColor(x, y);
      const bool blue = c.blue() > 200 && c.red() < 60 && c.green() < 60;
      run = blue ? run + 1 : 0;
      tallest = std::max(tallest, run);
    }
  }
  EXPECT_GE(tallest, 8);
}

// The main viewer's outlines at the SubElement level: the first line loops
// of its scene.
bool OutlinesDrawn(const viewers::TMainViewerForm& viewer) {
  const auto loops = All<scene::TLineLoopsOp>(viewer.Scene());
  return !loops.empty() && loops.front().xyz[2] == 0.0f;
}

// Lines a few pixels apart are off until the user turns them on; the
// user's choice then stands whatever the zoom.
TEST_F(ViewerWindows, MeshLinesFollowTheirSpacingUntilTheUserChooses) {
  EXPECT_TRUE(Viewer().MeshLinesMenuItem.Checked());
  EXPECT_TRUE(OutlinesDrawn(Viewer()));
  UseGrid(P().Model(), 90, 60); // about two pixels an element
  Viewer().ReloadMenuItem.ClickAsUser();
  EXPECT_FALSE(Viewer().MeshLinesMenuItem.Checked());
  EXPECT_FALSE(OutlinesDrawn(Viewer()));
  ASSERT_TRUE(Viewer().MeshLinesMenuItem.ClickAsUser());
  EXPECT_TRUE(Viewer().MeshLinesMenuItem.Checked());
  EXPECT_TRUE(OutlinesDrawn(Viewer()));
  ASSERT_TRUE(Viewer().ZoomOutMenuItem.ClickAsUser());
  EXPECT_TRUE(OutlinesDrawn(Viewer()));
  ASSERT_TRUE(Viewer().MeshLinesMenuItem.ClickAsUser());
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(Viewer().ZoomInMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().MeshLinesMenuItem.Checked());
  EXPECT_FALSE(OutlinesDrawn(Viewer()));
}

// The program as it starts, no project open.
class FreshProgram : public ProgramTest {
protected:
  void Type(platform::TEdit& edit, const std::string& text) {
    edit.SetText("");
    QTest::keyClicks(edit.Widget(), QString::fromStdString(text));
  }
  void Press(platform::TButton& button) {
    ASSERT_TRUE(button.Widget()->isEnabled());
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
  }
};

// The wizard's 3 x 2 project, opened when the wizard asks, at the main
// viewer's default size: every blue pixel on the screen belongs to a number
// the scene kept, the kept numbers' boxes (halo included) do not meet on the
// screen, and each shows.
TEST_F(FreshProgram, NodeNumbersOnTheScreenDoNotRunTogether) {
  viewers::TMainViewerForm& viewer = P().MainViewerForm;
  editors::TStructureInitializerForm& wizard = P().StructureInitializerForm;
  Pump(std::chrono::milliseconds(10));
  ASSERT_TRUE(Main().NewMenuItem.ClickAsUser());
  Type(wizard.Edit_ncol, "3");
  Type(wizard.Edit_nrow, "2");
  Press(wizard.NextButton);
  dialogs.AnswerFile(Project("wizard.poj"));
  dialogs.AnswerConfirm(platform::TConfirmAnswer::Yes);
  Press(wizard.FinishButton);
  ASSERT_TRUE(Session().ProjectOpen());
  ASSERT_EQ(P().Model().ncol, 3);
  // The default size, scaled to the screen: never below the original one.
  ASSERT_GE(viewer.Height(), 213);
  ASSERT_TRUE(WaitUntil([&] {
    return viewer.GlView().width() == viewer.ClientWidth() &&
           viewer.GlView().height() == viewer.ClientHeight();
  }));
  Pump(std::chrono::milliseconds(200));
  const QImage image = viewer.GlView().grabFramebuffer();
  ASSERT_FALSE(image.isNull());
  const scene::TViewState& v = viewer.View();
  struct TBox {
    int left, top, right, bottom; // inclusive, image rows from the top
  };
  std::vector<TBox> boxes;
  for (const scene::TLabelOp& l : All<scene::TLabelOp>(viewer.Scene())) {
    if (l.z != scene::MainLabelZ)
      continue;
    const auto x = static_cast<int>(std::floor((l.x - v.ViewLeft) * image.width() / v.ViewWidth));
    const auto y =
        static_cast<int>(std::floor((l.y - v.ViewBottom) * image.height() / v.ViewHeight));
    const int n = static_cast<int>(l.text.size());
    boxes.push_back({x - 2, image.height() - 1 - (y + scene::LabelGlyphAscent + 1),
                     x + n * scene::LabelGlyphAdvance + 1,
                     image.height() - 1 - (y - scene::LabelGlyphDescent - 1)});
  }
  ASSERT_GT(boxes.size(), 20u) << "most of the 35 numbers have room";
  const auto inside = [](const TBox& b, int x, int y) {
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
  };
  std::vector<int> blueIn(boxes.size(), 0);
  int stray = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (!(c.blue() > 200 && c.red() < 60 && c.green() < 60))
        continue;
      int owners = 0;
      for (std::size_t k = 0; k < boxes.size(); ++k)
        if (inside(boxes[k], x, y)) {
          ++owners;
          ++blueIn[k];
        }
      if (owners != 1)
        ++stray;
    }
  EXPECT_EQ(stray, 0) << "blue pixels outside every kept number, or under two";
  for (std::size_t k = 0; k < boxes.size(); ++k)
    EXPECT_GT(blueIn[k], 0) << "number " << k;
  for (std::size_t a = 0; a < boxes.size(); ++a)
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      const TBox& p = boxes[a];
      const TBox& q = boxes[b];
      const bool meet =
          p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
      EXPECT_FALSE(meet) << a << " and " << b;
    }
}

TEST_F(ViewerWindows, NothingOpenDisablesTheViewMenus) {
  Session().Reset();
  Viewer().ReloadMenuItem.ClickAsUser();
  EXPECT_FALSE(Viewer().ViewMenu.Enabled());
  Blocks().ReloadMenuItem.ClickAsUser();
  EXPECT_FALSE(Blocks().ViewMenu.Enabled());
  EXPECT_FALSE(P().BlockInfoViewerForm.BlockInfoMemo.Enabled());
}

} // namespace
} // namespace orvane::testing

namespace orvane::testing {
namespace {

// A main viewer hidden while the project opens, and sized while hidden,
// lays its numbers out before its GL surface has its new size; shown again,
// every paint must be laid out for the size it draws at, or numbers laid
// out for a larger picture run together.
TEST_F(ViewerWindows, MainViewerPaintsAreLaidOutForTheirSize) {
  viewers::TMainViewerForm& viewer = Viewer();
  viewers::TGlView& gl = viewer.GlView();
  int paints = 0, mislaid = 0;
  const std::function<void()> inner = gl.OnDraw;
  // The counting draw refers to this test's locals: it goes with them,
  // whatever ends the test.
  struct TRestore {
    viewers::TGlView& gl;
    const std::function<void()>& inner;
    ~TRestore() { gl.OnDraw = inner; }
  } restore{gl, inner};
  gl.OnDraw = [&] {
    inner();
    ++paints;
    if (viewer.LaidOutFor() != std::pair{gl.width(), gl.height()})
      ++mislaid;
  };
  ASSERT_TRUE(viewer.Visible());
  ASSERT_TRUE(Main().MainViewerMenuItem.ClickAsUser());
  ASSERT_FALSE(viewer.Visible());
  viewer.SetBounds(viewer.Left(), viewer.Top(), viewer.Width() / 2, viewer.Height() / 2 + 40);
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  ASSERT_TRUE(Main().MainViewerMenuItem.ClickAsUser());
  ASSERT_TRUE(WaitUntil([&] {
    return viewer.Visible() && gl.isValid() && gl.width() == viewer.ClientWidth() &&
           gl.height() == viewer.ClientHeight();
  }));
  Pump(std::chrono::milliseconds(100));
  EXPECT_GT(paints, 0);
  EXPECT_EQ(mislaid, 0) << "of " << paints << " paints";
  EXPECT_EQ(viewer.LaidOutFor(), (std::pair{gl.width(), gl.height()}));
}

} // namespace
} // namespace orvane::testing
