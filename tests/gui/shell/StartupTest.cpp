// The state that Orvane starts in: its eleven windows, the main control
// window's menus, the shown flags and the first refresh of the tool windows.

#include "shell/WindowPlacement.h"
#include "tests/gui/shell/ProgramFixture.h"

#include <QMainWindow>

#include <algorithm>
#include <cmath>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;

// The names are read from the application's form list in the order it holds them, and the main
// form is compared by address, so it must be the very object Main() returns, not just a form with
// that name.
TEST_F(ProgramTest, ElevenWindowsAreCreatedInTheirOrder) {
  std::vector<std::string> names;
  for (platform::TForm* form : P().Application().Forms())
    names.push_back(form->Name());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "MainControlForm", "BlockInfoViewerForm", "BlockViewerForm",
                       "LinearDivisionEditorForm", "NodeEditorForm", "PieceEditorForm",
                       "StructureInitializerForm", "MainViewerForm", "MaterialEditorForm",
                       "BoundaryEditorForm", "AnalyzeResultViewerForm"}));
  EXPECT_EQ(P().Application().MainForm(), &Main());
}

// Name serves only as the SCOPED_TRACE label; Caption and Visible are what the window must show
// right after start.
struct TWindowCase {
  const char* Name;
  std::string Caption;
  bool Visible;
};

TEST_F(ProgramTest, CaptionsAndWhichWindowsAreVisible) {
  // Waits for the main window to be shown, so Visible is read after the start-up showing has run
  // rather than before it.
  ASSERT_TRUE(WaitUntil([&] { return Main().Window()->isVisible(); }));
  const std::pair<platform::TForm*, TWindowCase> windows[] = {
      {&Main(), {"main control", "Orvane", true}},
      {&P().BlockInfoViewerForm, {"block info", "BlockInfoViewer", true}},
      {&P().BlockViewerForm, {"grid block viewer", "GridBlockViewer", true}},
      {&P().LinearDivisionEditorForm, {"linear division", "LinearDivisionViewer", false}},
      {&P().NodeEditorForm, {"node", "NodeViewer", false}},
      {&P().PieceEditorForm, {"piece", "Piece Viewer", false}},
      {&P().StructureInitializerForm, {"wizard", "StructureInitializer", false}},
      {&P().MainViewerForm, {"main viewer", "Main Viewer", true}},
      {&P().MaterialEditorForm, {"material", "MaterialViewer", false}},
      {&P().BoundaryEditorForm, {"boundary", "Boundary Viewer", false}},
      {&P().AnalyzeResultViewerForm, {"result viewer", "Analysis Result", false}},
  };
  // Every window must be enabled, hidden ones included; only caption and visibility differ from
  // case to case.
  for (const auto& [form, c] : windows) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(form->Caption(), c.Caption);
    EXPECT_EQ(form->Visible(), c.Visible);
    EXPECT_TRUE(form->Enabled());
  }
}

TEST_F(ProgramTest, WindowPlacesAndSizes) {
  struct TPlace {
    platform::TForm* Form;
    int Left, Top, Width, Height;
  };
  // The other windows are placed around the main control window within the
  // screen (PlacementTest); their drawn sizes grow with the screen, and the
  // main control window keeps its height.
  const double scale = shell::ScreenScale(platform::AvailableScreenArea());
  // Sizes are rounded to the nearest pixel, halves away from zero: at a scale of 1.5, 512 becomes
  // 768 and 213 (319.5) becomes 320.
  const auto scaled = [scale](int size) { return static_cast<int>(std::lround(size * scale)); };
  // A Left or Top of -1 skips that check, because only the main control window has a fixed place,
  // at (0, 1); its height of 70 is never scaled.
  const TPlace places[] = {
      {&Main(), 0, 1, scaled(512), 70},
      {&P().MainViewerForm, -1, -1, scaled(288), scaled(213)},
      {&P().BlockViewerForm, -1, -1, scaled(182), scaled(171)},
      {&P().BlockInfoViewerForm, -1, -1, scaled(180), scaled(176)},
  };
  for (const TPlace& p : places) {
    SCOPED_TRACE(p.Form->Caption());
    if (p.Left >= 0) {
      EXPECT_EQ(p.Form->Left(), p.Left);
    }
    if (p.Top >= 0) {
      EXPECT_EQ(p.Form->Top(), p.Top);
    }
    // A window may be wider than its scaled size so that its title fits: if 182 is expected but
    // the title needs 200, then 200 is expected.
    EXPECT_EQ(p.Form->Width(), std::max(p.Width, p.Form->TitleFittingWidth()));
    EXPECT_EQ(p.Form->Height(), p.Height);
  }
  EXPECT_EQ(P().AnalyzeResultViewerForm.ClientWidth(), 300);
  EXPECT_TRUE(P().StructureInitializerForm.StayOnTop());
  EXPECT_EQ(P().StructureInitializerForm.BorderIcons(), 0);
}

