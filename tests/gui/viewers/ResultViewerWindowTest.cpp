// The analysis result viewer as a real window in analysis mode: Pressure and
// Energy read the three files under the start-up directory, results that do
// not fit the mesh are refused with a message, the view menu works as in the
// main viewer, and the pixels are the ramp's colours.

#include "analysis/ResultQuantities.h"
#include "model/NumberText.h"
#include "model/ProjectChecks.h"
#include "scene/LabelGlyphs.h"
#include "scene/LabelPlacement.h"
#include "scene/ResultLegend.h"
#include "session/ResultSession.h"
#include "shell/MainControl.h"
#include "shell/WindowPlacement.h"
#include "tests/gui/shell/ProgramFixture.h"
#include "tests/gui/viewers/ResultViewerFixture.h"
#include "viewers/AnalyzeResultViewer.h"
#include "viewers/GlView.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include <QImage>
#include <QTest>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>

namespace orvane::testing {
namespace {

using scene::TIndexing;

TEST_F(ResultViewerWindow, MenusAsCreated) {
  const std::vector<std::pair<std::string, std::string>> items = {
      {"ReloadMenuItem", "Reload"},
      {"N1", "-"},
      {"IndexingSelectionMenuItem", "Indexing Selection"},
      {"CoordinateMenuItem", "Coordinate"},
      {"MeshLinesMenuItem", "Mesh Lines"},
      {"N2", "-"},
      {"ZoomInMenuItem", "Zoom In"},
      {"ZoomOutMenuItem", "Zoom Out"},
      {"UnZoomMenuItem", "UnZoom"},
      {"N3", "-"},
      {"ChangeXYUnitScaleRatio", "Change XYUnitScaleRatio"},
      {"N4", "-"},
      {"LegendMenuItem", "Legend"},
      {"FixedRangeMenuItem", "Fixed Range..."},
      {"DeformedShapeMenuItem", "Deformed Shape"},
      {"DeformationScaleMenuItem", "Deformation Scale..."},
      {"N5", "-"},
      {"ContourLinesMenuItem", "Contour Lines"},
      {"ContourLevelsMenuItem", "Contour Levels..."},
      {"PrincipalDirectionsMenuItem", "Principal Directions"},
      {"N6", "-"},
      {"SectionMenuItem", "Section..."}};
  ASSERT_EQ(Viewer().ViewMenu.Count(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(Viewer().ViewMenu.Item(i).Name(), items[i].first);
    if (Viewer().ViewMenu.Item(i).Kind() != platform::TMenuItem::TKind::Separator) {
      EXPECT_EQ(Viewer().ViewMenu.Item(i).Caption(), items[i].second);
    }
  }
  EXPECT_FALSE(Viewer().CoordinateMenuItem.Enabled());
  EXPECT_EQ(Viewer().Indexing(), TIndexing::Node);
  for (platform::TMenuItem* item :
       {&Viewer().NoneMenuItemLV2, &Viewer().NodeMenuItemLV2, &Viewer().PieceMenuItemLV2}) {
    EXPECT_FALSE(item->Checked()) << item->Name();
  }
  EXPECT_EQ(Viewer().Caption(), "Analysis Result");
  EXPECT_FALSE(Viewer().Visible());
  // The legend is shown from the start; the deformed shape waits for a
  // result with displacements.
  EXPECT_TRUE(Viewer().LegendMenuItem.Checked());
  EXPECT_FALSE(Viewer().DeformedShapeMenuItem.Enabled());
  EXPECT_FALSE(Viewer().DeformationScaleMenuItem.Enabled());
  EXPECT_FALSE(Viewer().PrincipalDirectionsMenuItem.Enabled());
  EXPECT_FALSE(Viewer().ContourLinesMenuItem.Checked());
  // The main control window's File menu is off in analysis mode: the viewer
  // has the export of its own, first on its bar.
  ASSERT_EQ(Viewer().Menu().Count(), 2u);
  EXPECT_EQ(Viewer().Menu().Menu(0).Caption(), "File");
  EXPECT_EQ(Viewer().FileMenu.Count(), 1u);
  EXPECT_EQ(Viewer().ExportResultsMenuItem.Caption(), "Export Results...");
  EXPECT_EQ(Viewer().Menu().Menu(1).Caption(), "View");
  // System menu and minimise only.
  const Qt::WindowFlags flags = Viewer().Window()->windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
}

TEST_F(ResultViewerWindow, PressureThenEnergyReadTheFilesAgainForTheirColumn) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  EXPECT_TRUE(Viewer().Visible());
  EXPECT_TRUE(Viewer().Loaded());
  EXPECT_EQ(Viewer().ValueRange().ValueMin, 0.0);
  EXPECT_EQ(Viewer().ValueRange().ValueMax, 1.0);
  EXPECT_EQ(Viewer().View().ModelWidth, 5.0);

  const auto reloads = Viewer().ReloadCount();
  ASSERT_TRUE(Main().EnergyMenuItemLV2.ClickAsUser());
  EXPECT_EQ(Viewer().ReloadCount(), reloads + 1);
  EXPECT_DOUBLE_EQ(Viewer().ValueRange().ValueMin, 5.0);
  EXPECT_DOUBLE_EQ(Viewer().ValueRange().ValueMax, 9.0);
  EXPECT_TRUE(dialogs.Shown().empty()) << "no message, and no OpenGL error";
}

TEST_F(ResultViewerWindow, PixelsAreGreenForZeroAndRedForOne) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  ASSERT_TRUE(Viewer().NoneMenuItemLV2.ClickAsUser());
  WaitForShape();
  const QImage image = Viewer().GlView().grabFramebuffer();
  const scene::TViewState& v = Viewer().View();
  const auto at = [&](double x, double y) {
    const int px = static_cast<int>((x - v.ViewLeft) / v.ViewWidth * image.width());
    const int py = static_cast<int>((v.ViewTop - y) / v.ViewHeight * image.height());
    const QColor c = image.pixelColor(px, py);
    return std::array<int, 3>{c.red(), c.green(), c.blue()};
  };
  const auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
    for (std::size_t i = 0; i < 3; ++i)
      if (std::abs(got[i] - want[i]) > 1)
        return false;
    return true;
  };
  EXPECT_TRUE(near(at(4.0 / 3, 2.0 / 3), {0, 255, 0}));  // the first triangle, all 0
  EXPECT_TRUE(near(at(11.0 / 3, 4.0 / 3), {255, 0, 0})); // the second, all 1
  EXPECT_TRUE(near(at(-0.2, -0.1), {204, 204, 204}));    // the margin
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ResultViewerWindow, ResultsThatDoNotFitAreRefusedWithAMessage) {
  const struct {
    const char* name;
    std::string elements, results;
    bool energy;
    std::string message;
  } cases[] = {
      {"fewer rows than nodes", kElements, Results(11), false,
       "The result file has 11 rows for 12 nodes"},
      {"one column for Energy", kElements, Repeat("0.5\r\n", 12), true,
       "The result file has 1 columns, fewer than the 2 needed"},
      {"a node past the node file", "1 2 3 4 5 6 1\r\n7 8 9 10 11 13 1\r\n", Results(), false,
       "Element 2 of the element file names node 13, but the node file has 12 nodes"},
      {"a comma for the point", kElements, "0,5 0,5\r\n", false, "Invalid numeric input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
    ASSERT_TRUE(Viewer().Loaded());
    const std::size_t ops = Viewer().Scene().ops.size();
    const std::vector<std::string> legend = TextsAt(scene::LegendTextZ);
    dialogs.Clear();
    WriteFiles(kNodes, c.elements, c.results);
    ASSERT_TRUE((c.energy ? Main().EnergyMenuItemLV2 : Main().PressureMenuItemLV2).ClickAsUser());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{c.message});
    // The previous set stays shown, whole: nothing of the refused files.
    EXPECT_TRUE(Viewer().Loaded());
    EXPECT_EQ(Viewer().Scene().ops.size(), ops);
    EXPECT_EQ(TextsAt(scene::LegendTextZ), legend);
    // Zoom and indexing redraw the set shown, reading nothing.
    ASSERT_TRUE(Viewer().ZoomInMenuItem.ClickAsUser());
    ASSERT_TRUE(Viewer().PieceMenuItemLV2.ClickAsUser());
    EXPECT_EQ(TextsAt(scene::LegendTextZ), legend);
    EXPECT_EQ(dialogs.Shown().size(), 1u);
    ASSERT_TRUE(Viewer().NodeMenuItemLV2.ClickAsUser());
    WriteFiles(kNodes, kElements, Results());
  }
}

