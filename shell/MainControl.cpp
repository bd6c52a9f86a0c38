#include "shell/MainControl.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/SolverChoice.h"
#include "coordination/Coordinator.h"
#include "coordination/ShellState.h"
#include "editors/EditorForm.h"
#include "editors/StructureInitializer.h"
#include "model/Model.h"
#include "model/ProjectOpen.h"
#include "platform/Application.h"
#include "platform/ShellOpen.h"
#include "session/AnalysisCheck.h"
#include "viewers/AnalyzeResultViewer.h"
#include "viewers/MainViewer.h"
#include "viewers/ResultExport.h"
#include "viewers/ResultQuantityMenu.h"

#include "OrvaneVersion.h"

#include <filesystem>

#ifndef ORVANE_VERSION
#define ORVANE_VERSION "0.1"
#endif

namespace orvane::shell {

using namespace coordination;

using platform::TMenuItem;

namespace {

platform::IDialogs& Dialogs() {
  return platform::Application().Dialogs();
}

// Runs `action` on leaving the scope, also when an error leaves it.
template <class F> class TOnExit {
public:
  explicit TOnExit(F action) : action_(std::move(action)) {}
  ~TOnExit() { action_(); }
  TOnExit(const TOnExit&) = delete;
  TOnExit& operator=(const TOnExit&) = delete;

private:
  F action_;
};

// The main viewer is away while a project is chosen and read, and comes
// back also when the open fails, so that it agrees with its check mark in
// the Tools menu.
class TMainViewerAway {
public:
  explicit TMainViewerAway(viewers::TMainViewerForm& viewer)
      : viewer_(viewer), wasVisible_(viewer.Visible()) {
    viewer_.Hide();
  }
  ~TMainViewerAway() { viewer_.SetVisible(wasVisible_); }
  TMainViewerAway(const TMainViewerAway&) = delete;
  TMainViewerAway& operator=(const TMainViewerAway&) = delete;

private:
  viewers::TMainViewerForm& viewer_;
  bool wasVisible_;
};

TMenuItem& BuildMenus(platform::TForm& form) {
  platform::TMainMenu& bar = form.Menu();
  TMenuItem& file = bar.AddMenu("FileMenu", "&File");
  file.AddItem("NewMenuItem", "&New Structure Project").SetShortCut("Ctrl+N");
  file.AddItem("OpenMenuItem", "&Open").SetShortCut("Ctrl+O");
  file.AddItem("ImportMenuItem", "&Import .dmn file").SetEnabled(false);
  file.AddItem("SaveMenuItem", "&Save").SetShortCut("Ctrl+S");
  file.AddItem("SaveAsMenuItem", "Save &As").SetShortCut("Ctrl+Shift+S");
  file.AddItem("ExportResultsMenuItem", "&Export Results...");
  file.AddItem("ExitMenuItem", "E&xit Orvane").SetShortCut("Ctrl+Q");

  TMenuItem& edit = bar.AddMenu("EditMenu", "&Edit");
  TMenuItem& undo = edit.AddItem("UndoMenuItem", kUndoCaption);
  undo.SetShortCut("Ctrl+Z");
  TMenuItem& redo = edit.AddItem("RedoMenuItem", kRedoCaption);
  redo.SetShortCut("Ctrl+Y");
  redo.AddShortCut("Ctrl+Shift+Z");
  // A text box that has the keyboard keeps its own Ctrl+Z.
  undo.SetShortCutsInEveryWindow();
  redo.SetShortCutsInEveryWindow();
  edit.AddSeparator("N2");
  edit.AddItem("SettoDefault1", "Set to Default").SetEnabled(false);
  edit.AddItem("FixallNodes1", "Fix all Nodes X").SetEnabled(false);
  edit.AddItem("FixallNodesY1", "Fix all Nodes Y").SetEnabled(false);
  edit.AddItem("UnFixallNodes1", "UnFix all Nodes X").SetEnabled(false);
  edit.AddItem("UnFixallNodesY1", "UnFix all Nodes Y").SetEnabled(false);

  TMenuItem& tools = bar.AddMenu("ToolsMenu", "&Tools");
  tools.AddItem("MainViewerMenuItem", "MainViewer");
  tools.AddItem("LinearDivisionViewerMenuItem", "LinearDivisionViewer");
  tools.AddItem("BlockViewerMenuItem", "BlockViewer");
  tools.AddItem("NodeViewerMenuItem", "NodeViewer");
  tools.AddItem("BoundaryViewerMenuItem", "BoundaryViewer");
  tools.AddItem("PieceViewerMenuItem", "PieceViewer");
  tools.AddItem("MaterialViewerMenuItem", "MaterialViewer");

  TMenuItem& analyze = bar.AddMenu("AnalyzeMenu", "A&nalyze");
  analyze.SetEnabled(false);
  analyze.AddItem("AnalyzeModeMenuItem", "Analyze Mode");
  analyze.AddItem("FactorOfSafetyMenuItem", "Factor of Safety");
  analyze.AddSeparator("N1");
  TMenuItem& run = analyze.AddSubmenu("RunAnalyzeMenuItem", "Run Analyze");
  run.SetEnabled(false);
  run.AddItem("EnergyMenuItemLV2", "Energy");
  run.AddItem("PressureMenuItemLV2", "Pressure");

  TMenuItem& help = bar.AddMenu("HelpMenu", "&Help");
  help.AddItem("OrvaneHelpMenuItem", "Orvane &Help");
  help.AddItem("AboutOrvaneMenuItem", "&About Orvane");
  return file;
}

} // namespace

std::string AboutText() {
  return std::string(ORVANE_PRODUCT "\n") + "Version " ORVANE_PRODUCT_VERSION "\n" +
         "Pre- and post-processor for plane finite element analysis.\n" +
         "Provided as is, without warranty of any kind.";
}

platform::TFileDialogSpec TMainControlForm::OpenDialog() {
  return {"poj", "Project File(*.poj)|*.poj|All(*.*)|*.*"};
}

platform::TFileDialogSpec TMainControlForm::SaveAsDialog() {
  return OpenDialog();
}

std::string TMainControlForm::SaveQuestion() const {
  return std::string(kSaveQuestion) + "\n" + session_.BasePath();
}

namespace {

// "Undo Piece edit" while there is a step to take, plain "Undo" otherwise.
void ShowHistoryItem(TMenuItem& item, const char* caption, bool possible,
                     const std::string& label) {
  item.SetCaption(possible ? std::string(caption) + " " + label : std::string(caption));
  item.SetEnabled(possible);
}

} // namespace

void TMainControlForm::UpdateHistoryItems() {
  ShowHistoryItem(UndoMenuItem, kUndoCaption, session_.CanUndo(), session_.UndoLabel());
  ShowHistoryItem(RedoMenuItem, kRedoCaption, session_.CanRedo(), session_.RedoLabel());
}

void TMainControlForm::UndoMenuItemClick() {
  if (!HistoryStepAllowed() || !session_.CanUndo())
    return;
  session_.Undo();
  ShowHistoryStep();
}

void TMainControlForm::RedoMenuItemClick() {
  if (!HistoryStepAllowed() || !session_.CanRedo())
    return;
  session_.Redo();
  ShowHistoryStep();
}

bool TMainControlForm::HistoryStepAllowed() const {
  // The Edit menu is away then, but the keys work from every window; and
  // while the wizard has the windows disabled nothing may change under it.
  const TShellState& s = state_;
  return !s.EditingLock && !s.AnalysisMode && Enabled();
}

void TMainControlForm::ShowHistoryStep() {
  // Every window shows the model that came back, as after an editor's OK.
  coordinator_.RefreshViewers(this);
  UpdateCaption();
}

void TMainControlForm::UpdateCaption() {
  UpdateHistoryItems();
  if (!session_.ProjectOpen())
    return;
  SetCaption(kCaptionPrefix + session_.BasePath() + (session_.ProjectSaved() ? "" : kUnsavedMark));
}

TMainControlForm::TMainControlForm(session::TProjectSession& session,
                                   coordination::TShellState& state,
                                   coordination::TWindowCoordinator& coordinator)
    : platform::TForm("MainControlForm"), session_(session), state_(state),
      coordinator_(coordinator), MessageLabel(*this, "MessageLabel", "Message:"),
      FileMenu(BuildMenus(*this)), NewMenuItem(*Menu().Find("NewMenuItem")),
      OpenMenuItem(*Menu().Find("OpenMenuItem")), ImportMenuItem(*Menu().Find("ImportMenuItem")),
      SaveMenuItem(*Menu().Find("SaveMenuItem")), SaveAsMenuItem(*Menu().Find("SaveAsMenuItem")),
      ExportResultsMenuItem(*Menu().Find("ExportResultsMenuItem")),
      ExitMenuItem(*Menu().Find("ExitMenuItem")), EditMenu(*Menu().Find("EditMenu")),
      UndoMenuItem(*Menu().Find("UndoMenuItem")), RedoMenuItem(*Menu().Find("RedoMenuItem")),
      ToolsMenu(*Menu().Find("ToolsMenu")), MainViewerMenuItem(*Menu().Find("MainViewerMenuItem")),
      LinearDivisionViewerMenuItem(*Menu().Find("LinearDivisionViewerMenuItem")),
      BlockViewerMenuItem(*Menu().Find("BlockViewerMenuItem")),
      NodeViewerMenuItem(*Menu().Find("NodeViewerMenuItem")),
      BoundaryViewerMenuItem(*Menu().Find("BoundaryViewerMenuItem")),
      PieceViewerMenuItem(*Menu().Find("PieceViewerMenuItem")),
      MaterialViewerMenuItem(*Menu().Find("MaterialViewerMenuItem")),
      AnalyzeMenu(*Menu().Find("AnalyzeMenu")),
      AnalyzeModeMenuItem(*Menu().Find("AnalyzeModeMenuItem")),
      FactorOfSafetyMenuItem(*Menu().Find("FactorOfSafetyMenuItem")),
      RunAnalyzeMenuItem(*Menu().Find("RunAnalyzeMenuItem")),
      EnergyMenuItemLV2(*Menu().Find("EnergyMenuItemLV2")),
      PressureMenuItemLV2(*Menu().Find("PressureMenuItemLV2")), HelpMenu(*Menu().Find("HelpMenu")),
      OrvaneHelpMenuItem(*Menu().Find("OrvaneHelpMenuItem")),
      AboutOrvaneMenuItem(*Menu().Find("AboutOrvaneMenuItem")) {
  SetCaption("Orvane");
  SetBounds(0, 1, 512, kMainControlHeight);
  SetVisibleAtStart(true);
  MessageLabel.SetBounds(8, 4, 496, 16);
  // A long message, such as a solver's reason, must not run past the window.
  MessageLabel.SetAnchors(platform::akLeft | platform::akTop | platform::akRight);
  MessageLabel.ElideToWidth();
  // Saving needs a base path, which only an open project gives; and before
  // a project is open the model is empty, which no project file can hold.
  SaveMenuItem.SetEnabled(false);
  SaveAsMenuItem.SetEnabled(false);
  // Results belong to an open project's model.
  ExportResultsMenuItem.SetEnabled(false);

  NewMenuItem.OnClick = [this] { NewMenuItemClick(); };
  OpenMenuItem.OnClick = [this] { OpenMenuItemClick(); };
  SaveMenuItem.OnClick = [this] { SaveMenuItemClick(); };
  SaveAsMenuItem.OnClick = [this] { SaveAsMenuItemClick(); };
  ExportResultsMenuItem.OnClick = [this] { ExportResultsMenuItemClick(); };
  ExitMenuItem.OnClick = [this] { ExitMenuItemClick(); };
  UndoMenuItem.OnClick = [this] { UndoMenuItemClick(); };
  RedoMenuItem.OnClick = [this] { RedoMenuItemClick(); };
  UpdateHistoryItems();
  const std::pair<TMenuItem*, TToolWindow> toggles[] = {
      {&MainViewerMenuItem, TToolWindow::MainViewer},
      {&LinearDivisionViewerMenuItem, TToolWindow::LinearDivisionViewer},
      {&BlockViewerMenuItem, TToolWindow::BlockViewer},
      {&NodeViewerMenuItem, TToolWindow::NodeViewer},
      {&BoundaryViewerMenuItem, TToolWindow::BoundaryViewer},
      {&PieceViewerMenuItem, TToolWindow::PieceViewer},
      {&MaterialViewerMenuItem, TToolWindow::MaterialViewer}};
  for (const auto& [item, window] : toggles)
    item->OnClick = [this, window] { coordinator_.ToggleTool(window); };
  AnalyzeModeMenuItem.OnClick = [this] { AnalyzeModeMenuItemClick(); };
  FactorOfSafetyMenuItem.OnClick = [this] { FactorOfSafetyMenuItemClick(); };
  PressureMenuItemLV2.OnClick = [this] { PressureMenuItemLV2Click(); };
  EnergyMenuItemLV2.OnClick = [this] { EnergyMenuItemLV2Click(); };

  // The solver's further result quantities, usable when its result has them.
  viewers::AddResultQuantityItems(
      RunAnalyzeMenuItem, [this](TResultQuantityId quantity) { ShowResults(quantity); },
      [this] { return AnalysisPathsUnder(state_.StartupDirectory).ResultFile; });

  OrvaneHelpMenuItem.OnClick = [this] { OrvaneHelpMenuItemClick(); };
  AboutOrvaneMenuItem.OnClick = [this] { AboutOrvaneMenuItemClick(); };
}

void TMainControlForm::FormCreate() {
  TShellState& s = state_;
  s.SelectedBlock = 0;
  s.EditingLock = false;
  s.BoundaryEditForced = false;
  s.StartupDirectory = std::filesystem::current_path().string();
  s.AnalysisMode = false;
  // A result left by an earlier run is there from the start.
  UpdateResultQuantities();
}

void TMainControlForm::UpdateResultQuantities() {
  viewers::UpdateResultQuantityItems(RunAnalyzeMenuItem,
                                     AnalysisPathsUnder(state_.StartupDirectory).ResultFile);
}

void TMainControlForm::FormResize() {
  if (Height() != kMainControlHeight)
    SetHeight(kMainControlHeight);
}

void TMainControlForm::NewMenuItemClick() {
  MessageLabel.SetCaption(editors::kIdleMessage);
  coordinator_.SetWindowsEnabled(false);
  editors::TStructureInitializerForm& wizard = *links_.StructureInitializer;
  wizard.SetEnabled(true);
  wizard.Show();
  wizard.ResetMenuItemClick();
}

void TMainControlForm::OpenMenuItemClick() {
  const TMainViewerAway away(*links_.MainViewer);
  const auto fileName = Dialogs().ExecuteOpenDialog(OpenDialog());
  if (fileName)
    OpenProjectFile(*fileName);
}

void TMainControlForm::OpenProjectFile(const std::string& fileName) {
  const TMainViewerAway away(*links_.MainViewer);
  // What the line said was about the project before.
  MessageLabel.SetCaption(editors::kIdleMessage);
  if (session_.Open(fileName) == TOpenResult::ProjectNotExist) {
    Dialogs().ShowInformation(kProjectNotExist);
    return;
  }
  state_.SelectedBlock = 1;
  AnalyzeMenu.SetEnabled(true);
  SaveMenuItem.SetEnabled(true);
  SaveAsMenuItem.SetEnabled(true);
  ExportResultsMenuItem.SetEnabled(true);
  UpdateCaption();
  coordinator_.RefreshViewers(this);
}

void TMainControlForm::SaveMenuItemClick() {
  coordinator_.SetWindowsEnabled(false);
  TOnExit enable([this] { coordinator_.SetWindowsEnabled(true); });
  session_.Save();
  UpdateCaption();
}

void TMainControlForm::SaveAsMenuItemClick() {
  coordinator_.SetWindowsEnabled(false);
  TOnExit enable([this] { coordinator_.SetWindowsEnabled(true); });
  const auto fileName = Dialogs().ExecuteSaveDialog(SaveAsDialog());
  if (!fileName)
    return;
  session_.SaveAs(*fileName);
  SaveMenuItem.SetEnabled(true);
  // A later Save writes here, so the caption names this project now.
  UpdateCaption();
}

void TMainControlForm::ExitMenuItemClick() {
  Close();
}

void TMainControlForm::FormClose(platform::TCloseAction& action) {
  const TShellState& s = state_;
  if (!session_.UnsavedChanges() && !s.EditingLock)
    return;
  if (s.EditingLock) {
    Dialogs().ShowMessage(kCloseWhileEditing);
    action = platform::TCloseAction::caNone;
    return;
  }
  switch (Dialogs().ConfirmYesNoCancel(SaveQuestion())) {
  case platform::TConfirmAnswer::Yes:
    // A failed save leaves the handler here, and the window stays open.
    session_.Save();
    return;
  case platform::TConfirmAnswer::No:
    return;
  case platform::TConfirmAnswer::Cancel:
    action = platform::TCloseAction::caNone;
    return;
  }
}

void TMainControlForm::AnalyzeModeMenuItemClick() {
  TShellState& s = state_;
  if (s.AnalysisMode) {
    // The solver, if it still runs, runs on; its files stay.
    s.AnalysisMode = false;
    AnalyzeModeMenuItem.SetChecked(false);
    RunAnalyzeMenuItem.SetEnabled(false);
    FileMenu.SetEnabled(true);
    EditMenu.SetEnabled(true);
    links_.ResultViewer->Hide();
    return;
  }
  EnterAnalysisMode({});
}

void TMainControlForm::FactorOfSafetyMenuItemClick() {
  EnterAnalysisMode({kSafetyOption});
}

void TMainControlForm::EnterAnalysisMode(const std::vector<std::string>& solverArguments) {
  TShellState& s = state_;
  // Its input is about to be written again under it.
  if (platform::Application().Shell().SolverRunning()) {
    Dialogs().ShowMessage(kSolverRunsOn);
    return;
  }
  // The stand-in would refuse the option only after the input was written.
  const std::string solverFolder = AnalysisPathsUnder(s.StartupDirectory).SolverFolder;
  if (!solverArguments.empty() && SolverProgramIn(solverFolder) != kRealSolverName) {
    Dialogs().ShowMessage(kSafetyNeedsRealSolver);
    return;
  }
  // The solver is started without --plane-stress. A job it would refuse is
  // neither written nor started, and the person learns why in full.
  const session::TAnalysisCheck check =
      session::CheckAnalysis(session_.Model(), TPlaneMode::Strain);
  if (!check.Passed()) {
    Dialogs().ShowMessage(check.Refusal);
    return;
  }
  FileMenu.SetEnabled(false);
  EditMenu.SetEnabled(false);
  s.AnalysisMode = true;
  AnalyzeModeMenuItem.SetChecked(true);
  RunAnalyzeMenuItem.SetEnabled(true);
  StartSolver(session_.WriteAnalysisInput(s.StartupDirectory).SolverFolder, solverArguments);
}

void TMainControlForm::StartSolver(const std::string& solverFolder,
                                   const std::vector<std::string>& solverArguments) {
  // Not waited for: the solver is watched, and its progress and end shown on
  // the message line. A solver that fails leaves the result file as it was.
  const std::string program = solverFolder + SolverProgramIn(solverFolder);
  ShowSolverMessage(solverWatcher_.Start(program));
  platform::Application().Shell().StartSolver(
      program, solverFolder,
      {[this](const std::string& line) {
         if (const auto message = solverWatcher_.Line(line))
           ShowSolverMessage(*message);
       },
       [this](int exitCode, bool crashed, bool failedToStart) {
         const TSolverRunEnd end = solverWatcher_.End(exitCode, crashed, failedToStart);
         ShowSolverMessage(end.Message);
         UpdateResultQuantities();
         // The result file is then the one from before: it must not pass
         // for this model's.
         if (!end.FailureReason.empty())
           session_.Results().SolveFailed(end.FailureReason);
         if (!end.FailureReport.empty())
           Dialogs().ShowMessage(end.FailureReport);
       }},
      solverArguments);
}

void TMainControlForm::ShowSolverMessage(const std::string& text) {
  if (!state_.EditingLock)
    MessageLabel.SetCaption(text);
}

void TMainControlForm::ShowResults(TResultQuantityId quantity) {
  if (platform::Application().Shell().SolverRunning()) {
    Dialogs().ShowMessage(kSolverStillRunning);
    return;
  }
  // A viewer already up refuses them itself and then shows nothing.
  if (const std::string why = session_.Results().Unusable(session_.ModelState());
      !why.empty() && !links_.ResultViewer->Visible()) {
    Dialogs().ShowMessage(why);
    return;
  }
  state_.ResultQuantity = quantity;
  const bool firstShow =
      !resultViewerPlaced_ && !links_.ResultViewer->Visible() && links_.PlaceOnFirstShow;
  if (firstShow) {
    resultViewerPlaced_ = true;
    links_.PlaceOnFirstShow(*links_.ResultViewer);
  }
  links_.ResultViewer->Show();
  links_.ResultViewer->ReloadMenuItemClick();
  // Its width follows the plot's shape, known only now: a viewer widened
  // beside the main viewer was pushed back over it to stay on the screen.
  if (firstShow)
    links_.PlaceOnFirstShow(*links_.ResultViewer);
  UpdateResultQuantities();
}

void TMainControlForm::PressureMenuItemLV2Click() {
  ShowResults(TResultQuantityId::Pressure);
}
void TMainControlForm::EnergyMenuItemLV2Click() {
  ShowResults(TResultQuantityId::Energy);
}

void TMainControlForm::ExportResultsMenuItemClick() {
  // In analysis mode this menu is off; the result viewer exports instead.
  const std::string done = viewers::ExportResults(session_, state_.StartupDirectory);
  if (!done.empty())
    MessageLabel.SetCaption(done);
}

void TMainControlForm::OrvaneHelpMenuItemClick() {
  const std::string path = state_.StartupDirectory + kHelpDocument;
  if (!HelpWindow.Open(path, kHelpFirstChapter))
    Dialogs().ShowMessage(std::string(kHelpNotOpened) + "\n" + path);
}

void TMainControlForm::AboutOrvaneMenuItemClick() {
  Dialogs().ShowMessage(AboutText());
}

} // namespace orvane::shell
