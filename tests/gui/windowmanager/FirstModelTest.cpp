// The first model of the help's Getting started chapter, made the way that
// chapter tells a new user to, through the real windows under a real window
// manager: the wizard, the boundary editor, Analyze Mode with the real
// solver, and the von Mises stress in the result viewer. Each step checks
// what the chapter says the user sees, so the chapter and the program cannot
// drift apart unnoticed.

#include "analysis/ResultQuantities.h"
#include "editors/BoundaryEditor.h"
#include "editors/StructureInitializer.h"
#include "scene/LabelPlacement.h"
#include "scene/MainScene.h"
#include "scene/ResultLegend.h"
#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"
#include "tests/gui/windowmanager/WindowManagerLink.h"
#include "viewers/GlView.h"
#include "viewers/MainViewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <utility>
#include <variant>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;

class FirstModelTest : public ProgramTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(link.Connected());
    ASSERT_TRUE(WaitUntil([&] { return link.ManagerRuns(); }, std::chrono::seconds(10)))
        << "no window manager on the screen";
    ProgramTest::SetUp();
    Pump(10ms);
  }

  static bool Press(platform::TButton& button) {
    if (!button.Widget()->isEnabled() || !button.Widget()->isVisible())
      return false;
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    return true;
  }

  static void Type(platform::TEdit& edit, const std::string& text) {
    edit.Widget()->setFocus();
    QTest::keyClick(edit.Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit.Widget(), QString::fromStdString(text));
  }

  // F2 on the cell opens its editor, as it does for a user; the typed text
  // replaces the cell's and Enter confirms it.
  static bool TypeIntoCell(platform::TStringGrid& grid, int col, int row, const char* text) {
    QTableWidget* table = grid.Table();
    table->setCurrentCell(row, col);
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : table->viewport()->findChildren<QLineEdit*>()) {
      if (candidate->isVisible())
        editor = candidate;
    }
    if (!editor)
      return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return grid.Cell(col, row) == text;
  }

  static std::string Row(const platform::TStringGrid& grid, int row) {
    std::string text;
    for (int col = 0; col < grid.ColCount(); ++col)
      text += (col ? "," : "") + grid.Cell(col, row);
    return text;
  }

  std::vector<std::string> LegendTexts() {
    std::vector<std::string> texts;
    for (const scene::TSceneOp& op : P().AnalyzeResultViewerForm.Scene().ops)
      if (const auto* label = std::get_if<scene::TLabelOp>(&op))
        if (label->z == scene::LegendTextZ)
          texts.push_back(label->text);
    return texts;
  }

  std::string Message() { return Main().MessageLabel.Caption(); }

  // With ORVANE_SCREENSHOT_DIR set, a picture of the screen at each step,
  // to look at as a new user would.
  static void Shoot(const char* name) {
    Pump(std::chrono::milliseconds(200));
    if (const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR"))
      QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/first-model-" +
                                                           name + ".png");
  }

  TWindowManagerLink link;
};