// Both kinds of reading error stop the reload with the reader's own text
// and leave the set shown before.
TEST_F(ResultViewerWindow, AResultThatCannotBeReadIsReportedAndKeepsThePreviousSet) {
  const std::string result = (startup.Path() / "out" / "data.plr").string();
  const struct {
    const char* name;
    std::function<void()> spoil;
    std::string message;
  } cases[] = {
      {"a missing result file", [&] { std::filesystem::remove(result); }, "File not found"},
      {"a table beyond the memory limit", [] { SetMeshMemoryLimit(64); },
       result + ": a table of 12 rows and 2 columns"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFiles(kNodes, kElements, Results());
    ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
    ASSERT_TRUE(Viewer().Loaded());
    const std::size_t ops = Viewer().Scene().ops.size();
    dialogs.Clear();
    c.spoil();
    ASSERT_TRUE(Viewer().ReloadMenuItem.ClickAsUser());
    SetMeshMemoryLimit(0);
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0].substr(0, c.message.size()), c.message);
    EXPECT_TRUE(Viewer().Loaded());
    EXPECT_EQ(Viewer().Scene().ops.size(), ops);
  }
}

TEST_F(ResultViewerWindow, EqualValuesAndOneNodeDrawWithoutAFault) {
  const struct {
    const char* name;
    std::string nodes, elements, results;
  } cases[] = {
      {"a constant result", kNodes, kElements, Repeat("0.40 0.40\r\n", 12)},
      {"a single node", "1 1 1 1\r\n", "", "0.3 0.3\r\n"},
      {"nodes on one line", "0 1 1 1\r\n2 1 1 1\r\n1 1 1 1\r\n", "1 2 1 3 3 3 1\r\n",
       "0 0\r\n1 1\r\n2 2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFiles(c.nodes, c.elements, c.results);
    ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
    EXPECT_TRUE(Viewer().Loaded());
    EXPECT_TRUE(std::isfinite(Viewer().View().AspectRatio));
    EXPECT_GT(Viewer().View().ViewHeight, 0.0);
  }
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ResultViewerWindow, IndexingItemsCheckOneAndRedraw) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  const auto before = Viewer().DrawCount();
  ASSERT_TRUE(Viewer().PieceMenuItemLV2.ClickAsUser());
  EXPECT_TRUE(Viewer().PieceMenuItemLV2.Checked());
  EXPECT_FALSE(Viewer().NodeMenuItemLV2.Checked());
  EXPECT_FALSE(Viewer().NoneMenuItemLV2.Checked());
  EXPECT_EQ(Viewer().Indexing(), TIndexing::Piece);
  EXPECT_EQ(Viewer().DrawCount(), before + 1);
  std::vector<std::string> texts;
  // The numbers, not the legend's or the extremes' texts.
  for (const scene::TSceneOp& op : Viewer().Scene().ops)
    if (const auto* label = std::get_if<scene::TLabelOp>(&op))
      if (label->z == scene::ResultLabelZ)
        texts.push_back(label->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2"}));
  ASSERT_TRUE(Viewer().NodeMenuItemLV2.ClickAsUser());
  EXPECT_TRUE(Viewer().NodeMenuItemLV2.Checked());
  EXPECT_FALSE(Viewer().PieceMenuItemLV2.Checked());
}

TEST_F(ResultViewerWindow, ZoomPanRatioAndUnZoom) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const scene::TViewState start = Viewer().View();
  ASSERT_TRUE(Viewer().ZoomInMenuItem.ClickAsUser());
  EXPECT_DOUBLE_EQ(Viewer().View().ViewWidth, 0.8 * start.ViewWidth);
  ASSERT_TRUE(Viewer().ZoomOutMenuItem.ClickAsUser());
  EXPECT_NEAR(Viewer().View().ViewWidth, start.ViewWidth, 1e-12);

  const scene::TViewState zoomed = Viewer().View();
  QWidget* client = Viewer().ClientWidget();
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(30, 20));
  EXPECT_DOUBLE_EQ(Viewer().View().ViewLeft,
                   zoomed.ViewLeft - 10 * zoomed.ViewWidth / Viewer().ClientWidth());
  EXPECT_EQ(Viewer().View().ViewTop, zoomed.ViewTop);
  const double left = Viewer().View().ViewLeft;
  QTest::mousePress(client, Qt::RightButton, {}, QPoint(20, 20));
  QTest::mouseRelease(client, Qt::RightButton, {}, QPoint(60, 60));
  EXPECT_EQ(Viewer().View().ViewLeft, left);

  ASSERT_TRUE(Viewer().UnZoomMenuItem.ClickAsUser());
  EXPECT_EQ(Viewer().View().ViewLeft, start.ViewLeft);

  const int height = Viewer().ClientHeight();
  for (const char* answer : {"0", "abc", "2"})
    dialogs.AnswerInput(answer);
  const auto reloads = Viewer().ReloadCount();
  ASSERT_TRUE(Viewer().ChangeXYUnitScaleRatio.ClickAsUser());
  EXPECT_EQ(dialogs.Texts(),
            (std::vector<std::string>{"New XYUnitScaleRatio: ", viewers::kRatioNotPositive,
                                      "New XYUnitScaleRatio: ", viewers::kRatioNotPositive,
                                      "New XYUnitScaleRatio: "}));
  for (std::size_t i = 0; i < dialogs.Shown().size(); i += 2)
    EXPECT_EQ(dialogs.Shown()[i].Caption, "XYUnitScaleRatio Editor");
  EXPECT_EQ(Viewer().ReloadCount(), reloads + 1);
  EXPECT_EQ(Viewer().View().XYUnitScaleRatio, 2.0);
  // The plot's shape doubles; the legend's band stays half the height.
  EXPECT_DOUBLE_EQ(Viewer().View().AspectRatio - scene::kLegendBand,
                   (start.AspectRatio - scene::kLegendBand) * 2);
  EXPECT_EQ(Viewer().ClientHeight(), height);
  EXPECT_EQ(Viewer().ClientWidth(), scene::MatchClientWidth(Viewer().View(), height));
}

