// What the result viewer offers beyond the plot: the section along a line
// (drawn with Shift held or typed into View > Section...) in a window of its
// own with Copy and Save, the contour and principal direction items, and
// File > Export Results in the viewer and in the main control window.

#include "analysis/ResultSection.h"
#include "scene/ResultLegend.h"
#include "session/ResultSession.h"
#include "tests/gui/viewers/ResultViewerFixture.h"
#include "viewers/ResultExport.h"
#include "viewers/SectionViewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

class ResultTools : public ResultViewerWindow {
protected:
  viewers::TSectionViewerForm& Section() { return Viewer().SectionViewer(); }
  void ShiftDrag(QPoint from, QPoint to) {
    QWidget* client = Viewer().ClientWidget();
    QTest::mousePress(client, Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(client, (from + to) / 2);
    QTest::mouseRelease(client, Qt::LeftButton, Qt::ShiftModifier, to);
  }
  std::string Out(const std::string& name) { return (startup.Path() / name).string(); }
  static std::size_t Lines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
      ++lines;
    return lines;
  }
};

// y = 1 crosses the first triangle for x in [1, 2] (Pressure 0) and the
// second for x in [3, 4] (Pressure 1); between and beyond lies no mesh.
const char* const kAcross = "0.5 1 4.5 1";

TEST_F(ResultTools, AShiftDragDrawsTheLineAndOpensItsSection) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  WaitForShape();
  const scene::TViewState before = Viewer().View();
  const std::string probe = Viewer().ProbeText();
  ShiftDrag(PixelOf(0.5, 1), PixelOf(4.5, 1));

  // Drawn, not panned, not probed.
  ASSERT_TRUE(Viewer().SectionLine());
  EXPECT_NEAR(Viewer().SectionLine()->X1, 0.5, 0.05);
  EXPECT_NEAR(Viewer().SectionLine()->Y1, 1.0, 0.05);
  EXPECT_NEAR(Viewer().SectionLine()->X2, 4.5, 0.05);
  EXPECT_EQ(Viewer().View().ViewLeft, before.ViewLeft);
  EXPECT_EQ(Viewer().View().ViewTop, before.ViewTop);
  EXPECT_EQ(Viewer().ProbeText(), probe);
  ASSERT_TRUE(Viewer().Drawing().Section);

  ASSERT_TRUE(Section().Visible());
  ASSERT_TRUE(Section().HasSection());
  EXPECT_EQ(Section().Quantity(), TResultQuantityId::Pressure);
  const scene::TSectionPlot plot = Section().Plot();
  EXPECT_EQ(plot.Runs.size(), 2u) << "a gap between the triangles, none drawn across it";
  EXPECT_EQ(plot.Title.substr(0, 14), "Pressure from ");
  EXPECT_TRUE(dialogs.Shown().empty());

  // A Shift-click is too short for a line: the one drawn stays, and a plain
  // drag still pans.
  const scene::TSectionLine line = *Viewer().SectionLine();
  ShiftDrag(PixelOf(1, 1), PixelOf(1, 1) + QPoint(1, 1));
  ASSERT_TRUE(Viewer().SectionLine());
  EXPECT_EQ(Viewer().SectionLine()->X2, line.X2);
  QTest::mousePress(Viewer().ClientWidget(), Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(Viewer().ClientWidget(), Qt::LeftButton, {}, QPoint(30, 20));
  EXPECT_NE(Viewer().View().ViewLeft, before.ViewLeft);
  EXPECT_EQ(Viewer().SectionLine()->X2, line.X2);
}

TEST_F(ResultTools, SectionAsksForTheEndsUntilTheyRead) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  for (const char* answer : {"abc", "1 2 3", "1 1 1 1", kAcross})
    dialogs.AnswerInput(answer);
  ASSERT_TRUE(Viewer().SectionMenuItem.ClickAsUser());
  const std::string prompt = viewers::kSectionPrompt;
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{prompt, "\"abc\" is not a number", prompt,
                                                       viewers::kSectionNeedsFour, prompt,
                                                       viewers::kSectionTooShort, prompt}));
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Section");
  ASSERT_TRUE(Viewer().SectionLine());
  EXPECT_EQ(Viewer().SectionLine()->X1, 0.5);
  EXPECT_EQ(Viewer().SectionLine()->X2, 4.5);
  ASSERT_TRUE(Section().Visible());
  EXPECT_EQ(Section().Plot().Runs.size(), 2u);

  // Cancel gives back the line as it is; an empty answer takes it away.
  dialogs.Clear();
  ASSERT_TRUE(Viewer().SectionMenuItem.ClickAsUser());
  ASSERT_TRUE(Viewer().SectionLine());
  EXPECT_TRUE(Section().Visible());
  dialogs.AnswerInput("");
  ASSERT_TRUE(Viewer().SectionMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().SectionLine());
  EXPECT_FALSE(Viewer().Drawing().Section);
  EXPECT_FALSE(Section().Visible());
}