TEST_F(FirstModelTest, FromNewStructureProjectToTheVonMisesStress) {
#ifndef ORVANESOLVE_EXECUTABLE
  GTEST_SKIP() << "no orvanesolve in this build";
#else
  std::filesystem::copy_file(ORVANESOLVE_EXECUTABLE, startup.Path() / "Analyze" / "orvanesolve");
  shellOpen.startForReal = true;

  // Make the structure: 3 x 2, every default kept.
  ASSERT_TRUE(Main().NewMenuItem.ClickAsUser());
  editors::TStructureInitializerForm& wizard = P().StructureInitializerForm;
  ASSERT_TRUE(WaitUntil([&] { return wizard.Visible(); }));
  Type(wizard.Edit_ncol, "3");
  Type(wizard.Edit_nrow, "2");
  ASSERT_TRUE(Press(wizard.NextButton));
  ASSERT_EQ(wizard.StringGrid_ncol.RowCount(), 4);
  ASSERT_EQ(wizard.StringGrid_nrow.RowCount(), 3);
  for (const platform::TStringGrid* grid : {&wizard.StringGrid_ncol, &wizard.StringGrid_nrow}) {
    EXPECT_EQ(Row(*grid, 0), "Index,SubDivision,Length");
    for (int row = 1; row < grid->RowCount(); ++row)
      EXPECT_EQ(Row(*grid, row), std::to_string(row) + ",1,1");
  }
  dialogs.AnswerFile(Project("first.poj"));
  dialogs.AnswerConfirm(platform::TConfirmAnswer::Yes);
  ASSERT_TRUE(Press(wizard.FinishButton));
  ASSERT_EQ(dialogs.Texts().size(), 2u) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_EQ(dialogs.Shown()[1].Text, editors::kOpenNewProjectQuestion);
  ASSERT_TRUE(Session().ProjectOpen());
  EXPECT_EQ(Main().Caption(), "Orvane--" + Project("first"));
  EXPECT_TRUE(P().MainViewerForm.Visible());
  // The numbers are laid out for the size the main viewer draws at, under
  // the window manager's frame: none runs into another ("119153187221").
  {
    viewers::TMainViewerForm& viewer = P().MainViewerForm;
    viewers::TGlView& gl = viewer.GlView();
    ASSERT_TRUE(WaitUntil([&] {
      return gl.isValid() && gl.width() == viewer.ClientWidth() &&
             gl.height() == viewer.ClientHeight();
    }));
    Pump(std::chrono::milliseconds(200));
    EXPECT_EQ(viewer.LaidOutFor(), (std::pair{gl.width(), gl.height()}));
    const scene::TLabelRoom room =
        scene::LabelRoom(viewer.View(), gl.DeviceWidth(), gl.DeviceHeight(), gl.LabelScale());
    std::vector<scene::TClearArea> boxes;
    for (const scene::TSceneOp& op : viewer.Scene().ops)
      if (const auto* label = std::get_if<scene::TLabelOp>(&op))
        if (label->z == scene::MainLabelZ)
          boxes.push_back(scene::LabelArea(*label, room));
    EXPECT_GT(boxes.size(), 10u);
    for (std::size_t a = 0; a < boxes.size(); ++a)
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        const scene::TClearArea& p = boxes[a];
        const scene::TClearArea& q = boxes[b];
        EXPECT_FALSE(p.left < q.right && q.left < p.right && p.bottom < q.top && q.bottom < p.top)
            << "numbers " << a << " and " << b << " run together";
      }
  }
  Shoot("1-wizard-project");

  const TModel& m = P().Model();
  EXPECT_EQ(m.ncol, 3);
  EXPECT_EQ(m.nrow, 2);
  ASSERT_EQ(m.Materials.size(), 1u);
  EXPECT_EQ(m.Materials[0], (TMaterial{.Elastic = 1, .PossionRate = 0.3, .UnitWeight = 1}));
  EXPECT_TRUE(m.Tractions.empty());
  EXPECT_TRUE(m.Kinematics.empty());
  // The master nodes run up each column from the bottom left: the base from
  // 1 to 10, the top from 3 to 12.
  ASSERT_EQ(m.MasterNodeCount(), 12);
  const struct {
    int Node;
    double X, Y;
  } corners[] = {{1, 0, 0}, {10, 3, 0}, {3, 0, 2}, {12, 3, 2}};
  for (const auto& c : corners) {
    SCOPED_TRACE("master node " + std::to_string(c.Node));
    EXPECT_DOUBLE_EQ(m.MasterNodes[c.Node - 1].ShapedX, c.X);
    EXPECT_DOUBLE_EQ(m.MasterNodes[c.Node - 1].ShapedY, c.Y);
  }

  // An unheld structure is refused before the solver is started.
  dialogs.Clear();
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Message);
  EXPECT_TRUE(dialogs.Shown()[0].Text.starts_with("The structure is not held"))
      << dialogs.Shown()[0].Text;
  EXPECT_FALSE(State().AnalysisMode);
  EXPECT_TRUE(shellOpen.starts.empty());

  // Hold the base and press on the top, through the boundary editor.
  ASSERT_TRUE(Main().BoundaryViewerMenuItem.ClickAsUser());
  editors::TBoundaryEditorForm& boundary = P().BoundaryEditorForm;
  ASSERT_TRUE(WaitUntil([&] { return boundary.Visible(); }));
  ASSERT_TRUE(Press(boundary.ModifyButton));
  EXPECT_TRUE(State().EditingLock);
  boundary.BVPageControl.SetActivePage(boundary.KinPage);
  ASSERT_TRUE(Press(boundary.kinAddButton));
  ASSERT_EQ(boundary.StringGrid_kin.RowCount(), 2);
  EXPECT_EQ(Row(boundary.StringGrid_kin, 1), "1,,,1,1,0,0") << "codes free, nothing moved";
  for (const auto& [col, text] : {std::pair{1, "1"}, {2, "10"}, {3, "0"}, {4, "0"}})
    ASSERT_TRUE(TypeIntoCell(boundary.StringGrid_kin, col, 1, text)) << col;
  boundary.BVPageControl.SetActivePage(boundary.TrcPage);
  ASSERT_TRUE(Press(boundary.trcAddButton));
  ASSERT_EQ(boundary.StringGrid_trc.RowCount(), 2);
  for (const auto& [col, text] : {std::pair{1, "3"}, {2, "12"}, {3, "1"}, {4, "0"}})
    ASSERT_TRUE(TypeIntoCell(boundary.StringGrid_trc, col, 1, text)) << col;
  dialogs.Clear();
  ASSERT_TRUE(Press(boundary.OKButton));
  EXPECT_TRUE(dialogs.Texts().empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_FALSE(State().EditingLock);
  ASSERT_EQ(m.Kinematics.size(), 1u);
  ASSERT_EQ(m.Tractions.size(), 1u);
  EXPECT_EQ(m.Kinematics[0].StartNode, 1);
  EXPECT_EQ(m.Kinematics[0].EndNode, 10);
  EXPECT_EQ(m.KinematicValues[0].iu, 0);
  EXPECT_EQ(m.KinematicValues[0].iv, 0);
  EXPECT_EQ(m.Tractions[0].StartNode, 3);
  EXPECT_EQ(m.Tractions[0].EndNode, 12);
  EXPECT_DOUBLE_EQ(m.TractionValues[0].Pressure, 1.0);
  Shoot("2-boundaries");
  ASSERT_TRUE(Main().SaveMenuItem.ClickAsUser());
  EXPECT_TRUE(Session().ProjectSaved());

  // Analyse with the real solver; the message line follows it to its end.
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_TRUE(State().AnalysisMode);
  ASSERT_EQ(shellOpen.starts.size(), 1u);
  EXPECT_EQ(shellOpen.starts[0].Program, startup.Path().string() + "/Analyze/orvanesolve");
  ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 60000ms)) << Message();
  EXPECT_TRUE(Message().starts_with("Message: Solved in ")) << Message();
  EXPECT_TRUE(dialogs.Texts().empty()) << ::testing::PrintToString(dialogs.Texts());

  // Run Analyze > von Mises Stress: its item is usable once the submenu,
  // opened as a user opens it, has looked at the solver's result.
  QMenu* run = QMenu::menuInAction(Main().RunAnalyzeMenuItem.Action());
  ASSERT_NE(run, nullptr);
  emit run->aboutToShow();
  platform::TMenuItem* vonMises = Main().RunAnalyzeMenuItem.Find(
      FindResultQuantity(TResultQuantityId::VonMisesStress)->MenuItemName);
  ASSERT_NE(vonMises, nullptr);
  EXPECT_EQ(vonMises->Caption(), "von Mises Stress");
  ASSERT_TRUE(vonMises->ClickAsUser());
  EXPECT_TRUE(dialogs.Texts().empty()) << ::testing::PrintToString(dialogs.Texts());
  ASSERT_TRUE(WaitUntil([&] { return P().AnalyzeResultViewerForm.Visible(); }));
  EXPECT_TRUE(P().AnalyzeResultViewerForm.Loaded());
  EXPECT_EQ(State().ResultQuantity, TResultQuantityId::VonMisesStress);
  const std::vector<std::string> legend = LegendTexts();
  ASSERT_FALSE(legend.empty());
  EXPECT_EQ(legend[0], "von Mises Stress");
  const scene::TValueRange& range = P().AnalyzeResultViewerForm.ValueRange();
  EXPECT_GE(range.ValueMin, 0.0);
  EXPECT_GT(range.ValueMax, range.ValueMin) << "a pressed wall is not stressed evenly";
  Shoot("3-von-mises");

  // Leaving analysis mode gives the editors back.
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_FALSE(State().AnalysisMode);
  EXPECT_TRUE(Main().FileMenu.Enabled());
#endif
}

} // namespace
} // namespace orvane::testing