// A viewer standing at the screen's right edge that grows wider with its
// plot moves back inside the screen instead of hiding its new part.
TEST_F(ResultViewerWindow, AViewerGrownAtTheScreensEdgeStaysOnTheScreen) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const platform::TScreenArea area = platform::AvailableScreenArea();
  Viewer().SetLeft(area.Left + area.Width - Viewer().Width());
  const int width = Viewer().Width();
  dialogs.AnswerInput("1.5");
  ASSERT_TRUE(Viewer().ChangeXYUnitScaleRatio.ClickAsUser());
  WaitForShape();
  ASSERT_GT(Viewer().Width(), width);
  EXPECT_LE(Viewer().Left() + Viewer().Width(), area.Left + area.Width);
  EXPECT_GE(Viewer().Left(), area.Left);
}

TEST_F(ResultViewerWindow, AResizeKeepsTheShapeAndRedraws) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const auto draws = Viewer().DrawCount();
  Viewer().SetHeight(Viewer().Height() + 40);
  WaitForShape();
  EXPECT_GT(Viewer().DrawCount(), draws);
  EXPECT_EQ(Viewer().ClientWidth(),
            scene::MatchClientWidth(Viewer().View(), Viewer().ClientHeight()));
}

TEST_F(ResultViewerWindow, TheCloseBoxIsRefusedInAnalysisMode) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  Viewer().Close();
  EXPECT_TRUE(Viewer().Visible());
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"This window cannot be closed in analyzing mode"});
  // Leaving analysis mode hides it and keeps what it loaded.
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().Visible());
  EXPECT_TRUE(Viewer().Loaded());
}

