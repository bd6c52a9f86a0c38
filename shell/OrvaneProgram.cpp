#include "shell/OrvaneProgram.h"

#include "coordination/Coordinator.h"
#include "coordination/ShellState.h"
#include "model/Model.h"
#include "shell/WindowPlacement.h"

namespace orvane::shell {

using namespace coordination;

namespace {

// Runs before any window exists: a program starts from the initial state,
// also when an earlier one ran in the same process.
platform::IDialogs& ResetState(platform::IDialogs& dialogs) {
  ShellState() = TShellState{};
  Coordinator().Detach();
  return dialogs;
}

} // namespace

TOrvaneProgram::TOrvaneProgram(platform::IDialogs& dialogs, platform::IShellOpen& shell)
    : application_(ResetState(dialogs), shell),
      MainControlForm(application_.CreateForm<TMainControlForm>(session_)),
      BlockInfoViewerForm(application_.CreateForm<viewers::TBlockInfoViewerForm>()),
      GridBlockViewerForm(
          application_.CreateForm<viewers::TGridBlockViewerForm>(session_, BlockInfoViewerForm)),
      LinearDivisionViewerForm(
          application_.CreateForm<editors::TLinearDivisionViewerForm>(session_)),
      NodeViewerForm(application_.CreateForm<editors::TNodeViewerForm>(session_)),
      PieceViewerForm(application_.CreateForm<editors::TPieceViewerForm>(session_)),
      StructureInitializerForm(application_.CreateForm<editors::TStructureInitializerForm>()),
      MainViewerForm(application_.CreateForm<viewers::TMainViewerForm>(session_)),
      MaterialViewerForm(application_.CreateForm<editors::TMaterialViewerForm>(session_)),
      BoundaryViewerForm(application_.CreateForm<editors::TBoundaryViewerForm>(session_)),
      AnalyzeResultViewerForm(
          application_.CreateForm<viewers::TAnalyzeResultViewerForm>(session_)) {
  TMainControlForm& main = MainControlForm;
  TCoordinatedWindows windows;
  windows.MainControl = &main;
  windows.FileMenu = &main.FileMenu;
  windows.EditMenu = &main.EditMenu;
  windows.AnalyzeMenu = &main.AnalyzeMenu;
  windows.MessageLabel = &main.MessageLabel;
  auto place = [&](TToolWindow window, platform::TMenuItem& item, TToolForm& form) {
    windows.ToolsItems[static_cast<std::size_t>(window)] = &item;
    windows.Tools[static_cast<std::size_t>(window)] = &form;
  };
  place(TToolWindow::MainViewer, main.MainViewerMenuItem, MainViewerForm);
  place(TToolWindow::BlockViewer, main.BlockViewerMenuItem, GridBlockViewerForm);
  place(TToolWindow::LinearDivisionViewer, main.LinearDivisionViewerMenuItem,
        LinearDivisionViewerForm);
  place(TToolWindow::NodeViewer, main.NodeViewerMenuItem, NodeViewerForm);
  place(TToolWindow::PieceViewer, main.PieceViewerMenuItem, PieceViewerForm);
  place(TToolWindow::BoundaryViewer, main.BoundaryViewerMenuItem, BoundaryViewerForm);
  place(TToolWindow::MaterialViewer, main.MaterialViewerMenuItem, MaterialViewerForm);
  windows.BlockInfo = &BlockInfoViewerForm;
  windows.StructureInitializer = &StructureInitializerForm;
  windows.ShowBlockInfoChecked = [this] {
    return GridBlockViewerForm.ShowBlockInfoMenuItem.Checked();
  };
  windows.RedrawMainViewer = [this] { MainViewerForm.DrawScene(); };
  windows.BoundaryModify = [this] { BoundaryViewerForm.ModifyButtonClick(); };
  windows.OpenProjectFile = [this](const std::string& fileName) {
    MainControlForm.OpenProjectFile(fileName);
  };
  windows.ProjectStateChanged = [this] { MainControlForm.UpdateCaption(); };
  windows.PlaceOnFirstShow = [this](TToolForm& form) {
    // The viewers have their places and sizes from the start. The editors'
    // controls stand where they were drawn, so a larger editor would only
    // show more empty space; their titles are shown whole.
    if (&form != &MainViewerForm && &form != &GridBlockViewerForm) {
      ScaleToScreen(form, 1.0, platform::AvailableScreenArea());
      PlaceBesideViewers(form);
    }
  };
  Coordinator().Attach(windows);
  main.Link({&MainViewerForm, &AnalyzeResultViewerForm, &StructureInitializerForm,
             // The result viewer's width follows the plot's shape from its
             // height, within the screen's width: it keeps its drawn height,
             // so that a plot made wider still fits.
             [this](platform::TForm& form) { PlaceBesideViewers(form); }});
  const platform::TScreenArea area = platform::AvailableScreenArea();
  for (platform::TForm* form : std::initializer_list<platform::TForm*>{
           &main, &GridBlockViewerForm, &BlockInfoViewerForm, &MainViewerForm})
    ScaleToScreen(*form, ScreenScale(area), area);
  PlaceAtStart(main, GridBlockViewerForm, BlockInfoViewerForm, MainViewerForm, area);
  ScaleToScreen(StructureInitializerForm, 1.0, area);
  KeepWithin(StructureInitializerForm, area);

  // A program starts on an empty model with the start-up defaults.
  session_.Reset();
  Coordinator().ResetViewerShownFlags();
  Coordinator().ApplyViewerShownFlags();
  Coordinator().RefreshViewers(&main);
}

void TOrvaneProgram::PlaceBesideViewers(platform::TForm& form) {
  PlaceBeside(form, {&MainViewerForm, &GridBlockViewerForm, &BlockInfoViewerForm},
              {&LinearDivisionViewerForm, &NodeViewerForm, &PieceViewerForm, &MaterialViewerForm,
               &BoundaryViewerForm, &AnalyzeResultViewerForm, &StructureInitializerForm},
              platform::AvailableScreenArea());
}

TOrvaneProgram::~TOrvaneProgram() {
  Coordinator().Detach();
}

} // namespace orvane::shell