TEST_F(ResultTools, ALineBesideTheMeshIsRefusedButStaysDrawn) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  dialogs.AnswerInput("10 10 20 20");
  ASSERT_TRUE(Viewer().SectionMenuItem.ClickAsUser());
  EXPECT_EQ(dialogs.Texts().back(), kLineMissesMesh);
  EXPECT_TRUE(Viewer().SectionLine());
  EXPECT_FALSE(Section().HasSection());
  EXPECT_FALSE(Section().SaveMenuItem.Reachable());
  EXPECT_FALSE(Section().CopyMenuItem.Reachable());
}

// The section follows the viewer: another quantity, or files that no
// longer reach the line.
TEST_F(ResultTools, TheSectionFollowsTheQuantityAndTheFiles) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  dialogs.AnswerInput(kAcross);
  ASSERT_TRUE(Viewer().SectionMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().EnergyMenuItemLV2.ClickAsUser());
  EXPECT_EQ(Section().Quantity(), TResultQuantityId::Energy);

  // One triangle far away: no message on a reload, an empty window.
  WriteFiles("10 10 1 1\r\n12 10 1 1\r\n12 12 1 1\r\n11 10 1 1\r\n12 11 1 1\r\n11 11 1 1\r\n",
             "1 2 3 4 5 6 1\r\n", Results(6));
  ASSERT_TRUE(Viewer().ReloadMenuItem.ClickAsUser());
  EXPECT_EQ(dialogs.Shown().size(), 1u) << "only the first question";
  EXPECT_TRUE(Section().Visible());
  EXPECT_FALSE(Section().HasSection());
}

TEST_F(ResultTools, CopyAndSaveGiveTheSectionsCsv) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  dialogs.AnswerInput(kAcross);
  ASSERT_TRUE(Viewer().SectionMenuItem.ClickAsUser());
  const std::string csv = Section().Csv();
  // Every quantity the result carries, not only the one plotted.
  ASSERT_EQ(csv.substr(0, 31), "distance,x,y,pressure,energy\r\n0");
  // Every sample a row; a row outside the mesh has an empty value cell.
  EXPECT_EQ(Lines(csv), Section().Section().Samples.size() + 1);
  EXPECT_NE(csv.find(",,\r\n"), std::string::npos) << "a row outside the mesh";

  ASSERT_TRUE(Section().CopyMenuItem.ClickAsUser());
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), csv);

  dialogs.Clear();
  dialogs.AnswerFile(Out("section.csv"));
  ASSERT_TRUE(Section().SaveMenuItem.ClickAsUser());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "csv");
  EXPECT_EQ(ReadFile(Out("section.csv")), csv);

  // A cancelled dialog writes nothing; a folder that is not there says so
  // and leaves nothing behind.
  dialogs.Clear();
  dialogs.AnswerFile(std::nullopt);
  ASSERT_TRUE(Section().SaveMenuItem.ClickAsUser());
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  dialogs.AnswerFile(Out("missing/section.csv"));
  ASSERT_TRUE(Section().SaveMenuItem.ClickAsUser());
  ASSERT_EQ(dialogs.Texts().size(), 3u);
  EXPECT_EQ(dialogs.Texts()[2].rfind(viewers::kSectionNotWritten, 0), 0u) << dialogs.Texts()[2];
  EXPECT_FALSE(std::filesystem::exists(Out("missing")));
}

TEST_F(ResultTools, TheSectionWindowClosesAndTheLineStays) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  dialogs.AnswerInput(kAcross);
  ASSERT_TRUE(Viewer().SectionMenuItem.ClickAsUser());
  Section().Close();
  EXPECT_FALSE(Section().Visible());
  EXPECT_TRUE(Viewer().SectionLine());
  EXPECT_TRUE(Viewer().Drawing().Section);
  // Section... with the line as it is brings the window back.
  ASSERT_TRUE(Viewer().SectionMenuItem.ClickAsUser());
  EXPECT_TRUE(Section().Visible());
  // Leaving analysis mode hides the viewer and its section.
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().Visible());
  EXPECT_FALSE(Section().Visible());
}