TEST_F(ResultViewerWindow, TheFurtherQuantitiesNeedTheSolversEightColumns) {
  // Pressure and Energy stay where they were, the further ones follow.
  const std::size_t count = orvane::ResultQuantities().size();
  ASSERT_EQ(Main().RunAnalyzeMenuItem.Count(), count);
  EXPECT_EQ(Main().RunAnalyzeMenuItem.Item(0).Caption(), "Energy");
  EXPECT_EQ(Main().RunAnalyzeMenuItem.Item(1).Caption(), "Pressure");
  for (std::size_t i = 2; i < count; ++i)
    EXPECT_EQ(Main().RunAnalyzeMenuItem.Item(i).Caption(), orvane::ResultQuantities()[i].Caption);

  OpenRunAnalyze(); // the stub solver's two columns
  for (const TResultQuantity& q : FurtherQuantities())
    EXPECT_FALSE(QuantityItem(q.Id).Reachable()) << q.Caption;
  EXPECT_TRUE(Main().PressureMenuItemLV2.Reachable());
  EXPECT_TRUE(Main().EnergyMenuItemLV2.Reachable());

  WriteFiles(kNodes, kElements, EightColumnResults());
  OpenRunAnalyze();
  // An elastic solve has no plastic strain.
  for (const TResultQuantity& q : FurtherQuantities())
    EXPECT_EQ(QuantityItem(q.Id).Reachable(), q.ColumnsNeeded <= kSolverColumns) << q.Caption;
  EXPECT_FALSE(QuantityItem(TResultQuantityId::PlasticStrain).Reachable());
  ASSERT_TRUE(QuantityItem(TResultQuantityId::VonMisesStress).ClickAsUser());
  EXPECT_TRUE(Viewer().Visible());
  EXPECT_TRUE(Viewer().Loaded());
  EXPECT_EQ(State().ResultQuantity, TResultQuantityId::VonMisesStress);
  const std::vector<std::string> legend = TextsAt(scene::LegendTextZ);
  ASSERT_FALSE(legend.empty());
  EXPECT_EQ(legend[0], "von Mises Stress");
  ASSERT_TRUE(QuantityItem(TResultQuantityId::YDisplacement).ClickAsUser());
  EXPECT_DOUBLE_EQ(Viewer().ValueRange().ValueMin, -0.02);
  EXPECT_DOUBLE_EQ(Viewer().ValueRange().ValueMax, 0.0);
  EXPECT_TRUE(dialogs.Shown().empty());

  // No result file: nothing beyond what every result has.
  std::filesystem::remove(startup.Path() / "out" / "data.plr");
  OpenRunAnalyze();
  EXPECT_FALSE(QuantityItem(TResultQuantityId::StressX).Reachable());
}

// An elasto-plastic solve's ninth column: Plastic Strain opens, and a safety
// run's result says its factor in the legend while the two files belong
// together.
TEST_F(ResultViewerWindow, PlasticStrainOfASafetyRunWithTheFactorInTheLegend) {
  std::string nine;
  const std::string eight = EightColumnResults();
  int line = 0;
  for (std::size_t start = 0; start < eight.size();) {
    const std::size_t end = eight.find("\r\n", start);
    nine += eight.substr(start, end - start) + (line++ == 4 ? " 0.02" : " 0") + "\r\n";
    start = end + 2;
  }
  WriteFiles(kNodes, kElements, nine);
  OpenRunAnalyze();
  for (const TResultQuantity& q : FurtherQuantities())
    EXPECT_TRUE(QuantityItem(q.Id).Reachable()) << q.Caption;
  ASSERT_TRUE(QuantityItem(TResultQuantityId::PlasticStrain).ClickAsUser());
  EXPECT_TRUE(Viewer().Loaded());
  EXPECT_EQ(State().ResultQuantity, TResultQuantityId::PlasticStrain);
  EXPECT_EQ(TextsAt(scene::LegendTextZ),
            (std::vector<std::string>{"Plastic Strain", "0", "0.005", "0.01", "0.015", "0.02"}));

  const auto safety = startup.Path() / "out" / "safety.txt";
  WriteBytes(safety, "F converged steps newton_iterations largest_displacement\r\n"
                     "1 yes 6 21 0.0123\r\nfactor_of_safety 1.39\r\nbracket 1.39 1.3925\r\n");
  std::filesystem::last_write_time(
      safety, std::filesystem::last_write_time(startup.Path() / "out" / "data.plr"));
  ASSERT_TRUE(QuantityItem(TResultQuantityId::PlasticStrain).ClickAsUser());
  const std::vector<std::string> legend = TextsAt(scene::LegendTextZ);
  ASSERT_GE(legend.size(), 2u);
  EXPECT_EQ(legend[0], "Plastic Strain");
  EXPECT_EQ(legend[1], "Factor of safety 1.39");
  ASSERT_TRUE(QuantityItem(TResultQuantityId::VonMisesStress).ClickAsUser());
  EXPECT_EQ(TextsAt(scene::LegendTextZ)[1], "Factor of safety 1.39") << "for every quantity";

  // A later ordinary result beside the old safety file.
  std::filesystem::last_write_time(safety, std::filesystem::last_write_time(safety) -
                                               std::chrono::seconds(10));
  ASSERT_TRUE(QuantityItem(TResultQuantityId::PlasticStrain).ClickAsUser());
  EXPECT_EQ(TextsAt(scene::LegendTextZ)[1], "0");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ResultViewerWindow, TheLegendNamesTheQuantityAndWidensTheWindow) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  EXPECT_EQ(TextsAt(scene::LegendTextZ),
            (std::vector<std::string>{"Pressure", "0", "0.25", "0.5", "0.75", "1"}));
  // The first node with the smallest and the first with the largest value.
  EXPECT_EQ(TextsAt(scene::ResultMarkZ), (std::vector<std::string>{"Min 0", "Max 1"}));
  const double shape = Viewer().View().AspectRatio;
  ASSERT_TRUE(Viewer().LegendMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().LegendMenuItem.Checked());
  EXPECT_DOUBLE_EQ(Viewer().View().AspectRatio, shape - scene::kLegendBand);
  EXPECT_TRUE(TextsAt(scene::LegendTextZ).empty());
  EXPECT_TRUE(TextsAt(scene::ResultMarkZ).empty());
  ASSERT_TRUE(Viewer().LegendMenuItem.ClickAsUser());
  EXPECT_DOUBLE_EQ(Viewer().View().AspectRatio, shape);
}

