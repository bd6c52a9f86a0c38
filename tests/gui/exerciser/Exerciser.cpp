/*
 * Drives the whole program with random user actions from a seed and records faults as findings,
 * each with the names of the steps that led to it. Exercise builds a TExerciser: its constructor
 * fills a temporary start-up folder with the example projects and makes it the working folder. Run
 * starts the program, builds a first model through the windows, takes the given number of random
 * steps and then ends the program. Each step is drawn from the menu items and widgets usable at
 * that moment and run inside the program's own event loop. Afterwards it is checked against rules
 * on the editing lock, menus, tool windows, OpenGL errors and Undo, and a finding or an ended
 * program restarts the program.
 */
#include "tests/gui/exerciser/Exerciser.h"

#include "coordination/ShellState.h"
#include "editors/BoundaryEditor.h"
#include "editors/EditorForm.h"
#include "editors/StructureInitializer.h"
#include "platform/Menus.h"
#include "shell/MainControl.h"
#include "shell/OrvaneProgram.h"
#include "tests/common/TempFolder.h"
#include "tests/gui/exerciser/KnownFaults.h"
#include "tests/gui/exerciser/RandomDialogs.h"
#include "tests/gui/exerciser/SolverShell.h"
#include "tests/gui/support/QtEnvironment.h"
#include "tests/session/ModelArrays.h"
#include "viewers/GlView.h"

#include <GL/gl.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>

namespace orvane::testing {

namespace {

namespace fs = std::filesystem;
using TKind = TShownBox::TKind;

// How long a main control window that has closed may take to end the
// program's event loop.
constexpr int kEndWaitMs = 200;
// Only this many of the latest step names are kept, and each finding copies them as its trail.
constexpr std::size_t kTrailLength = 40;

// Pick chooses uniformly, so a text listed twice ("1", "2") is chosen twice as often.
const char* const kCellTexts[] = {
    // Good numbers of every kind the grids hold.
    "0", "1", "1", "2", "2", "3", "4", "5", "7", "12", "0.5", "1.25", "-2", "1E3", "2.5E-2",
    // And texts that no check lets through.
    "", "x", "1.2.3", "--1", " 3", "1e", "99999999999999999999", "1E999", "0x10", "1,5"};
// One text is drawn for each usable line edit each time the actions are gathered.
const char* const kEditTexts[] = {"1",   "2",     "3",   "4",      "0",   "-1",     "abc", "",
                                  "1.5", "-0.25", "1E2", "100000", "2.5", "1E-300", "nan"};

// ClosesMain marks actions that close the main control window. If the program still runs after
// one, TakeStep demands a box that explains the refusal.
struct TAction {
  std::string Name;
  std::function<void()> Do;
  bool ClosesMain = false;
};

// The actions open to the user at one moment, in groups that are chosen
// with fixed weights before an action is chosen within its group.
// File > Open has a group of its own, so that runs soon get a project to
// work on.
enum TGroup {
  gMenu,
  gButton,
  gTab,
  gCellSelect,
  gCellEdit,
  gEditBox,
  gMouse,
  gClose,
  gMainClose,
  gOpen,
  gGroupCount
};
// The weights sum to 120, and a group with no actions weighs 0. With no project open, gOpen counts
// ten times: if all groups are non-empty, Open's share is 20 of 138.
constexpr int kGroupWeights[gGroupCount] = {30, 30, 8, 6, 20, 8, 10, 5, 1, 2};

std::string FormOf(const platform::TForm& form) {
  return form.Name();
}

// Walks submenus depth first and collects only leaf items, so a submenu itself never becomes an
// action.
void CollectItems(platform::TMenuItem& item, std::vector<platform::TMenuItem*>& out) {
  if (item.Kind() == platform::TMenuItem::TKind::Item) {
    out.push_back(&item);
    return;
  }
  for (std::size_t k = 0; k < item.Count(); ++k)
    CollectItems(item.Item(k), out);
}

bool Usable(const QWidget* widget) {
  return widget->isVisible() && widget->isEnabled();
}

class TExerciser {
public:
  // The file choices capture this, which is why copying is deleted. The files of every example
  // folder are copied flat into projects/.
  TExerciser(std::uint64_t seed, std::uint64_t actions)
      : seed_(seed), actions_(actions), random_(seed), dialogs_(random_) {
    for (const char* folder : {"in", "out", "Analyze", "Orvanehelp", "projects", "scratch"})
      fs::create_directory(startup_.Path() / folder);
#ifdef ORVANE_STUBSOLVER
    fs::copy_file(ORVANE_STUBSOLVER, startup_.Path() / "Analyze" / "stubsolver");
#endif
    for (const auto& example : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "examples")) {
      for (const auto& file : fs::directory_iterator(example.path()))
        fs::copy_file(file.path(), startup_.Path() / "projects" / file.path().filename());
    }
    std::ofstream(startup_.Path() / "projects" / "broken.poj", std::ios::binary) << "x y\r\n";
    dialogs_.OpenChoices = [this] { return FileChoices(); };
    dialogs_.SaveChoices = [this] { return FileChoices(); };
    dialogs_.CsvChoices = [this] {
      const std::string scratch = (startup_.Path() / "scratch").string() + "/";
      return std::vector<TFileChoice>{{scratch + "results.csv"},
                                      {scratch + "section.csv"},
                                      {scratch + "no-such-folder/table.csv", true}};
    };
    // The old working folder is kept so the destructor can return to it.
    previous_ = fs::current_path();
    fs::current_path(startup_.Path());
  }
  // The program is destroyed while the start-up folder is still the working folder. The error_code
  // overload keeps the destructor from throwing if the old folder is gone.
  ~TExerciser() {
    program_.reset();
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }
  TExerciser(const TExerciser&) = delete;
  TExerciser& operator=(const TExerciser&) = delete;