TEST_F(ResultTools, ContourLinesAndTheirLevels) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  const auto draws = Viewer().DrawCount();
  ASSERT_TRUE(Viewer().ContourLinesMenuItem.ClickAsUser());
  EXPECT_TRUE(Viewer().ContourLinesMenuItem.Checked());
  EXPECT_TRUE(Viewer().Drawing().ContourLines);
  EXPECT_EQ(Viewer().Drawing().ContourLevelCount, 0) << "the legend's values at first";
  EXPECT_EQ(Viewer().DrawCount(), draws + 1);
  ASSERT_TRUE(Viewer().ContourLinesMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().Drawing().ContourLines);

  // Asked until it reads; setting levels shows the lines.
  for (const char* answer : {"x", "101", "-1", "2.5", "$10", "8"})
    dialogs.AnswerInput(answer);
  ASSERT_TRUE(Viewer().ContourLevelsMenuItem.ClickAsUser());
  const std::string prompt = viewers::kContourLevelsPrompt;
  const std::string no = viewers::kContourLevelsOutOfRange;
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{prompt, no, prompt, no, prompt, no, prompt,
                                                       no, prompt, no, prompt}));
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Contour Levels");
  EXPECT_EQ(Viewer().Drawing().ContourLevelCount, 8);
  EXPECT_TRUE(Viewer().Drawing().ContourLines);
  EXPECT_TRUE(Viewer().ContourLinesMenuItem.Checked());

  // Cancel keeps the count; empty or 0 returns to the legend's values.
  dialogs.Clear();
  ASSERT_TRUE(Viewer().ContourLevelsMenuItem.ClickAsUser());
  EXPECT_EQ(Viewer().Drawing().ContourLevelCount, 8);
  for (const char* answer : {"", "0"}) {
    dialogs.AnswerInput("8");
    ASSERT_TRUE(Viewer().ContourLevelsMenuItem.ClickAsUser());
    dialogs.AnswerInput(answer);
    ASSERT_TRUE(Viewer().ContourLevelsMenuItem.ClickAsUser());
    EXPECT_EQ(Viewer().Drawing().ContourLevelCount, 0) << answer;
  }
}

TEST_F(ResultTools, PrincipalDirectionsNeedTheSolversStresses) {
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  EXPECT_FALSE(Viewer().PrincipalDirectionsMenuItem.Reachable());
  WriteFiles(kNodes, kElements, EightColumnResults());
  ASSERT_TRUE(Viewer().ReloadMenuItem.ClickAsUser());
  ASSERT_TRUE(Viewer().PrincipalDirectionsMenuItem.Reachable());
  const std::size_t ops = Viewer().Scene().ops.size();
  ASSERT_TRUE(Viewer().PrincipalDirectionsMenuItem.ClickAsUser());
  EXPECT_TRUE(Viewer().PrincipalDirectionsMenuItem.Checked());
  EXPECT_TRUE(Viewer().Drawing().PrincipalDirections);
  EXPECT_GT(Viewer().Scene().ops.size(), ops) << "the marks are drawn";
  ASSERT_TRUE(Viewer().PrincipalDirectionsMenuItem.ClickAsUser());
  EXPECT_FALSE(Viewer().Drawing().PrincipalDirections);
  EXPECT_EQ(Viewer().Scene().ops.size(), ops);
  EXPECT_TRUE(dialogs.Shown().empty());
}