TEST_F(ResultViewerWindow, AFixedRangeIsAskedForUntilItReadsAndAnEmptyOneClearsIt) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  for (const char* answer : {"abc", "2 1", "0.25 0.75"})
    dialogs.AnswerInput(answer);
  ASSERT_TRUE(Viewer().FixedRangeMenuItem.ClickAsUser());
  // Each refused answer is followed by what is wrong with it, then the box
  // again.
  const std::string prompt = "Minimum and maximum (empty for the values' own): ";
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{prompt, "\"abc\" is not a number", prompt,
                                                       scene::kFixedRangeOutOfOrder, prompt}));
  for (std::size_t i = 0; i < dialogs.Shown().size(); i += 2)
    EXPECT_EQ(dialogs.Shown()[i].Caption, "Fixed Range");
  ASSERT_TRUE(Viewer().FixedRange());
  EXPECT_EQ(Viewer().FixedRange()->ValueMin, 0.25);
  EXPECT_TRUE(Viewer().FixedRangeMenuItem.Checked());
  EXPECT_EQ(TextsAt(scene::LegendTextZ),
            (std::vector<std::string>{"Pressure", "Fixed range, clamped", "0.25", "0.375", "0.5",
                                      "0.625", "0.75"}));
  // A reload keeps the user's range.
  ASSERT_TRUE(Viewer().ReloadMenuItem.ClickAsUser());
  EXPECT_TRUE(Viewer().FixedRange());

  dialogs.Clear();
  dialogs.AnswerInput("");
  ASSERT_TRUE(Viewer().FixedRangeMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().FixedRange());
  EXPECT_FALSE(Viewer().FixedRangeMenuItem.Checked());
  EXPECT_EQ(TextsAt(scene::LegendTextZ)[1], "0");
}

// A sign reads as in every file of the program: "+2" is 2, never 0.
TEST_F(ResultViewerWindow, AnswersWithASignReadAsTheirNumber) {
  WriteFiles(kNodes, kElements, EightColumnResults());
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  const struct {
    platform::TMenuItem& item;
    const char* answer;
    std::function<double()> value;
    double expected;
  } cases[] = {
      {Viewer().ChangeXYUnitScaleRatio, "+2", [&] { return Viewer().View().XYUnitScaleRatio; },
       2.0},
      {Viewer().DeformationScaleMenuItem, "+3", [&] { return Viewer().DeformationScale(); }, 3.0},
      {Viewer().FixedRangeMenuItem, "+4 5",
       [&] { return Viewer().FixedRange() ? Viewer().FixedRange()->ValueMin : 0.0; }, 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    dialogs.Clear();
    dialogs.AnswerInput(c.answer);
    ASSERT_TRUE(c.item.ClickAsUser());
    EXPECT_EQ(dialogs.Shown().size(), 1u) << "no complaint";
    EXPECT_EQ(c.value(), c.expected);
  }
}

// The legend's band changes only the view: the set already read is fitted
// again, and the files are not read again.
TEST_F(ResultViewerWindow, TogglingTheLegendReadsNoFile) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  const auto reloads = Viewer().ReloadCount();
  std::filesystem::remove(startup.Path() / "out" / "data.plr");
  ASSERT_TRUE(Viewer().LegendMenuItem.ClickAsUser());
  ASSERT_TRUE(Viewer().LegendMenuItem.ClickAsUser());
  EXPECT_EQ(Viewer().ReloadCount(), reloads);
  EXPECT_TRUE(Viewer().Loaded());
  EXPECT_FALSE(TextsAt(scene::LegendTextZ).empty());
  EXPECT_TRUE(dialogs.Shown().empty());
}