  // A program found ended is restarted before each step. step_ is raised once more after the loop,
  // so findings from EndProgram carry step actions+1.
  TExerciseResult Run() {
    Start();
    FirstModel();
    for (step_ = 1; step_ <= actions_; ++step_) {
      if (!program_ || program_->Application().Terminated())
        Start();
      TakeStep(ChooseAction());
    }
    ++step_;
    EndProgram();
    result_.Actions = actions_;
    return result_;
  }

private:
  // -- the program ---------------------------------------------------------

  void Start() {
    // The old program is destroyed before the new one is built, so two programs never exist at
    // once.
    program_.reset();
    program_ = std::make_unique<shell::TOrvaneProgram>(dialogs_, solver_);
    // Lets the windows that start-up showed settle before the first step.
    Pump(std::chrono::milliseconds(5));
    ++result_.Reached["program started"];
  }

  shell::TMainControlForm& Main() {
    return program_->MainControlForm;
  }

  std::vector<editors::TEditorForm*> Editors() {
    shell::TOrvaneProgram& p = *program_;
    return {&p.LinearDivisionEditorForm, &p.NodeEditorForm, &p.PieceEditorForm,
            &p.MaterialEditorForm, &p.BoundaryEditorForm};
  }

  // An editor edits while a project is open and its Modify button is off.
  // Its own setting counts: a window disabled while the wizard is open
  // greys its buttons without ending an edit.
  std::vector<editors::TEditorForm*> EditingEditors() {
    // testAttribute(WA_ForceDisabled) reads only the button's own setEnabled(false). A disabled
    // parent window never sets it.
    std::vector<editors::TEditorForm*> editing;
    if (!program_->Session().ProjectOpen())
      return editing;
    for (editors::TEditorForm* editor : Editors()) {
      for (QPushButton* button :
           static_cast<platform::TForm*>(editor)->Window()->findChildren<QPushButton*>()) {
        if (button->text().startsWith("Modify") && button->testAttribute(Qt::WA_ForceDisabled))
          editing.push_back(editor);
      }
    }
    return editing;
  }

  std::vector<TFileChoice> FileChoices() {
    const std::string projects = (startup_.Path() / "projects").string() + "/";
    const std::string scratch = (startup_.Path() / "scratch").string() + "/";
    // shaped4x3.poj is listed twice, so it is chosen twice as often as the others.
    std::vector<TFileChoice> choices = {
        {projects + "shaped4x3.poj"},
        {projects + "shaped4x3.poj"},
        {projects + "numbering2x1.poj"},
        {projects + "default1x1.poj"},
        // Another extension of the same set: the base path is the same.
        {projects + "numbering2x1.div"},
        {projects + "missing.poj"},
        {scratch + "new1.poj"},
        {scratch + "new2.poj"},
        {scratch + "new3.poj"},
        // Reading it fails, and so does writing into a folder that is not.
        {projects + "broken.poj", true},
        {scratch + "nofolder/x.poj", true},
    };
    return choices;
  }

  // -- the first model -----------------------------------------------------

