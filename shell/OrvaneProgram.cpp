#include "shell/OrvaneProgram.h"

#include "coordination/Coordinator.h"
#include "model/Model.h"
#include "shell/WindowPlacement.h"

#include <QMainWindow>

#include <initializer_list>

namespace orvane::shell {

using namespace coordination;

TOrvaneProgram::TOrvaneProgram(platform::IDialogs& dialogs, platform::IShellOpen& shell)
    : application_(dialogs, shell), editContext_(session_, coordinator_, state_),
      MainControlForm(application_.CreateForm<TMainControlForm>(session_, state_, coordinator_)),
      BlockInfoViewerForm(application_.CreateForm<viewers::TBlockInfoViewerForm>()),
      BlockViewerForm(application_.CreateForm<viewers::TBlockViewerForm>(
          session_, BlockInfoViewerForm, state_, coordinator_)),
      LinearDivisionEditorForm(
          application_.CreateForm<editors::TLinearDivisionEditorForm>(editContext_)),
      NodeEditorForm(application_.CreateForm<editors::TNodeEditorForm>(editContext_)),
      PieceEditorForm(application_.CreateForm<editors::TPieceEditorForm>(editContext_)),
      StructureInitializerForm(
          application_.CreateForm<editors::TStructureInitializerForm>(coordinator_)),
      MainViewerForm(
          application_.CreateForm<viewers::TMainViewerForm>(session_, state_, coordinator_)),
      MaterialEditorForm(application_.CreateForm<editors::TMaterialEditorForm>(editContext_)),
      BoundaryEditorForm(application_.CreateForm<editors::TBoundaryEditorForm>(editContext_)),
      AnalyzeResultViewerForm(application_.CreateForm<viewers::TAnalyzeResultViewerForm>(
          session_, session_.Results(), state_, colourRamp_)) {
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
  place(TToolWindow::BlockViewer, main.BlockViewerMenuItem, BlockViewerForm);
  place(TToolWindow::LinearDivisionViewer, main.LinearDivisionViewerMenuItem,
        LinearDivisionEditorForm);
  place(TToolWindow::NodeViewer, main.NodeViewerMenuItem, NodeEditorForm);
  place(TToolWindow::PieceViewer, main.PieceViewerMenuItem, PieceEditorForm);
  place(TToolWindow::BoundaryViewer, main.BoundaryViewerMenuItem, BoundaryEditorForm);
  place(TToolWindow::MaterialViewer, main.MaterialViewerMenuItem, MaterialEditorForm);
  windows.BlockInfo = &BlockInfoViewerForm;
  windows.StructureInitializer = &StructureInitializerForm;
  windows.ShowBlockInfoChecked = [this] { return BlockViewerForm.ShowBlockInfoMenuItem.Checked(); };
  windows.RedrawMainViewer = [this] { MainViewerForm.DrawScene(); };
  windows.BoundaryModify = [this] { BoundaryEditorForm.ModifyButtonClick(); };
  windows.OpenProjectFile = [this](const std::string& fileName) {
    MainControlForm.OpenProjectFile(fileName);
  };
  windows.ProjectStateChanged = [this] { MainControlForm.UpdateCaption(); };
  windows.PlaceOnFirstShow = [this](TToolForm& form) {
    // The viewers have their places and sizes from the start. The editors'
    // controls stand where they were drawn, so a larger editor would only
    // show more empty space; their titles are shown whole.
    if (&form != &MainViewerForm && &form != &BlockViewerForm) {
      ScaleToScreen(form, 1.0, platform::AvailableScreenArea());
      PlaceBesideViewers(form);
    }
  };
  coordinator_.Attach(windows);
  main.Link({&MainViewerForm, &AnalyzeResultViewerForm, &StructureInitializerForm,
             // The result viewer's width follows the plot's shape from its
             // height, within the screen's width: it keeps its drawn height,
             // so that a plot made wider still fits.
             [this](platform::TForm& form) { PlaceBesideViewers(form); }});
  const platform::TScreenArea area = platform::AvailableScreenArea();
  for (platform::TForm* form : std::initializer_list<platform::TForm*>{
           &main, &BlockViewerForm, &BlockInfoViewerForm, &MainViewerForm})
    ScaleToScreen(*form, ScreenScale(area), area);
  PlaceAtStart(main, BlockViewerForm, BlockInfoViewerForm, MainViewerForm, area);
  // The window manager put the main control window's client area one pixel
  // down and its title bar above the screen, where no one could take hold
  // of it: its frame goes there once it is known.
  SettleOnceFramed(main, {area.Left, area.Top + 1, 0, 0}, area);
  ScaleToScreen(StructureInitializerForm, 1.0, area);
  KeepWithin(StructureInitializerForm, area);

  // A program starts on an empty model with the start-up defaults.
  session_.Reset();
  coordinator_.ResetViewerShownFlags();
  // The viewers shown at start would each take the keyboard from the main
  // control window, shown before them, and Ctrl+N would then do nothing.
  const std::initializer_list<platform::TForm*> atStart{&BlockViewerForm, &BlockInfoViewerForm,
                                                        &MainViewerForm};
  for (platform::TForm* form : atStart)
    form->Window()->setAttribute(Qt::WA_ShowWithoutActivating, true);
  coordinator_.ApplyViewerShownFlags();
  for (platform::TForm* form : atStart)
    form->Window()->setAttribute(Qt::WA_ShowWithoutActivating, false);
  coordinator_.RefreshViewers(&main);
  main.BringToFront();
}

void TOrvaneProgram::PlaceBesideViewers(platform::TForm& form) {
  const platform::TScreenArea area = platform::AvailableScreenArea();
  PlaceBeside(form, {&MainViewerForm, &BlockViewerForm, &BlockInfoViewerForm},
              {&LinearDivisionEditorForm, &NodeEditorForm, &PieceEditorForm, &MaterialEditorForm,
               &BoundaryEditorForm, &AnalyzeResultViewerForm, &StructureInitializerForm},
              area);
  // Under openbox an editor opened third ran past the screen's foot by the
  // height of a title bar: its frame went where its client area was meant to.
  SettleOnceFramed(form, OuterRectOf(form), area);
}

TOrvaneProgram::~TOrvaneProgram() {
  coordinator_.Detach();
}

} // namespace orvane::shell