// After an edit the files on disk are an older state's: the Run Analyze
// items say so and show none of it, whether or not the viewer is up; the
// edit's undo makes them this model's again.
TEST_F(ResultViewerWindow, ResultsOfAnOlderStateOfTheModelAreRefused) {
  for (const bool shownBefore : {false, true}) {
    SCOPED_TRACE(shownBefore);
    if (shownBefore) {
      ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
    }
    dialogs.Clear();
    Session().BeginChange("Node edit");
    Session().MarkChanged();
    ASSERT_TRUE(Main().EnergyMenuItemLV2.ClickAsUser());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{session::kResultsOfOlderState});
    EXPECT_EQ(Viewer().Visible(), shownBefore);
    EXPECT_FALSE(Viewer().Loaded());
    EXPECT_TRUE(Viewer().Scene().ops.empty());

    Session().Undo();
    dialogs.Clear();
    ASSERT_TRUE(Main().EnergyMenuItemLV2.ClickAsUser());
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_TRUE(Viewer().Loaded());
  }
}

TEST_F(ResultViewerWindow, TheDeformedShapeAndItsScale) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  EXPECT_FALSE(Viewer().DeformedShapeMenuItem.Reachable()) << "two columns: no displacements";

  WriteFiles(kNodes, kElements, EightColumnResults());
  ASSERT_TRUE(Viewer().ReloadMenuItem.ClickAsUser());
  ASSERT_TRUE(Viewer().DeformedShapeMenuItem.Reachable());
  // The largest displacement, |(0.05, -0.02)| at node 8 (5, 2), becomes 5%
  // of the larger extent 5.
  EXPECT_DOUBLE_EQ(Viewer().DeformationScale(), 0.25 / std::hypot(0.05, 0.02));
  ASSERT_TRUE(Viewer().DeformedShapeMenuItem.ClickAsUser());
  EXPECT_TRUE(Viewer().Deformed());
  EXPECT_TRUE(Viewer().DeformedShapeMenuItem.Checked());
  EXPECT_EQ(TextsAt(scene::LegendTextZ)[1],
            "Deformed x" + orvane::FormatLegendNumber(Viewer().DeformationScale()));

  for (const char* answer : {"-1", "x", "3"})
    dialogs.AnswerInput(answer);
  ASSERT_TRUE(Viewer().DeformationScaleMenuItem.ClickAsUser());
  EXPECT_EQ(dialogs.Texts(),
            (std::vector<std::string>{"New deformation scale: ", viewers::kScaleNotPositive,
                                      "New deformation scale: ", viewers::kScaleNotPositive,
                                      "New deformation scale: "}));
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Deformation Scale");
  EXPECT_EQ(Viewer().DeformationScale(), 3.0);
  EXPECT_EQ(TextsAt(scene::LegendTextZ)[1], "Deformed x3");
  // The user's scale outlives a reload.
  ASSERT_TRUE(Viewer().ReloadMenuItem.ClickAsUser());
  EXPECT_EQ(Viewer().DeformationScale(), 3.0);

  // A result without displacements turns the items off and draws as read.
  WriteFiles(kNodes, kElements, Results());
  ASSERT_TRUE(Viewer().ReloadMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().DeformedShapeMenuItem.Reachable());
  EXPECT_EQ(TextsAt(scene::LegendTextZ).size(), 6u);
}

TEST_F(ResultViewerWindow, AClickWithoutADragProbesTheValueThere) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const QLabel* line = Viewer().Window()->statusBar()->findChild<QLabel*>("ProbeLine");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Viewer().ProbeText(), "");

  // Inside the second triangle, where every node holds 1, near node 8 (5, 2).
  Click(PixelOf(4.6, 1.8));
  const std::string& text = Viewer().ProbeText();
  EXPECT_NE(text.find(": 1 (element 2); nearest node 8 at (5, 2): 1"), std::string::npos) << text;
  EXPECT_EQ(line->text().toStdString(), text);

  Click(PixelOf(2.5, 1.0)); // between the triangles
  EXPECT_NE(Viewer().ProbeText().find("outside the mesh"), std::string::npos)
      << Viewer().ProbeText();

  // A drag pans and probes nothing; nor does a click on the legend's panel,
  // which hides what lies under it.
  const std::string before = Viewer().ProbeText();
  Click(QPoint(Viewer().ClientWidth() - 3, Viewer().ClientHeight() / 2));
  EXPECT_EQ(Viewer().ProbeText(), before);
  QTest::mousePress(Viewer().ClientWidget(), Qt::LeftButton, {}, PixelOf(1.5, 0.5));
  QTest::mouseRelease(Viewer().ClientWidget(), Qt::LeftButton, {},
                      PixelOf(1.5, 0.5) + QPoint(5, 0));
  EXPECT_EQ(Viewer().ProbeText(), before);
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ResultViewerWindow, PlusMinusAndZeroZoom) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const scene::TViewState start = Viewer().View();
  QTest::keyClick(Viewer().Window(), Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(Viewer().View().ViewWidth, 0.8 * start.ViewWidth);
  QTest::keyClick(Viewer().Window(), Qt::Key_Minus);
  EXPECT_NEAR(Viewer().View().ViewWidth, start.ViewWidth, 1e-12);
  QTest::keyClick(Viewer().Window(), Qt::Key_Equal); // + without the shift key
  EXPECT_DOUBLE_EQ(Viewer().View().ViewWidth, 0.8 * start.ViewWidth);
  const auto reloads = Viewer().ReloadCount();
  QTest::keyClick(Viewer().Window(), Qt::Key_0);
  EXPECT_EQ(Viewer().ReloadCount(), reloads + 1);
  EXPECT_EQ(Viewer().View().ViewLeft, start.ViewLeft);
  EXPECT_EQ(Viewer().View().ViewWidth, start.ViewWidth);
}