// One row per menu item, looked up by its object name; Caption, Enabled and Checked are the states
// expected at start.
struct TItemCase {
  const char* Name;
  const char* Caption;
  bool Enabled;
  bool Checked;
};

// Items are found by name anywhere in the menu tree, so submenu entries such as EnergyMenuItemLV2
// are found too; N1 has an empty caption.
TEST_F(ProgramTest, EveryMenuItemWithItsCaptionAndState) {
  const TItemCase items[] = {
      {"FileMenu", "File", true, false},
      {"NewMenuItem", "New Structure Project", true, false},
      {"OpenMenuItem", "Open", true, false},
      {"ImportMenuItem", "Import .dmn file", false, false},
      {"SaveMenuItem", "Save", false, false},
      {"SaveAsMenuItem", "Save As", false, false},
      {"ExportResultsMenuItem", "Export Results...", false, false},
      {"ExitMenuItem", "Exit Orvane", true, false},
      {"EditMenu", "Edit", true, false},
      {"SettoDefault1", "Set to Default", false, false},
      {"FixallNodes1", "Fix all Nodes X", false, false},
      {"FixallNodesY1", "Fix all Nodes Y", false, false},
      {"UnFixallNodes1", "UnFix all Nodes X", false, false},
      {"UnFixallNodesY1", "UnFix all Nodes Y", false, false},
      {"ToolsMenu", "Tools", true, false},
      {"MainViewerMenuItem", "MainViewer", true, true},
      {"LinearDivisionViewerMenuItem", "LinearDivisionViewer", true, false},
      {"BlockViewerMenuItem", "BlockViewer", true, true},
      {"NodeViewerMenuItem", "NodeViewer", true, false},
      {"BoundaryViewerMenuItem", "BoundaryViewer", true, false},
      {"PieceViewerMenuItem", "PieceViewer", true, false},
      {"MaterialViewerMenuItem", "MaterialViewer", true, false},
      {"AnalyzeMenu", "Analyze", false, false},
      {"AnalyzeModeMenuItem", "Analyze Mode", true, false},
      {"FactorOfSafetyMenuItem", "Factor of Safety", true, false},
      {"N1", "", true, false},
      {"RunAnalyzeMenuItem", "Run Analyze", false, false},
      {"EnergyMenuItemLV2", "Energy", true, false},
      {"PressureMenuItemLV2", "Pressure", true, false},
      {"HelpMenu", "Help", true, false},
      {"OrvaneHelpMenuItem", "Orvane Help", true, false},
      {"AboutOrvaneMenuItem", "About Orvane", true, false},
  };
  std::vector<std::string> order;
  for (const TItemCase& c : items) {
    SCOPED_TRACE(c.Name);
    platform::TMenuItem* item = Main().Menu().Find(c.Name);
    // An ASSERT in the loop ends the whole test at the first missing item, so the rows after it
    // are not checked.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption(), c.Caption);
    EXPECT_EQ(item->Enabled(), c.Enabled);
    EXPECT_EQ(item->Checked(), c.Checked);
  }
  // The bar's menus in their order; Energy before Pressure.
  std::vector<std::string> menus;
  // Count and Menu(i) cover only the bar's top-level menus, not their items.
  for (std::size_t i = 0; i < Main().Menu().Count(); ++i)
    menus.push_back(Main().Menu().Menu(i).Caption());
  EXPECT_EQ(menus, (std::vector<std::string>{"File", "Edit", "Tools", "Analyze", "Help"}));
  // Item(0) of Run Analyze is its first child, which must be Energy.
  EXPECT_EQ(Main().RunAnalyzeMenuItem.Item(0).Name(), "EnergyMenuItemLV2");
  EXPECT_EQ(Main().MessageLabel.Caption(), "Message:");
}