// The principal stresses come from the quantity table: Run Analyze has
// them, and they show with their names.
TEST_F(ResultTools, RunAnalyzeShowsThePrincipalStresses) {
  WriteFiles(kNodes, kElements, EightColumnResults());
  OpenRunAnalyze();
  const struct {
    TResultQuantityId id;
    const char* caption;
    // The smallest over the nodes, where sx = x, sy = 2 y and txy = 0.5:
    // node 1 at (0, 0) has S1 = 0.5 and S2 = -0.5; where sx = sy the
    // shear is txy alone.
    double low;
  } cases[] = {
      {TResultQuantityId::MajorPrincipalStress, "Major Principal Stress", 0.5},
      {TResultQuantityId::MinorPrincipalStress, "Minor Principal Stress", -0.5},
      {TResultQuantityId::MaximumShearStress, "Maximum Shear Stress", 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    platform::TMenuItem& item = QuantityItem(c.id);
    EXPECT_EQ(item.Caption(), c.caption);
    ASSERT_TRUE(item.ClickAsUser());
    EXPECT_EQ(State().ResultQuantity, c.id);
    EXPECT_EQ(TextsAt(scene::LegendTextZ).at(0), c.caption);
    EXPECT_DOUBLE_EQ(Viewer().ValueRange().ValueMin, c.low);
  }
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ResultTools, ExportResultsFromTheViewerInAnalysisMode) {
  WriteFiles(kNodes, kElements, EightColumnResults());
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  EXPECT_FALSE(Main().ExportResultsMenuItem.Reachable()) << "the File menu is off";

  dialogs.AnswerFile(Out("with-centres.csv"));
  dialogs.AnswerConfirm(platform::TConfirmAnswer::Yes);
  ASSERT_TRUE(Viewer().ExportResultsMenuItem.ClickAsUser());
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::SaveFile);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "csv");
  EXPECT_EQ(dialogs.Shown()[1].Text, viewers::kCentresQuestion);
  const std::string table = ReadFile(Out("with-centres.csv"));
  EXPECT_EQ(Lines(table), 1u + 12u + 2u) << "header, nodes, triangle centres";
  EXPECT_EQ(table.substr(0, 13), "node,element,");
  EXPECT_EQ(Viewer().ProbeText(), viewers::kResultsWrittenTo + Out("with-centres.csv"));

  dialogs.Clear();
  dialogs.AnswerFile(Out("nodes.csv"));
  dialogs.AnswerConfirm(platform::TConfirmAnswer::No);
  ASSERT_TRUE(Viewer().ExportResultsMenuItem.ClickAsUser());
  EXPECT_EQ(Lines(ReadFile(Out("nodes.csv"))), 1u + 12u);

  // Cancel at either question writes nothing.
  dialogs.Clear();
  dialogs.AnswerFile(std::nullopt);
  ASSERT_TRUE(Viewer().ExportResultsMenuItem.ClickAsUser());
  EXPECT_EQ(dialogs.Shown().size(), 1u) << "no question after a cancelled file dialog";
  dialogs.AnswerFile(Out("cancelled.csv"));
  dialogs.AnswerConfirm(platform::TConfirmAnswer::Cancel);
  ASSERT_TRUE(Viewer().ExportResultsMenuItem.ClickAsUser());
  EXPECT_FALSE(std::filesystem::exists(Out("cancelled.csv")));

  // A folder that is not there: the reason, and nothing written.
  dialogs.Clear();
  dialogs.AnswerFile(Out("missing/table.csv"));
  dialogs.AnswerConfirm(platform::TConfirmAnswer::No);
  ASSERT_TRUE(Viewer().ExportResultsMenuItem.ClickAsUser());
  ASSERT_EQ(dialogs.Texts().size(), 3u);
  EXPECT_EQ(dialogs.Texts()[2].rfind(viewers::kResultsNotWritten, 0), 0u) << dialogs.Texts()[2];
}

TEST_F(ResultTools, ExportResultsFromTheMainWindowAfterAnalysisMode) {
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser()); // leave it; the files stay
  ASSERT_TRUE(Main().ExportResultsMenuItem.Reachable());
  dialogs.AnswerFile(Out("table.csv"));
  dialogs.AnswerConfirm(platform::TConfirmAnswer::No);
  ASSERT_TRUE(Main().ExportResultsMenuItem.ClickAsUser());
  const std::string table = ReadFile(Out("table.csv"));
  EXPECT_EQ(table.substr(0, 22), "node,x,y,p,Energy\r\n1,0");
  EXPECT_EQ(Main().MessageLabel.Caption(), viewers::kResultsWrittenTo + Out("table.csv"));

  // Files of an older state of the model are refused before anything is
  // asked; files that do not read are refused once they are read.
  dialogs.Clear();
  Session().BeginChange("Node edit");
  Session().MarkChanged();
  ASSERT_TRUE(Main().ExportResultsMenuItem.ClickAsUser());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{session::kResultsOfOlderState});
  Session().Undo();
  dialogs.Clear();
  std::filesystem::remove(startup.Path() / "out" / "data.plr");
  dialogs.AnswerFile(Out("unread.csv"));
  dialogs.AnswerConfirm(platform::TConfirmAnswer::No);
  ASSERT_TRUE(Main().ExportResultsMenuItem.ClickAsUser());
  ASSERT_EQ(dialogs.Texts().size(), 3u);
  EXPECT_EQ(dialogs.Texts()[2], "File not found");
  EXPECT_FALSE(std::filesystem::exists(Out("unread.csv")));
}

// Before a project is open there is no result to export.
TEST_F(ProgramTest, ExportResultsWaitsForAProject) {
  EXPECT_FALSE(Main().ExportResultsMenuItem.Enabled());
  EXPECT_EQ(Main().ExportResultsMenuItem.Caption(), "Export Results...");
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  EXPECT_TRUE(Main().ExportResultsMenuItem.Enabled());
}

} // namespace
} // namespace orvane::testing