TEST_F(ResultViewerWindow, AFrameDraggedToAnyWidthSnapsBackToTheShape) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const auto draws = Viewer().DrawCount();
  Viewer().Window()->resize(Viewer().Width() + 90, Viewer().Height() + 30);
  WaitForShape();
  EXPECT_GT(Viewer().DrawCount(), draws);
  EXPECT_EQ(Viewer().ClientWidth(),
            scene::MatchClientWidth(Viewer().View(), Viewer().ClientHeight()));
}

TEST_F(ResultViewerWindow, TheLegendBarRunsFromGreenToRed) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  ASSERT_TRUE(Viewer().NoneMenuItemLV2.ClickAsUser());
  WaitForShape();
  const QImage image = Viewer().GlView().grabFramebuffer();
  const int w = image.width(), h = image.height();
  const int barX = scene::LegendLeft(w, h) + scene::kLegendMargin + scene::kLegendBarWidth / 2;
  const QColor foot = image.pixelColor(barX, h - 1 - (2 * scene::kLegendMargin + 2));
  const QColor head = image.pixelColor(barX, scene::kLegendLine + 2 + 2 * scene::kLegendMargin + 2);
  EXPECT_LT(foot.red(), 24);
  EXPECT_EQ(foot.green(), 255);
  EXPECT_EQ(head.red(), 255);
  EXPECT_LT(head.green(), 24);
  EXPECT_EQ(foot.blue() + head.blue(), 0);
  // The panel beside the bar is the background.
  EXPECT_EQ(image.pixelColor(w - 2, h / 2), QColor(204, 204, 204));
}

} // namespace
} // namespace orvane::testing

namespace orvane::testing {
namespace {

// A pressure on the shaped example's own mesh that changes from node to
// node, so that the Min and Max marks stand among many numbers.
class CrowdedResultViewer : public ResultViewerWindow {
protected:
  void SetUp() override {
    ResultViewerWindow::SetUp();
    Session().WriteAnalysisInput(State().StartupDirectory);
    std::ifstream nodes(startup.Path() / "in" / "data.nnd");
    std::string line, results;
    int count = 0;
    while (std::getline(nodes, line))
      if (!line.empty() && line != "\r")
        results += FormatFixed2(std::sin(0.7 * ++count) * 50.0) + " 1\r\n";
    ASSERT_GT(count, 100);
    WriteBytes(startup.Path() / "out" / "data.plr", results);
  }

  // Counts the paints whose scene was laid out for another size than the
  // one drawn at, from now on.
  void WatchPaints() {
    viewers::TGlView& gl = Viewer().GlView();
    inner_ = gl.OnDraw;
    gl.OnDraw = [this, &gl] {
      inner_();
      // Without a set only the background is drawn.
      if (!Viewer().Loaded())
        return;
      ++paints_;
      if (Viewer().LaidOutFor() != std::pair{gl.width(), gl.height()})
        ++mislaid_;
    };
  }

  // The pixel boxes (from the picture's lower left) of the labels at `z`,
  // as the placement rule gives them at the GL widget's real size.
  std::vector<scene::TClearArea> BoxesAt(float z) {
    const viewers::TGlView& gl = Viewer().GlView();
    const scene::TViewState& v = Viewer().View();
    const scene::TLabelRoom room = scene::LabelRoom(v, gl.DeviceWidth(), gl.DeviceHeight(), 1);
    std::vector<scene::TClearArea> boxes;
    for (const scene::TSceneOp& op : Viewer().Scene().ops)
      if (const auto* label = std::get_if<scene::TLabelOp>(&op); label && label->z == z) {
        const scene::TClearArea a = scene::LabelArea(*label, room);
        boxes.push_back(InPixels(a, v, room));
      }
    return boxes;
  }
  // The boxes of the marks' crosses, in the same pixels.
  std::vector<scene::TClearArea> CrossBoxes() {
    const viewers::TGlView& gl = Viewer().GlView();
    const scene::TViewState& v = Viewer().View();
    const scene::TLabelRoom room = scene::LabelRoom(v, gl.DeviceWidth(), gl.DeviceHeight(), 1);
    std::vector<scene::TClearArea> boxes;
    for (const scene::TSceneOp& op : Viewer().Scene().ops)
      if (const auto* lines = std::get_if<scene::TLinesOp>(&op);
          lines && !lines->xyz.empty() && lines->xyz[2] == scene::ResultMarkZ)
        for (std::size_t k = 0; k + 12 <= lines->xyz.size(); k += 12) {
          const float* c = &lines->xyz[k];
          boxes.push_back(InPixels({std::min(c[0], c[3]), std::min(c[1], c[4]),
                                    std::max(c[0], c[3]), std::max(c[1], c[4])},
                                   v, room));
        }
    return boxes;
  }
  static scene::TClearArea InPixels(const scene::TClearArea& a, const scene::TViewState& v,
                                    const scene::TLabelRoom& room) {
    return {(a.left - v.ViewLeft) * room.pixelsPerUnitX,
            (a.bottom - v.ViewBottom) * room.pixelsPerUnitY,
            (a.right - v.ViewLeft) * room.pixelsPerUnitX,
            (a.top - v.ViewBottom) * room.pixelsPerUnitY};
  }