  // Every run begins with the first model of the help, made through the
  // windows as a new user makes it: a 3 x 2 wizard project, refused by
  // Analyze Mode while nothing holds it, then the base held and the top
  // pressed in the boundary editor, and analysis mode entered. The random
  // steps then start from a solved model in analysis mode.
  void FirstModel() {
    // findings is the count before the first model starts. The step lambda reports false once any
    // finding was added or the program ended, and each return then leaves the random steps to
    // start from whatever state was reached.
    const std::string project = (startup_.Path() / "scratch" / "first.poj").string();
    const std::size_t findings = result_.Findings.size();
    // A step whose checks found a fault has started the program afresh:
    // the road ends there.
    auto step = [&](std::string name, std::function<void()> action) {
      TakeStep({std::move(name), std::move(action)});
      return result_.Findings.size() == findings && program_ &&
             !program_->Application().Terminated();
    };
    if (!step("first model: File New Structure Project",
              [this] { Main().NewMenuItem.ClickAsUser(); }) ||
        !step("first model: wizard 3 x 2, Next", [this] {
          editors::TStructureInitializerForm& wizard = program_->StructureInitializerForm;
          TypeInto(*wizard.Edit_ncol.Widget(), "3");
          TypeInto(*wizard.Edit_nrow.Widget(), "2");
          QTest::mouseClick(wizard.NextButton.Widget(), Qt::LeftButton);
        }))
      return;
    // The answers are queued in the order Finish asks: first the save path, then "Yes" to the
    // open-project question.
    dialogs_.AnswerNext(project);
    dialogs_.AnswerNext("Yes");
    if (!step("first model: wizard Finish", [this] {
          QTest::mouseClick(program_->StructureInitializerForm.FinishButton.Widget(),
                            Qt::LeftButton);
        }))
      return;
    // BasePath plus ".poj" must equal the chosen path, or the project that opened is not the
    // wizard's.
    if (!program_->Session().ProjectOpen() || program_->Session().BasePath() + ".poj" != project) {
      Find("first-model", "the wizard's new project is not open");
      return;
    }

    if (!step("first model: Analyze Mode while nothing holds it",
              [this] { Main().AnalyzeModeMenuItem.ClickAsUser(); }))
      return;
    // The refusal must be a Message box starting with that text, analysis mode must stay off and
    // the solver must not have run.
    const bool refused =
        std::any_of(dialogs_.Shown().begin(), dialogs_.Shown().end(), [](const TShownBox& box) {
          return box.Kind == TKind::Message && box.Text.starts_with("The structure is not held");
        });
    if (!refused || program_->State().AnalysisMode || solver_.solverRuns != 0) {
      Find("unheld-analysed", "Analyze Mode took the structure that nothing holds");
      return;
    }

    if (!step("first model: BoundaryViewer, Modify",
              [this] {
                // The viewer is shown only if it is not checked, since a click on a checked item
                // would hide it.
                if (!Main().BoundaryViewerMenuItem.Checked())
                  Main().BoundaryViewerMenuItem.ClickAsUser();
                QTest::mouseClick(program_->BoundaryEditorForm.ModifyButton.Widget(),
                                  Qt::LeftButton);
              }) ||
        // Each row is typed in a step of its own, as a user's typing and
        // press of OK are events apart.
        !step("first model: Kinmat Add, base 1 to 10 held",
              [this] {
                editors::TBoundaryEditorForm& boundary = program_->BoundaryEditorForm;
                boundary.BVPageControl.SetActivePage(boundary.KinPage);
                QTest::mouseClick(boundary.kinAddButton.Widget(), Qt::LeftButton);
                // Each pair is a column of grid row 1 and the text typed into it. Row 1 exists
                // because of the Add click just before.
                for (const auto& [col, text] : {std::pair{1, "1"}, {2, "10"}, {3, "0"}, {4, "0"}})
                  TypeAfterF2(*boundary.StringGrid_kin.Table(), 1, col, text);
              }) ||
        !step("first model: Traction Add, top 3 to 12 pressed",
              [this] {
                editors::TBoundaryEditorForm& boundary = program_->BoundaryEditorForm;
                boundary.BVPageControl.SetActivePage(boundary.TrcPage);
                QTest::mouseClick(boundary.trcAddButton.Widget(), Qt::LeftButton);
                for (const auto& [col, text] : {std::pair{1, "3"}, {2, "12"}, {3, "1"}, {4, "0"}})
                  TypeAfterF2(*boundary.StringGrid_trc.Table(), 1, col, text);
              }) ||
        !step("first model: boundaries OK", [this] {
          QTest::mouseClick(program_->BoundaryEditorForm.OKButton.Widget(), Qt::LeftButton);
        }))
      return;
    if (program_->Model().Kinematics.size() != 1 || program_->Model().Tractions.size() != 1) {
      Find("first-model", "the boundary editor did not take the base and the top");
      return;
    }

    if (!step("first model: Analyze Mode", [this] { Main().AnalyzeModeMenuItem.ClickAsUser(); }))
      return;
    // The model counts as solved only if the solver ran exactly once and no box was shown.
    if (!program_->State().AnalysisMode || solver_.solverRuns != 1 || !dialogs_.Shown().empty())
      Find("first-model", "Analyze Mode did not take the held first model");
    else
      ++result_.Reached["first model analysed"];
  }

  // F2 opens the current cell's editor as it does for a user; Enter
  // confirms the typed text.
  static void TypeAfterF2(QTableWidget& table, int row, int col, const char* text) {
    // The first visible line edit under the viewport is the editor F2 opened. selectAll makes the
    // typing replace the cell's text. processEvents lets the commit finish before the next cell is
    // typed.
    table.setCurrentCell(row, col);
    QTest::keyClick(&table, Qt::Key_F2);
    for (QLineEdit* editor : table.viewport()->findChildren<QLineEdit*>()) {
      if (!editor->isVisible())
        continue;
      editor->selectAll();
      QTest::keyClicks(editor, text);
      QTest::keyClick(editor, Qt::Key_Return);
      break;
    }
    QApplication::processEvents();
  }

  static void TypeInto(QWidget& edit, const std::string& text) {
    edit.setFocus();
    // Ctrl+A selects the old text, so the typed text replaces it instead of being appended.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, QString::fromStdString(text));
  }

  // -- choosing a step -----------------------------------------------------

  std::size_t Pick(std::size_t count) {
    // Callers pass a count of at least 1. Both bounds of the distribution are inclusive.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }
  int PickInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
  }

