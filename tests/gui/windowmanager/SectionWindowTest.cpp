// The section of the README's solved example under a real window manager:
// shaped4x3 solved by the real solver, its von Mises stress in the result
// viewer, a line drawn across it with Shift held; the section window comes
// up framed, on the screen and below the viewer, without covering it.

#include "analysis/ResultQuantities.h"
#include "scene/ResultLegend.h"
#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"
#include "tests/gui/windowmanager/WindowManagerLink.h"
#include "viewers/AnalyzeResultViewer.h"
#include "viewers/SectionViewer.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;

class SectionWindowTest : public ProgramTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(link.Connected());
    ASSERT_TRUE(WaitUntil([&] { return link.ManagerRuns(); }, std::chrono::seconds(10)))
        << "no window manager on the screen";
    ProgramTest::SetUp();
  }

  bool Framed(const platform::TForm& form) {
    return form.Visible() &&
           link.Property(static_cast<xcb_window_t>(form.Window()->winId()), "_NET_FRAME_EXTENTS")
                   .size() == 4 &&
           form.Window()->frameGeometry().height() > form.Height();
  }

  TWindowManagerLink link;
};

TEST_F(SectionWindowTest, TheSolvedExamplesSectionOpensFramedBelowTheViewer) {
#ifndef ORVANESOLVE_EXECUTABLE
  GTEST_SKIP() << "no orvanesolve in this build";
#else
  std::filesystem::copy_file(ORVANESOLVE_EXECUTABLE, startup.Path() / "Analyze" / "orvanesolve");
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  dialogs.Clear();
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 60000ms));
  ASSERT_TRUE(Main().MessageLabel.Caption().starts_with("Message: Solved in "))
      << Main().MessageLabel.Caption();

  QMenu* run = QMenu::menuInAction(Main().RunAnalyzeMenuItem.Action());
  ASSERT_NE(run, nullptr);
  emit run->aboutToShow();
  platform::TMenuItem* vonMises = Main().RunAnalyzeMenuItem.Find(
      FindResultQuantity(TResultQuantityId::VonMisesStress)->MenuItemName);
  ASSERT_NE(vonMises, nullptr);
  ASSERT_TRUE(vonMises->ClickAsUser());
  viewers::TAnalyzeResultViewerForm& viewer = P().AnalyzeResultViewerForm;
  ASSERT_TRUE(WaitUntil([&] { return Framed(viewer); }));
  Pump(100ms);

  // Across the plot at half its height, left of the legend's band.
  QWidget* client = viewer.ClientWidget();
  const int y = viewer.ClientHeight() / 2;
  const QPoint from(8, y);
  const QPoint to(scene::LegendLeft(viewer.ClientWidth(), viewer.ClientHeight()) - 8, y);
  QTest::mousePress(client, Qt::LeftButton, Qt::ShiftModifier, from);
  QTest::mouseMove(client, (from + to) / 2);
  QTest::mouseRelease(client, Qt::LeftButton, Qt::ShiftModifier, to);
  EXPECT_TRUE(dialogs.Texts().empty()) << ::testing::PrintToString(dialogs.Texts());

  viewers::TSectionViewerForm& section = viewer.SectionViewer();
  ASSERT_TRUE(WaitUntil([&] { return Framed(section); }));
  Pump(100ms);
  ASSERT_TRUE(section.HasSection());
  const scene::TSectionPlot plot = section.Plot();
  EXPECT_TRUE(plot.Title.starts_with("von Mises Stress from ")) << plot.Title;
  ASSERT_FALSE(plot.Runs.empty());
  EXPECT_GE(plot.XTicks.size(), 2u);
  EXPECT_GE(plot.YTicks.size(), 2u);

  // Framed below the viewer, its title bar on the screen and clear of the
  // viewer's frame.
  const QRect viewerFrame = viewer.Window()->frameGeometry();
  const QRect sectionFrame = section.Window()->frameGeometry();
  EXPECT_FALSE(viewerFrame.intersects(sectionFrame))
      << viewerFrame.y() << "+" << viewerFrame.height() << " against " << sectionFrame.y();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(sectionFrame.topLeft()));
  EXPECT_TRUE(screen.contains(sectionFrame.bottomRight()));

  if (const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/section-openbox.png");
    section.PlotWidget().grab().save(QString(folder) + "/section-plot.png");
  }
  // The window's close box hides it; the line stays in the viewer.
  section.Close();
  EXPECT_FALSE(section.Visible());
  EXPECT_TRUE(viewer.SectionLine());

  // The other reporting items, pressed in the framed viewer: contour lines
  // at five levels, the principal directions, a principal quantity, and the
  // table of every node.
  ASSERT_TRUE(viewer.ContourLinesMenuItem.ClickAsUser());
  dialogs.AnswerInput("5");
  ASSERT_TRUE(viewer.ContourLevelsMenuItem.ClickAsUser());
  ASSERT_TRUE(viewer.PrincipalDirectionsMenuItem.ClickAsUser());
  Pump(100ms);
  EXPECT_TRUE(viewer.Drawing().ContourLines);
  EXPECT_EQ(viewer.Drawing().ContourLevelCount, 5);
  EXPECT_TRUE(viewer.Drawing().PrincipalDirections);
  emit run->aboutToShow();
  platform::TMenuItem* major = Main().RunAnalyzeMenuItem.Find(
      FindResultQuantity(TResultQuantityId::MajorPrincipalStress)->MenuItemName);
  ASSERT_NE(major, nullptr);
  ASSERT_TRUE(major->ClickAsUser());
  EXPECT_TRUE(Framed(viewer));
  const std::string table = (startup.Path() / "shaped4x3-results.csv").string();
  dialogs.Clear();
  dialogs.AnswerFile(table);
  dialogs.AnswerConfirm(platform::TConfirmAnswer::No);
  ASSERT_TRUE(viewer.ExportResultsMenuItem.ClickAsUser());
  EXPECT_TRUE(std::filesystem::exists(table)) << ::testing::PrintToString(dialogs.Texts());
  if (const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR"))
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/contours-openbox.png");
#endif
}

} // namespace
} // namespace orvane::testing