  std::function<void()> inner_;
  int paints_ = 0;
  int mislaid_ = 0;
};

// The viewer is sized while hidden (as the placement of its first show does)
// and then shown: its GL surface keeps its old size until the window shows,
// and a scene laid out for the client area's new size would put the marks
// and the numbers kept clear of them in other places than drawn.
TEST_F(CrowdedResultViewer, EveryPaintIsLaidOutForTheSizeItDrawsAt) {
  WatchPaints();
  ASSERT_FALSE(Viewer().Visible());
  Viewer().SetBounds(Viewer().Left(), Viewer().Top(), Viewer().Width() + 90,
                     Viewer().Height() + 30);
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  Pump(std::chrono::milliseconds(100));
  for (const int height : {Viewer().Height() + 60, Viewer().Height() - 80}) {
    Viewer().SetHeight(height);
    WaitForShape();
    Pump(std::chrono::milliseconds(50));
  }
  // Hidden and shown again at another size.
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  Viewer().SetHeight(Viewer().Height() + 50);
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  Pump(std::chrono::milliseconds(100));
  EXPECT_GT(paints_, 0);
  EXPECT_EQ(mislaid_, 0) << "of " << paints_ << " paints";
  EXPECT_EQ(Viewer().LaidOutFor(),
            (std::pair{Viewer().GlView().width(), Viewer().GlView().height()}));
}

// At the default size and smaller and larger ones, with the real widget's
// size: no node number meets a Min or Max text or its cross, and each text
// lies whole within the plot, left of the legend's band.
TEST_F(CrowdedResultViewer, MarksStayClearOfNumbersAndWithinThePlot) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const int defaultHeight = Viewer().Height();
  for (const int height : {defaultHeight, defaultHeight - 90, defaultHeight + 150}) {
    SCOPED_TRACE("window height " + std::to_string(height));
    Viewer().SetHeight(height);
    WaitForShape();
    Pump(std::chrono::milliseconds(50));
    ASSERT_EQ(TextsAt(scene::ResultMarkZ).size(), 2u);
    const std::vector<scene::TClearArea> marks = BoxesAt(scene::ResultMarkZ);
    const std::vector<scene::TClearArea> numbers = BoxesAt(scene::ResultLabelZ);
    ASSERT_GT(numbers.size(), 10u);
    const std::vector<scene::TClearArea> crosses = CrossBoxes();
    ASSERT_EQ(crosses.size(), 2u);
    for (const scene::TClearArea& c : crosses)
      for (const scene::TClearArea& n : numbers)
        EXPECT_FALSE(c.left < n.right && n.left < c.right && c.bottom < n.top && n.bottom < c.top)
            << "a number at " << n.left << "," << n.bottom << " over a cross";
    const double right = scene::LegendLeft(Viewer().GlView().width(), Viewer().GlView().height());
    for (const scene::TClearArea& m : marks) {
      // The box's blank column beyond the text may touch the edge.
      EXPECT_GE(m.left, -1.0);
      EXPECT_LE(m.right - scene::LabelGlyphAdvance, right + 1.0);
      EXPECT_GE(m.bottom, -1.0);
      EXPECT_LE(m.top, Viewer().GlView().height() + 1.0);
      for (const scene::TClearArea& n : numbers)
        EXPECT_FALSE(m.left < n.right && n.left < m.right && m.bottom < n.top && n.bottom < m.top)
            << "a number at " << n.left << "," << n.bottom << " under a mark at " << m.left << ","
            << m.bottom;
    }
  }
}

} // namespace
} // namespace orvane::testing

namespace orvane::testing {
namespace {

// The result viewer's width follows the plot's shape, known only once its
// set is read: opened the first time beside the main viewer, it must not
// then be pushed back over it to stay on the screen.
TEST_F(ResultViewerWindow, OpenedFirstItStaysClearOfTheMainViewerAtItsShapesWidth) {
  const platform::TScreenArea area = platform::AvailableScreenArea();
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const shell::TOuterRect viewer = shell::OuterRectOf(P().MainViewerForm);
  const shell::TOuterRect result = shell::OuterRectOf(Viewer());
  EXPECT_FALSE(viewer.Left < result.Right() && result.Left < viewer.Right() &&
               viewer.Top < result.Bottom() && result.Top < viewer.Bottom())
      << "result " << result.Left << "," << result.Top << " " << result.Width << "x"
      << result.Height << " over the main viewer " << viewer.Left << "," << viewer.Top << " "
      << viewer.Width << "x" << viewer.Height;
  EXPECT_GE(result.Left, area.Left);
  EXPECT_LE(result.Right(), area.Left + area.Width);
  EXPECT_LE(result.Bottom(), area.Top + area.Height);
}

} // namespace
} // namespace orvane::testing