  // The program's windows and the result viewer's section window.
  std::vector<platform::TForm*> Forms() {
    std::vector<platform::TForm*> forms = program_->Application().Forms();
    forms.push_back(&program_->AnalyzeResultViewerForm.SectionViewer());
    return forms;
  }

  std::vector<platform::TForm*> UsableForms() {
    std::vector<platform::TForm*> forms;
    for (platform::TForm* form : Forms()) {
      if (form->Visible() && form->Enabled())
        forms.push_back(form);
    }
    return forms;
  }

  // Close actions go to every visible form except the main window, even disabled ones. Closing the
  // main window is always offered. Menu and widget actions come only from forms that are visible
  // and enabled.
  TAction ChooseAction() {
    std::vector<TAction> groups[gGroupCount];
    for (platform::TForm* form : Forms()) {
      if (form->Visible() && form != &Main())
        groups[gClose].push_back({"close " + FormOf(*form), [form] { form->Close(); }});
    }
    groups[gMainClose].push_back({"close MainControlForm", [this] { Main().Close(); }, true});
    for (platform::TForm* form : UsableForms()) {
      AddMenuActions(*form, groups[gMenu], groups[gMainClose], groups[gOpen]);
      AddWidgetActions(*form, groups);
    }
    // A user who has begun an edit mostly works on in that editor: half the
    // steps go to it while it can be reached, so that its edits get as far
    // as OK.
    const std::vector<editors::TEditorForm*> editing = EditingEditors();
    // Only actions whose names start with the editor's form name are kept. That drops every close
    // action, the main close included, so a focused step stays inside the editor.
    if (!editing.empty() && editing.front()->Visible() && editing.front()->Enabled() &&
        Pick(2) == 0) {
      const std::string prefix = FormOf(*editing.front()) + " ";
      for (auto& group : groups) {
        std::vector<TAction> kept;
        for (TAction& action : group) {
          if (action.Name.rfind(prefix, 0) == 0)
            kept.push_back(std::move(action));
        }
        group = std::move(kept);
      }
    }
    int weights[gGroupCount];
    int total = 0;
    for (int g = 0; g < gGroupCount; ++g) {
      weights[g] = groups[g].empty() ? 0 : kGroupWeights[g];
      if (g == gOpen && !program_->Session().ProjectOpen())
        weights[g] *= 10;
      total += weights[g];
    }
    // total is 0 when every group ended empty, for example after the focus filter. The step then
    // does nothing.
    if (total == 0)
      return {"nothing to do", [] {}};
    // The loop walks the weights, subtracting as it goes. With weights 30, 30, … a pick of 45
    // passes Menu (45−30 = 15) and lands in Button. A group with weight 0 is never chosen, so the
    // index is always valid.
    int pick = PickInt(0, total - 1);
    for (int g = 0; g < gGroupCount; ++g) {
      if (pick < weights[g])
        return std::move(groups[g][Pick(groups[g].size())]);
      pick -= weights[g];
    }
    return {"nothing to do", [] {}};
  }

  void AddMenuActions(platform::TForm& form, std::vector<TAction>& menu,
                      std::vector<TAction>& mainClose, std::vector<TAction>& open) {
    // Only reachable leaf items are offered. Exit goes to the main-close group, and Open is copied
    // into its own group besides the menu group.
    if (!form.HasMenu())
      return;
    std::vector<platform::TMenuItem*> items;
    for (std::size_t k = 0; k < form.Menu().Count(); ++k)
      CollectItems(form.Menu().Menu(k), items);
    for (platform::TMenuItem* item : items) {
      if (!item->Reachable())
        continue;
      TAction action{FormOf(form) + " menu " + item->Caption(), [item] { item->ClickAsUser(); }};
      if (item == &Main().ExitMenuItem) {
        action.ClosesMain = true;
        mainClose.push_back(std::move(action));
      } else {
        if (item == &Main().OpenMenuItem)
          open.push_back(action);
        menu.push_back(std::move(action));
      }
    }
  }