TEST_F(ProgramTest, TheProjectStateAtStart) {
  EXPECT_FALSE(Session().ProjectOpen());
  EXPECT_TRUE(Session().ProjectSaved());
  EXPECT_EQ(Session().BasePath(), "");
  EXPECT_EQ(State().StartupDirectory, std::filesystem::current_path().string());
  EXPECT_FALSE(State().AnalysisMode);
  EXPECT_FALSE(State().EditingLock);
  EXPECT_FALSE(State().BoundaryEditForced);
  EXPECT_EQ(State().SelectedBlock, 0);
  // One flag per tool window, kToolWindowCount in all; only the first two start as shown.
  const std::array<bool, coordination::kToolWindowCount> shown = {true,  true,  false, false,
                                                                  false, false, false};
  EXPECT_EQ(State().ShownFlags, shown);
  EXPECT_EQ(P().Model().ncol, 0) << "no model is built before a project is opened";
  EXPECT_EQ(P().Model().ModelDefaults.DefaultMaterial, 1);
  // The ramp goes from green at 0 through yellow near the middle to red at 255, all opaque; 127
  // and 128 sit on either side of the change from green-yellow to yellow-red.
  const auto& ramp = P().ColourRamp();
  EXPECT_EQ(ramp[0], (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
  EXPECT_EQ(ramp[127], (std::array<std::uint8_t, 4>{254, 255, 0, 255}));
  EXPECT_EQ(ramp[128], (std::array<std::uint8_t, 4>{255, 254, 0, 255}));
  EXPECT_EQ(ramp[255], (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
}

TEST_F(ProgramTest, EveryToolWindowReloadsOnceAtStartInTheRefreshOrder) {
  // The array lists the windows in the refresh order; each must have reloaded exactly once at
  // start.
  const coordination::TToolForm* order[] = {&P().MainViewerForm,     &P().NodeEditorForm,
                                            &P().PieceEditorForm,    &P().BlockViewerForm,
                                            &P().MaterialEditorForm, &P().LinearDivisionEditorForm,
                                            &P().BoundaryEditorForm};
  for (std::size_t k = 0; k < std::size(order); ++k) {
    EXPECT_EQ(order[k]->ReloadCount(), 1u) << order[k]->Name();
    if (k > 0) {
      // Serials must strictly increase along the array, so each window reloaded after the one
      // before it in the refresh.
      EXPECT_LT(order[k - 1]->LastReloadSerial(), order[k]->LastReloadSerial()) << order[k]->Name();
    }
  }
  // Starting up shows no dialog box at all.
  EXPECT_TRUE(dialogs.Shown().empty());
}

// A program owns its window flags and its reload sequence: nothing that an
// earlier program in the same process left behind reaches the next one.
TEST_F(ProgramTest, ASecondProgramStartsFromNothingTheFirstLeft) {
  Coordinator().BeginEditing();
  State().BoundaryEditForced = true;
  State().ResultQuantity = TResultQuantityId::VonMisesStress;
  // This extra reload moves the first program's serial past its start-up refresh, so a serial of 1
  // after the restart shows that the count began again.
  P().MainViewerForm.ReloadMenuItem.Click();
  program.reset();
  Start();
  EXPECT_FALSE(State().EditingLock);
  EXPECT_TRUE(Main().FileMenu.Enabled());
  EXPECT_FALSE(State().BoundaryEditForced);
  EXPECT_EQ(State().ResultQuantity, TResultQuantityId{});
  // The main viewer comes first in the refresh at start.
  EXPECT_EQ(P().MainViewerForm.LastReloadSerial(), 1u);
}

TEST_F(ProgramTest, TheMainControlWindowKeepsItsHeight) {
  ASSERT_TRUE(WaitUntil([&] { return Main().Window()->isVisible(); }));
  // The user's resize keeps its width of 640, but the height goes back to 70.
  Main().Window()->resize(640, 200);
  ASSERT_TRUE(WaitUntil([&] { return Main().Height() == 70 && Main().Width() == 640; }));
  // A height set through the form is pulled back to 70 as well.
  Main().SetHeight(30);
  ASSERT_TRUE(WaitUntil([&] { return Main().Height() == 70; }));
}

TEST_F(ProgramTest, TheBlockInfoWindowFollowsTheGridBlockViewerAfterTheUserMovesIt) {
  platform::TForm& viewer = P().BlockViewerForm;
  ASSERT_TRUE(WaitUntil([&] { return viewer.Window()->isVisible(); }));
  // Gives the start-up placement time to finish before the move, so the move below is the last one
  // made.
  Pump(400ms);
  viewer.Window()->move(300, 300);
  // The block info window goes right below the grid block viewer: its top is the viewer's new top
  // plus the viewer's height, and its left is the same 300.
  ASSERT_TRUE(WaitUntil([&] { return P().BlockInfoViewerForm.Top() == 300 + viewer.Height(); }));
  EXPECT_EQ(P().BlockInfoViewerForm.Left(), 300);
}

} // namespace
} // namespace orvane::testing
