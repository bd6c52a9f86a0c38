#pragma once
// The program: its eleven windows, created in a fixed order at start-up and
// kept until the end, and the start-up sequence.

#include "coordination/Coordinator.h"
#include "coordination/ShellState.h"
#include "editors/BoundaryEditor.h"
#include "editors/EditContext.h"
#include "editors/LinearDivisionEditor.h"
#include "editors/MaterialEditor.h"
#include "editors/NodeEditor.h"
#include "editors/PieceEditor.h"
#include "editors/StructureInitializer.h"
#include "model/Model.h"
#include "platform/Application.h"
#include "scene/ResultScene.h"
#include "session/ProjectSession.h"
#include "shell/MainControl.h"
#include "viewers/AnalyzeResultViewer.h"
#include "viewers/BlockInfoViewer.h"
#include "viewers/BlockViewer.h"
#include "viewers/MainViewer.h"

namespace orvane::shell {

class TOrvaneProgram {
public:
  // Needs a QApplication. Creates the windows and runs the start-up
  // sequence up to the event loop; the start-up directory is the current
  // directory at this point.
  TOrvaneProgram(platform::IDialogs& dialogs, platform::IShellOpen& shell);
  ~TOrvaneProgram();
  TOrvaneProgram(const TOrvaneProgram&) = delete;
  TOrvaneProgram& operator=(const TOrvaneProgram&) = delete;

  // The event loop, until the main control window has closed.
  int Run() { return application_.Run(); }
  platform::TApplication& Application() { return application_; }
  // The model that every window shows and changes, and the open project.
  TModel& Model() { return model_; }
  session::TProjectSession& Session() { return session_; }
  // The window flags, the coordination of the windows and the result
  // viewer's colour table, which the program hands to the windows.
  coordination::TShellState& State() { return state_; }
  coordination::TWindowCoordinator& Coordinator() { return coordinator_; }
  const scene::TColourRamp& ColourRamp() const { return colourRamp_; }

private:
  // An editor or the result viewer, shown for the first time.
  void PlaceBesideViewers(platform::TForm& form);

  // Before the windows, which are given them.
  TModel model_;
  session::TProjectSession session_{model_};
  // Each program starts from the initial flags, also when an earlier one
  // ran in the same process.
  coordination::TShellState state_;
  coordination::TWindowCoordinator coordinator_{state_};
  const scene::TColourRamp colourRamp_ = scene::MakeColourRamp();
  platform::TApplication application_;
  // What the editors are given of the session and the windows.
  editors::TEditContext editContext_;

public:
  // In the order of their creation.
  TMainControlForm& MainControlForm;
  viewers::TBlockInfoViewerForm& BlockInfoViewerForm;
  viewers::TBlockViewerForm& BlockViewerForm;
  editors::TLinearDivisionEditorForm& LinearDivisionEditorForm;
  editors::TNodeEditorForm& NodeEditorForm;
  editors::TPieceEditorForm& PieceEditorForm;
  editors::TStructureInitializerForm& StructureInitializerForm;
  viewers::TMainViewerForm& MainViewerForm;
  editors::TMaterialEditorForm& MaterialEditorForm;
  editors::TBoundaryEditorForm& BoundaryEditorForm;
  viewers::TAnalyzeResultViewerForm& AnalyzeResultViewerForm;
};

} // namespace orvane::shell
