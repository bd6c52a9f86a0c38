// The analysis result viewer as a real window in analysis mode: Pressure and
// Energy read the three files under the start-up directory, results that do
// not fit the mesh are refused with a message, the view menu works as in the
// main viewer, and the pixels are the ramp's colours.

#include "model/ProjectChecks.h"
#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"
#include "viewers/AnalyzeResultViewer.h"
#include "viewers/GlView.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <fstream>
#include <functional>

namespace orvane::testing {
namespace {

using viewers::TIndexing;

// Two triangles apart, so that each has corners of its own: an odd line
// (bottom left, bottom right, top right) over x 0..2 and an even line
// (bottom left, top right, top left) over x 3..5; y 0..2.
const char* const kNodes = "0 0 1 1\r\n2 0 1 1\r\n2 2 1 1\r\n1 0 1 1\r\n2 1 1 1\r\n1 1 1 1\r\n"
                           "3 0 1 1\r\n5 2 1 1\r\n3 2 1 1\r\n4 1 1 1\r\n4 2 1 1\r\n3 1 1 1\r\n";
const char* const kElements = "    1     2     3     4     5     6     1\r\n"
                              "    7     8     9    10    11    12     1\r\n";

// Pressure 0 on the first triangle and 1 on the second; Energy from 5 to 9.
std::string Results(int rows = 12) {
  std::string text;
  for (int n = 1; n <= rows; ++n)
    text += (n <= 6 ? "0.00 " : "1.00 ") + std::to_string(5 + (n - 1) * 4 / 11.0) + "\r\n";
  return text;
}

std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int n = 0; n < times; ++n)
    text += line;
  return text;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class ResultViewerWindow : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
    ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
    WriteFiles(kNodes, kElements, Results());
    dialogs.Clear();
  }
  viewers::TAnalyzeResultViewerForm& Viewer() { return P().AnalyzeResultViewerForm; }

  void WriteFiles(const std::string& nodes, const std::string& elements,
                  const std::string& results) {
    WriteBytes(startup.Path() / "in" / "data.nnd", nodes);
    WriteBytes(startup.Path() / "in" / "data.iel", elements);
    WriteBytes(startup.Path() / "out" / "data.plr", results);
  }
  void WaitForShape() {
    ASSERT_TRUE(WaitUntil([&] {
      return Viewer().ClientWidth() ==
                 viewers::MatchClientWidth(Viewer().View(), Viewer().ClientHeight()) &&
             Viewer().GlView().isValid() && Viewer().GlView().width() == Viewer().ClientWidth();
    }));
  }
};

TEST_F(ResultViewerWindow, MenusAsCreated) {
  const std::vector<std::pair<std::string, std::string>> items = {
      {"ReloadMenuItem", "Reload"},
      {"N1", "-"},
      {"IndexingSelectionMenuItem", "Indexing Selection"},
      {"CoordinateMenuItem", "Coordinate"},
      {"N2", "-"},
      {"ZoomInMenuItem", "Zoom In"},
      {"ZoomOutMenuItem", "Zoom Out"},
      {"UnZoomMenuItem", "UnZoom"},
      {"N3", "-"},
      {"ChangeXYUnitScaleRatio", "Change XYUnitScaleRatio"}};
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
  const viewers::TViewState& v = Viewer().View();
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
    dialogs.Clear();
    WriteFiles(kNodes, c.elements, c.results);
    ASSERT_TRUE((c.energy ? Main().EnergyMenuItemLV2 : Main().PressureMenuItemLV2).ClickAsUser());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{c.message});
    EXPECT_FALSE(Viewer().Loaded());
    EXPECT_TRUE(Viewer().Scene().ops.empty()) << "nothing drawn from the old or mixed arrays";
    // Zoom and indexing redraw the background only, reading nothing.
    ASSERT_TRUE(Viewer().ZoomInMenuItem.ClickAsUser());
    ASSERT_TRUE(Viewer().PieceMenuItemLV2.ClickAsUser());
    EXPECT_TRUE(Viewer().Scene().ops.empty());
    EXPECT_EQ(dialogs.Shown().size(), 1u);
    WriteFiles(kNodes, kElements, Results());
  }
}

// Both kinds of reading error stop the reload with the reader's own text.
TEST_F(ResultViewerWindow, AResultThatCannotBeReadIsReportedAndLeavesNothingShown) {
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
    dialogs.Clear();
    c.spoil();
    ASSERT_TRUE(Viewer().ReloadMenuItem.ClickAsUser());
    SetMeshMemoryLimit(0);
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0].substr(0, c.message.size()), c.message);
    EXPECT_FALSE(Viewer().Loaded());
    EXPECT_TRUE(Viewer().Scene().ops.empty());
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
  for (const viewers::TSceneOp& op : Viewer().Scene().ops)
    if (const auto* label = std::get_if<viewers::TLabelOp>(&op))
      texts.push_back(label->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2"}));
  ASSERT_TRUE(Viewer().NodeMenuItemLV2.ClickAsUser());
  EXPECT_TRUE(Viewer().NodeMenuItemLV2.Checked());
  EXPECT_FALSE(Viewer().PieceMenuItemLV2.Checked());
}

TEST_F(ResultViewerWindow, ZoomPanRatioAndUnZoom) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const viewers::TViewState start = Viewer().View();
  ASSERT_TRUE(Viewer().ZoomInMenuItem.ClickAsUser());
  EXPECT_DOUBLE_EQ(Viewer().View().ViewWidth, 0.8 * start.ViewWidth);
  ASSERT_TRUE(Viewer().ZoomOutMenuItem.ClickAsUser());
  EXPECT_NEAR(Viewer().View().ViewWidth, start.ViewWidth, 1e-12);

  const viewers::TViewState zoomed = Viewer().View();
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
  ASSERT_EQ(dialogs.Shown().size(), 3u);
  for (const platform::TDialogRecord& box : dialogs.Shown()) {
    EXPECT_EQ(box.Caption, "XYUnitScaleRatio Editor");
    EXPECT_EQ(box.Text, "New XYUnitScaleRatio: ");
  }
  EXPECT_EQ(Viewer().ReloadCount(), reloads + 1);
  EXPECT_EQ(Viewer().View().XYUnitScaleRatio, 2.0);
  EXPECT_EQ(Viewer().View().AspectRatio, start.AspectRatio * 2);
  EXPECT_EQ(Viewer().ClientHeight(), height);
  EXPECT_EQ(Viewer().ClientWidth(), viewers::MatchClientWidth(Viewer().View(), height));
}

TEST_F(ResultViewerWindow, AResizeKeepsTheShapeAndRedraws) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const auto draws = Viewer().DrawCount();
  Viewer().SetHeight(Viewer().Height() + 40);
  WaitForShape();
  EXPECT_GT(Viewer().DrawCount(), draws);
  EXPECT_EQ(Viewer().ClientWidth(),
            viewers::MatchClientWidth(Viewer().View(), Viewer().ClientHeight()));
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

} // namespace
} // namespace orvane::testing