  void AddWidgetActions(platform::TForm& form, std::vector<TAction>* groups) {
    QMainWindow* window = form.Window();
    const std::string name = FormOf(form);
    // Buttons are named by their text, so the editor focus filter matches the form name in front
    // of it.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      if (Usable(button))
        groups[gButton].push_back({name + " button " + button->text().toStdString(),
                                   [button] { QTest::mouseClick(button, Qt::LeftButton); }});
    }
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
      if (!Usable(tabs))
        continue;
      for (int index = 0; index < tabs->count(); ++index) {
        // Only tabs other than the current one are offered. Each is clicked at the centre of its
        // tab rectangle, as a mouse would.
        if (index != tabs->currentIndex())
          groups[gTab].push_back(
              {name + " tab " + tabs->tabText(index).toStdString(), [tabs, index] {
                 QTabBar* bar = tabs->tabBar();
                 QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
               }});
      }
    }
    for (QTableWidget* table : window->findChildren<QTableWidget*>()) {
      if (!Usable(table) || table->rowCount() < 2 || table->columnCount() < 2)
        continue;
      // One cell is drawn per table each time the actions are gathered. Starting at 1 skips the
      // header row and the first column. Tables with fewer than 2 rows or columns have no such
      // cell and are skipped.
      const int row = PickInt(1, table->rowCount() - 1);
      const int col = PickInt(1, table->columnCount() - 1);
      const std::string cell = name + " " + table->objectName().toStdString() + " cell (" +
                               std::to_string(col) + ", " + std::to_string(row) + ")";
      groups[gCellSelect].push_back(
          {cell + " click", [table, row, col] { ClickCell(*table, row, col); }});
      QTableWidgetItem* item = table->item(row, col);
      // A typing action is offered only for a cell whose item exists and is editable. Clicking is
      // offered for any drawn cell.
      if (item && (item->flags() & Qt::ItemIsEditable)) {
        const std::string text = kCellTexts[Pick(std::size(kCellTexts))];
        groups[gCellEdit].push_back({cell + " typed \"" + text + "\"", [table, row, col, text] {
                                       TypeIntoCell(*table, row, col, text);
                                     }});
      }
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
      // The grids' own cell editors are typed into through their cells.
      if (!Usable(edit) || edit->isReadOnly() ||
          qobject_cast<QTableWidget*>(edit->parentWidget()->parentWidget()))
        continue;
      const std::string text = kEditTexts[Pick(std::size(kEditTexts))];
      groups[gEditBox].push_back(
          {name + " " + edit->objectName().toStdString() + " typed \"" + text + "\"", [edit, text] {
             edit->selectAll();
             QTest::keyClick(edit, Qt::Key_Delete);
             QTest::keyClicks(edit, QString::fromStdString(text));
           }});
    }
    shell::TOrvaneProgram& p = *program_;
    // Mouse actions exist only for the three viewer windows.
    if (&form == &p.MainViewerForm || &form == &p.BlockViewerForm ||
        &form == &p.AnalyzeResultViewerForm)
      groups[gMouse].push_back(MouseAction(form));
  }

  TAction MouseAction(platform::TForm& form) {
    QWidget* area = form.ClientWidget();
    auto point = [&] {
      // Points may lie up to 4 pixels outside the area on any side, so the edges and just past
      // them get pressed too.
      return QPoint(PickInt(-4, area->width() + 4), PickInt(-4, area->height() + 4));
    };
    const QPoint from = point();
    const QPoint to = Pick(2) == 0 ? from : point();
    // b = 0–6 is the left button (7 in 10), 7–8 the right and 9 the middle. The number is put into
    // the step's name.
    const int b = PickInt(0, 9);
    const Qt::MouseButton button = b < 7   ? Qt::LeftButton
                                   : b < 9 ? Qt::RightButton
                                           : Qt::MiddleButton;
    // In the result viewer a drag with Shift held draws a section's line.
    const Qt::KeyboardModifiers keys = &form == &program_->AnalyzeResultViewerForm && Pick(3) == 0
                                           ? Qt::ShiftModifier
                                           : Qt::NoModifier;
    std::ostringstream name;
    name << FormOf(form) << (keys ? " shift" : "") << (from == to ? " click " : " drag ")
         << from.x() << "," << from.y();
    if (from != to)
      name << " to " << to.x() << "," << to.y();
    name << " button " << b;
    // Press, an optional move and a release at to. A click is a press and release at the same
    // point.
    return {name.str(), [area, from, to, button, keys] {
              QTest::mousePress(area, button, keys, from);
              if (from != to)
                QTest::mouseMove(area, to);
              QTest::mouseRelease(area, button, keys, to);
            }};
  }

  static void ClickCell(QTableWidget& table, int row, int col) {
    QTableWidgetItem* item = table.item(row, col);
    if (!item)
      return;
    // The item is scrolled into view first, because visualItemRect of a scrolled-out item lies
    // outside the viewport.
    table.scrollToItem(item);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(item).center());
  }

  static void TypeIntoCell(QTableWidget& table, int row, int col, const std::string& text) {
    ClickCell(table, row, col);
    QTableWidgetItem* item = table.item(row, col);
    if (!item)
      return;
    // ClickCell has made the cell current before editItem opens its editor.
    table.editItem(item);
    // The editor of a cell typed before in the same step may still wait for
    // its deletion: the open one is the visible one.
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : table.viewport()->findChildren<QLineEdit*>()) {
      if (candidate->isVisible())
        editor = candidate;
    }
    if (!editor) {
      // No editor opened (an editing look the toolkit declined): the
      // typed text lands in the cell as the editor would leave it.
      item->setText(QString::fromStdString(text));
      return;
    }
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
  }

  // -- taking a step -------------------------------------------------------

  void TakeStep(const TAction& action) {
    // The trail drops its oldest name once it passes kTrailLength.
    trail_.push_back(action.Name);
    if (trail_.size() > kTrailLength)
      trail_.pop_front();
    dialogs_.StartStep();
    // lockBefore decides two things: whether the Undo base is retaken, and whether an ended
    // program is a finding.
    const bool lockBefore = program_->State().EditingLock;
    // While no editor edits nothing changes the model behind the lock: the
    // model now is the one a change confirmed in the coming steps starts from.
    if (!lockBefore) {
      undoBase_ = program_->Model();
      undoBaseSteps_ = program_->Session().History().StepCount();
    }

    // The step runs inside the program's own event loop, as a user's does:
    // the loop is left right after it unless the main control window has
    // closed, when the program itself must end the loop.
    bool weLeft = false;
    bool timedOut = false;
    QTimer kick;
    QTimer watchdog;
    kick.setSingleShot(true);
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      timedOut = true;
      QCoreApplication::exit(0);
    });
    QObject::connect(&kick, &QTimer::timeout, [&] {
      action.Do();
      if (Main().Visible()) {
        weLeft = true;
        QCoreApplication::exit(0);
      } else {
        watchdog.start(kEndWaitMs);
      }
    });
    // The 0 ms single-shot fires only once Run has entered the event loop, so the action runs
    // inside it. If the main window is still visible, we leave the loop. If not, the program gets
    // 200 ms to end the loop itself before the watchdog leaves it.
    kick.start(0);
    program_->Run();
    // ended means Run returned with neither of our exits, so the program ended its own loop.
    const bool ended = !weLeft && !timedOut;

    if (ended) {
      ++result_.Reached["program ended"];
      if (lockBefore)
        Find("ended-while-editing", "the program ended while an editor held the editing lock");
      Restart();
      return;
    }
    if (timedOut) {
      Find("program-does-not-end",
           "the main control window closed but the program's event loop kept running");
      Restart();
      return;
    }
    // A close of the main window that left the program running must have shown its reason.
    if (action.ClosesMain)
      CheckRefusedClose();
    Check(action);
    CheckUndo(action);
  }

  // After a confirmed change (its forced boundary confirmation included),
  // Undo must give back the model it started from, array for array, and
  // Redo the changed one.
  void CheckUndo(const TAction& action) {
    shell::TOrvaneProgram& p = *program_;
    const coordination::TShellState& s = program_->State();
    session::TProjectSession& session = p.Session();
    const bool historyPressed = action.Name.find(" menu Undo") != std::string::npos ||
                                action.Name.find(" menu Redo") != std::string::npos;
    // Only a step that adds exactly one history step is checked. The editing lock must be free,
    // analysis mode off, nothing to redo, and the step itself must not be Undo or Redo. undoBase_
    // is then the model from before the change began.
    if (historyPressed || s.EditingLock || s.AnalysisMode || !session.CanUndo() ||
        session.CanRedo() || session.History().StepCount() != undoBaseSteps_ + 1)
      return;
    ++result_.Reached["undo checked"];
    const std::string label = session.UndoLabel();
    const TModel after = p.Model();
    if (!Main().UndoMenuItem.ClickAsUser()) {
      Find("undo-unavailable", "Undo could not be pressed after " + label);
      return;
    }
    // DifferingArrays names each array that differs, and Joined lists them with commas between.
    if (const auto differ = testing::DifferingArrays(p.Model(), undoBase_); !differ.empty())
      Find("undo-not-exact", "Undo after " + label + " left " + Joined(differ) + " changed");
    if (!Main().RedoMenuItem.ClickAsUser()) {
      Find("redo-unavailable", "Redo could not be pressed after undoing " + label);
      return;
    }
    if (const auto differ = testing::DifferingArrays(p.Model(), after); !differ.empty())
      Find("redo-not-exact", "Redo of " + label + " left " + Joined(differ) + " different");
  }

  static std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
      text += (text.empty() ? "" : ", ") + name;
    return text;
  }

  void Restart() {
    program_.reset();
    Start();
  }

  // Three reasons count: the close-while-editing text, an escaped error, or the save question
  // answered Cancel.
  void CheckRefusedClose() {
    for (const TShownBox& box : dialogs_.Shown()) {
      if (box.Text == shell::kCloseWhileEditing || box.EscapedError ||
          // The question names the project on its second line.
          (box.Kind == TKind::Confirm && box.Text.starts_with(shell::kSaveQuestion) &&
           box.Answer == "Cancel"))
        return;
    }
    Find("close-refused-silently", "the main control window stayed open and said nothing");
  }

  // found gathers every rule that failed in this step. Any failure restarts the program, so the
  // next step starts fresh.
  void Check(const TAction& action) {
    shell::TOrvaneProgram& p = *program_;
    const coordination::TShellState& s = program_->State();
    bool found = false;

    for (const TShownBox& box : dialogs_.Shown()) {
      // An escaped error counts only when the dialogs did not ask for a failure in this step.
      if (box.EscapedError && !dialogs_.FailureWanted())
        found |= Find("escaped-error", "\"" + box.Text + "\" escaped a handler");
      if (box.Text.find("test point") != std::string::npos || box.Text.rfind("glerr:", 0) == 0 ||
          box.Text.rfind("gl error", 0) == 0)
        found |= Find("gl-error", box.Text);
    }

    const bool wizardUsable =
        p.StructureInitializerForm.Visible() && p.StructureInitializerForm.Enabled();
    // The main window may be disabled only while the wizard is usable. A different kind is
    // recorded when the step had just closed the wizard.
    if (!Main().Enabled() && !wizardUsable) {
      const bool wizardClosed = action.Name == "close " + FormOf(p.StructureInitializerForm);
      found |= Find(wizardClosed ? "wizard-close-locks" : "windows-locked",
                    "the main control window is disabled and no wizard is open");
    }

    const std::vector<editors::TEditorForm*> editing = EditingEditors();
    // The lock must be held exactly when exactly one editor edits. Two editors editing at once is
    // a finding on its own.
    if (editing.size() > 1 || s.EditingLock != (editing.size() == 1)) {
      std::string who;
      for (editors::TEditorForm* editor : editing)
        who += " " + FormOf(*editor);
      found |=
          Find("lock-mismatch", std::string("editing lock ") + (s.EditingLock ? "held" : "free") +
                                    ", editors editing:" + (who.empty() ? " none" : who));
    }

    if (s.EditingLock && Main().MessageLabel.Caption().rfind("Message: Editing", 0) != 0)
      found |= Find("message-mismatch", "the editing lock is held and the message line reads \"" +
                                            Main().MessageLabel.Caption() + "\"");

    // The File and Edit menus must be enabled exactly when neither the lock nor analysis mode
    // holds.
    if (Main().Enabled()) {
      const bool locked = s.EditingLock || s.AnalysisMode;
      if (Main().FileMenu.Enabled() == locked || Main().EditMenu.Enabled() == locked)
        found |= Find("menus-mismatch",
                      std::string("File ") + (Main().FileMenu.Enabled() ? "enabled" : "disabled") +
                          ", Edit " + (Main().EditMenu.Enabled() ? "enabled" : "disabled") +
                          " with the lock " + (s.EditingLock ? "held" : "free") +
                          " and analysis mode " + (s.AnalysisMode ? "on" : "off"));
    }

    // tools and toolForms are parallel arrays in the same order. For each tool, the shown flag,
    // the check mark and the window's visibility must agree.
    const std::pair<coordination::TToolWindow, platform::TMenuItem*> tools[] = {
        {coordination::TToolWindow::MainViewer, &Main().MainViewerMenuItem},
        {coordination::TToolWindow::BlockViewer, &Main().BlockViewerMenuItem},
        {coordination::TToolWindow::LinearDivisionViewer, &Main().LinearDivisionViewerMenuItem},
        {coordination::TToolWindow::NodeViewer, &Main().NodeViewerMenuItem},
        {coordination::TToolWindow::PieceViewer, &Main().PieceViewerMenuItem},
        {coordination::TToolWindow::BoundaryViewer, &Main().BoundaryViewerMenuItem},
        {coordination::TToolWindow::MaterialViewer, &Main().MaterialViewerMenuItem}};
    const platform::TForm* toolForms[] = {
        &p.MainViewerForm,  &p.BlockViewerForm,    &p.LinearDivisionEditorForm, &p.NodeEditorForm,
        &p.PieceEditorForm, &p.BoundaryEditorForm, &p.MaterialEditorForm};
    for (std::size_t k = 0; k < std::size(tools); ++k) {
      const bool flag = program_->State().Shown(tools[k].first);
      if (tools[k].second->Checked() != flag || toolForms[k]->Visible() != flag)
        found |= Find("shown-flag-mismatch",
                      FormOf(*toolForms[k]) + ": flag " + (flag ? "set" : "clear") +
                          ", check mark " + (tools[k].second->Checked() ? "on" : "off") +
                          ", window " + (toolForms[k]->Visible() ? "visible" : "hidden"));
    }

    // The viewers check OpenGL's error flag only around their own redraws;
    // an error raised in a paint of the toolkit's would stay pending until
    // some later redraw reported it. Each step reads the flags itself.
    const std::pair<platform::TForm*, viewers::TGlView*> views[] = {
        {&p.MainViewerForm, &p.MainViewerForm.GlView()},
        {&p.BlockViewerForm, &p.BlockViewerForm.GlView()},
        {&p.AnalyzeResultViewerForm, &p.AnalyzeResultViewerForm.GlView()}};
    for (const auto& [form, view] : views) {
      // A view without a valid context is skipped. makeCurrent is needed because glGetError reads
      // the error flag of the current context.
      if (!view->isValid())
        continue;
      view->makeCurrent();
      const GLenum code = glGetError();
      view->doneCurrent();
      if (code != GL_NO_ERROR)
        found |= Find("gl-error", FormOf(*form) + ": OpenGL error " + std::to_string(code));
    }

    NoteReached(editing);
    if (found)
      Restart();
  }

  void NoteReached(const std::vector<editors::TEditorForm*>& editing) {
    shell::TOrvaneProgram& p = *program_;
    const coordination::TShellState& s = program_->State();
    // Counts the states a run reached. Boxes are counted under their first line alone.
    for (editors::TEditorForm* editor : editing) {
      ++result_.Reached["editing"];
      ++result_.Reached["editing " + FormOf(*editor)];
    }
    if (p.Session().ProjectOpen())
      ++result_.Reached["project open"];
    if (!p.Session().ProjectSaved())
      ++result_.Reached["unsaved changes"];
    if (s.AnalysisMode)
      ++result_.Reached["analysis mode"];
    if (s.BoundaryEditForced)
      ++result_.Reached["forced boundary edit"];
    if (p.AnalyzeResultViewerForm.Visible() && p.AnalyzeResultViewerForm.Loaded())
      ++result_.Reached["results shown"];
    if (p.StructureInitializerForm.Visible())
      ++result_.Reached["wizard open"];
    for (const TShownBox& box : dialogs_.Shown()) {
      if (box.Kind == TKind::Message || box.Kind == TKind::Information)
        ++result_.Reached["box: " + box.Text.substr(0, box.Text.find('\n'))];
    }
  }

  // Always returns true, so a caller can write found |= Find(...). Known comes from the list of
  // known kinds.
  bool Find(const std::string& kind, const std::string& detail) {
    TFinding finding;
    finding.Kind = kind;
    finding.Detail = detail;
    finding.Seed = seed_;
    finding.Step = step_;
    finding.Trail.assign(trail_.begin(), trail_.end());
    finding.Known = IsKnownFault(kind);
    result_.Findings.push_back(std::move(finding));
    return true;
  }

  // -- the last step -------------------------------------------------------

  // Brings whatever is open to an end as a user would, then closes the main
  // control window until the program ends.
  void EndProgram() {
    // Each try ends one thing: the wizard, the first editing editor, or the main window. The loop
    // stops once the program has ended or a finding was added, because a finding restarts the
    // program.
    for (int attempt = 0; attempt < 30; ++attempt) {
      if (!program_ || program_->Application().Terminated())
        Start();
      shell::TOrvaneProgram& p = *program_;
      if (p.StructureInitializerForm.Visible()) {
        TakeStep({"wizard Cancel", [&p] { p.StructureInitializerForm.CancelButton.Click(); }});
        continue;
      }
      const std::vector<editors::TEditorForm*> editing = EditingEditors();
      if (!editing.empty()) {
        TakeStep({"finish " + FormOf(*editing.front()),
                  [this, editor = editing.front()] { FinishEditing(*editor); }});
        continue;
      }
      const std::uint64_t endsBefore = result_.Reached["program ended"];
      const std::size_t findingsBefore = result_.Findings.size();
      TakeStep({"close MainControlForm", [this] { Main().Close(); }, true});
      if (result_.Reached["program ended"] > endsBefore || result_.Findings.size() > findingsBefore)
        return;
    }
    Find("program-cannot-end", "thirty tries to end the program did not end it");
  }

  void FinishEditing(editors::TEditorForm& editor) {
    shell::TOrvaneProgram& p = *program_;
    // Outside a forced boundary edit the editor's enabled Cancel ends the edit. If there is none,
    // nothing is pressed.
    if (&editor != &p.BoundaryEditorForm || !program_->State().BoundaryEditForced) {
      for (QPushButton* button :
           static_cast<platform::TForm&>(editor).Window()->findChildren<QPushButton*>()) {
        if (button->text() == "Cancel" && button->isEnabled()) {
          button->click();
          return;
        }
      }
      return;
    }
    // A forced boundary edit ends only in an OK: with no entries at all
    // there is nothing left for the check to refuse.
    editors::TBoundaryEditorForm& boundary = p.BoundaryEditorForm;
    // The traction and kinematic rows are deleted until their Delete buttons turn off, and then OK
    // is pressed.
    while (boundary.trcDeleteButton.Enabled())
      boundary.trcDeleteButton.Click();
    while (boundary.kinDeleteButton.Enabled())
      boundary.kinDeleteButton.Click();
    boundary.OKButton.Click();
  }

  std::uint64_t seed_;
  std::uint64_t actions_;
  // Stamped into each finding. It is 0 during FirstModel.
  std::uint64_t step_ = 0;
  std::mt19937_64 random_;
  TTempFolder startup_;
  fs::path previous_;
  TRandomDialogs dialogs_;
  TSolverShell solver_;
  std::unique_ptr<shell::TOrvaneProgram> program_;
  std::deque<std::string> trail_;
  // Both are retaken before every step that starts with the lock free, and CheckUndo compares
  // against them.
  TModel undoBase_;
  std::size_t undoBaseSteps_ = 0;
  TExerciseResult result_;
};

} // namespace

// The exerciser lives only for this call. Its destructor ends the program and restores the working
// folder.
TExerciseResult Exercise(std::uint64_t seed, std::uint64_t actions) {
  TExerciser exerciser(seed, actions);
  return exerciser.Run();
}

// One header line, for example "FINDING kind (known) seed 1 step 5: detail", followed by the
// trail, one step per line indented four spaces.
std::string Describe(const TFinding& finding) {
  std::ostringstream out;
  out << "FINDING " << finding.Kind << (finding.Known ? " (known)" : "") << " seed " << finding.Seed
      << " step " << finding.Step << ": " << finding.Detail << "\n";
  for (const std::string& step : finding.Trail)
    out << "    " << step << "\n";
  return out.str();
}

} // namespace orvane::testing
