#pragma once
// The main control window: the menu bar and the message line at the top of
// the screen. Its File and Analyze menus ask the project session to open,
// save and write the analysis input, and show what it answers; it switches
// analysis mode, watches the solver, shows and hides the tool windows and
// ends the program.

#include "analysis/ResultQuantities.h"
#include "analysis/SolverWatcher.h"
#include "coordination/ShellState.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Menus.h"
#include "session/ProjectSession.h"
#include "shell/HelpWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace orvane::coordination {
class TWindowCoordinator;
} // namespace orvane::coordination

namespace orvane::viewers {
class TAnalyzeResultViewerForm;
class TMainViewerForm;
} // namespace orvane::viewers

namespace orvane::editors {
class TStructureInitializerForm;
} // namespace orvane::editors

namespace orvane::shell {

inline constexpr const char* kSaveQuestion = "Do you want to save the project?";
inline constexpr const char* kCloseWhileEditing =
    "Sorry, modification must be finished before closing";
inline constexpr const char* kCaptionPrefix = "Orvane--";
inline constexpr const char* kUnsavedMark = "*";
inline constexpr const char* kHelpNotOpened = "The help document could not be opened:";
// The help document's HTML form under the start-up directory, and the
// chapter that Help opens it at.
inline constexpr const char* kHelpDocument = "/Orvanehelp/OrvaneMenu1p0beta.html";
inline constexpr const char* kHelpFirstChapter = "getting-started";
inline constexpr const char* kSolverStillRunning =
    "The solver is still running: its results are not ready yet.";
inline constexpr const char* kSolverRunsOn = "The solver of the last analysis is still running: "
                                             "wait for it to finish before analysing again.";
// Only the real solver finds a factor of safety; the stand-in has none.
inline constexpr const char* kSafetyNeedsRealSolver =
    "The factor of safety needs orvanesolve in the Analyze folder; the stand-in solver "
    "cannot find one.";
// The solver's option that asks for the factor of safety.
inline constexpr const char* kSafetyOption = "--safety";
inline constexpr int kMainControlHeight = 70;
// The Edit menu's history items; the change they would take follows.
inline constexpr const char* kUndoCaption = "&Undo";
inline constexpr const char* kRedoCaption = "&Redo";

// The About box's text: "Orvane Build 3", then the version and licence.
std::string AboutText();

// The windows that the main control window works on besides the tool
// windows of the coordinator.
struct TMainControlLinks {
  viewers::TMainViewerForm* MainViewer = nullptr;
  viewers::TAnalyzeResultViewerForm* ResultViewer = nullptr;
  editors::TStructureInitializerForm* StructureInitializer = nullptr;
  // Chooses the place of a window about to be shown for the first time.
  std::function<void(platform::TForm&)> PlaceOnFirstShow;
};

class TMainControlForm : public platform::TForm {
  // The open project, which the File and Analyze menus work on.
  session::TProjectSession& session_;
  // The window flags, which it sets at start and in analysis mode, and the
  // coordination of the windows it shows, hides and disables.
  coordination::TShellState& state_;
  coordination::TWindowCoordinator& coordinator_;

public:
  TMainControlForm(session::TProjectSession& session, coordination::TShellState& state,
                   coordination::TWindowCoordinator& coordinator);

  void Link(const TMainControlLinks& links) { links_ = links; }
  static platform::TFileDialogSpec OpenDialog();
  // Same filter and default extension as OpenDialog, as a save dialog.
  static platform::TFileDialogSpec SaveAsDialog();
  // The save question with the open project's base path on its second line.
  std::string SaveQuestion() const;

  platform::TLabel MessageLabel;

  platform::TMenuItem& FileMenu;
  platform::TMenuItem& NewMenuItem;
  platform::TMenuItem& OpenMenuItem;
  platform::TMenuItem& ImportMenuItem;
  platform::TMenuItem& SaveMenuItem;
  platform::TMenuItem& SaveAsMenuItem;
  platform::TMenuItem& ExportResultsMenuItem;
  platform::TMenuItem& ExitMenuItem;
  platform::TMenuItem& EditMenu;
  platform::TMenuItem& UndoMenuItem;
  platform::TMenuItem& RedoMenuItem;
  platform::TMenuItem& ToolsMenu;
  platform::TMenuItem& MainViewerMenuItem;
  platform::TMenuItem& LinearDivisionViewerMenuItem;
  platform::TMenuItem& BlockViewerMenuItem;
  platform::TMenuItem& NodeViewerMenuItem;
  platform::TMenuItem& BoundaryViewerMenuItem;
  platform::TMenuItem& PieceViewerMenuItem;
  platform::TMenuItem& MaterialViewerMenuItem;
  platform::TMenuItem& AnalyzeMenu;
  platform::TMenuItem& AnalyzeModeMenuItem;
  platform::TMenuItem& FactorOfSafetyMenuItem;
  platform::TMenuItem& RunAnalyzeMenuItem;
  platform::TMenuItem& EnergyMenuItemLV2;
  platform::TMenuItem& PressureMenuItemLV2;
  platform::TMenuItem& HelpMenu;
  platform::TMenuItem& OrvaneHelpMenuItem;
  platform::TMenuItem& AboutOrvaneMenuItem;
  THelpWindow HelpWindow;

  void NewMenuItemClick();
  void OpenMenuItemClick();
  void SaveMenuItemClick();
  void SaveAsMenuItemClick();
  // Writes the result table of the analysis on disk (viewers::ExportResults).
  void ExportResultsMenuItemClick();
  void ExitMenuItemClick();
  void UndoMenuItemClick();
  void RedoMenuItemClick();
  void AnalyzeModeMenuItemClick();
  // Enters analysis mode as Analyze Mode does (also when it is on already:
  // the input is written again), and runs the solver for the factor of
  // safety.
  void FactorOfSafetyMenuItemClick();
  void PressureMenuItemLV2Click();
  void EnergyMenuItemLV2Click();
  void OrvaneHelpMenuItemClick();

  // File > Open once its dialog has answered `fileName`; also the wizard's
  // opening of the project it has just written.
  void OpenProjectFile(const std::string& fileName);
  // "Orvane--" and the base path, with kUnsavedMark while changes are unsaved.
  void UpdateCaption();
  // The Undo and Redo items name the change they would take, and are
  // available when there is one.
  void UpdateHistoryItems();
  void AboutOrvaneMenuItemClick();

protected:
  void FormCreate() override;
  void FormClose(platform::TCloseAction& action) override;
  void FormResize() override;

private:
  bool HistoryStepAllowed() const;
  void ShowHistoryStep();
  void ShowResults(TResultQuantityId quantity);
  // The checks, the input and the solver with `solverArguments`.
  void EnterAnalysisMode(const std::vector<std::string>& solverArguments);
  void StartSolver(const std::string& solverFolder,
                   const std::vector<std::string>& solverArguments);
  // The message line belongs to an editor while it edits.
  void ShowSolverMessage(const std::string& text);
  // The further Run Analyze items as the result file on disk has them: the
  // accessibility bus and a keyboard user see the items' state without the
  // submenu having been opened.
  void UpdateResultQuantities();

  TMainControlLinks links_;
  bool resultViewerPlaced_ = false;
  TSolverWatcher solverWatcher_;
};

} // namespace orvane::shell
