// Analyze Mode: the menus of its two states, the solver input written under
// the start-up directory, the solver started for real in its folder, and
// the Pressure and Energy choices; About.

#include "analysis/ResultQuantities.h"
#include "coordination/Coordinator.h"
#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"

#include <chrono>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;

// Under joins a relative path onto the start-up directory, where the solver input, the description
// and the result live.
class AnalyzeModeTest : public ProgramTest {
protected:
  std::filesystem::path Under(const char* suffix) const { return startup.Path() / suffix; }
  // Removes the input, the description and the result so that each round sees them written afresh;
  // a file that is already missing is no error.
  void RemoveInputAndResult() {
    for (const char* file : {"in/data.iel", "in/data.nnd", "Analyze/in.txt", "out/data.plr"})
      std::filesystem::remove(Under(file));
  }
  // Normal state: analysis off, Run Analyze disabled, File and Edit usable, the result viewer
  // hidden.
  void ExpectNormalMenus() {
    EXPECT_FALSE(State().AnalysisMode);
    EXPECT_FALSE(Main().AnalyzeModeMenuItem.Checked());
    EXPECT_FALSE(Main().RunAnalyzeMenuItem.Enabled());
    EXPECT_TRUE(Main().FileMenu.Enabled());
    EXPECT_TRUE(Main().EditMenu.Enabled());
    EXPECT_FALSE(P().AnalyzeResultViewerForm.Visible());
  }
  // Analysis state: File and Edit are disabled, so Open and Save As refuse the user click, while
  // Tools and Help stay usable.
  void ExpectAnalysisMenus() {
    EXPECT_TRUE(State().AnalysisMode);
    EXPECT_TRUE(Main().AnalyzeModeMenuItem.Checked());
    EXPECT_TRUE(Main().RunAnalyzeMenuItem.Enabled());
    EXPECT_FALSE(Main().FileMenu.Enabled());
    EXPECT_FALSE(Main().EditMenu.Enabled());
    EXPECT_FALSE(Main().OpenMenuItem.ClickAsUser());
    EXPECT_FALSE(Main().SaveAsMenuItem.ClickAsUser());
    EXPECT_TRUE(Main().ToolsMenu.Enabled());
    EXPECT_TRUE(Main().HelpMenu.Enabled());
  }
};

TEST_F(AnalyzeModeTest, EnteredLeftAndEnteredAgainWithTheSolverReallyRunning) {
#ifndef ORVANE_STUBSOLVER
  // Skipped when the build did not define the stub solver's path.
  GTEST_SKIP() << "no stubsolver in this build";
#else
  // The stub solver goes into the Analyze folder, the program path that the recorded start is
  // checked against.
  std::filesystem::copy_file(ORVANE_STUBSOLVER, Under("Analyze/stubsolver"));
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  ExpectNormalMenus();

  // Two rounds show that analysis mode can be entered again after leaving it.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RemoveInputAndResult();
    ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
    ExpectAnalysisMenus();
    for (const char* file : {"in/data.iel", "in/data.nnd", "Analyze/in.txt"}) {
      EXPECT_TRUE(std::filesystem::exists(Under(file))) << file;
    }
    const std::string description = ReadFile(Under("Analyze/in.txt"));
    const std::string root = startup.Path().string();
    // The description names the node file, then the element file, on consecutive CR LF lines as
    // absolute paths under the start-up directory.
    EXPECT_NE(description.find("\r\n" + root + "/in/data.nnd\r\n" + root + "/in/data.iel\r\n"),
              std::string::npos)
        << description;
    EXPECT_NE(description.find(root + "/out/data.plr\r\n"), std::string::npos);

    // One recorded start per round so far: one after round 1, two after round 2.
    ASSERT_EQ(shellOpen.starts.size(), static_cast<std::size_t>(round));
    EXPECT_EQ(shellOpen.starts.back().Program, root + "/Analyze/stubsolver");
    // The working folder is the Analyze folder, given with a trailing slash.
    EXPECT_EQ(shellOpen.starts.back().WorkingFolder, root + "/Analyze/");

    // One result line per node of the node file, once the solver is done.
    const std::string nodes = ReadFile(Under("in/data.nnd"));
    // The newline count of the node file sets how many result lines to wait for.
    const auto nodeLines = std::count(nodes.begin(), nodes.end(), '\n');
    ASSERT_GT(nodeLines, 0);
    ASSERT_TRUE(WaitUntil(
        [&] {
          const std::string result = ReadFile(Under("out/data.plr"));
          return std::count(result.begin(), result.end(), '\n') == nodeLines;
        },
        20000ms));

    // The results are shown once the watched solver has ended.
    ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 20000ms));
    EXPECT_TRUE(Main().MessageLabel.Caption().starts_with("Message: Solved in "))
        << Main().MessageLabel.Caption();
    ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
    EXPECT_EQ(State().ResultQuantity, TResultQuantityId::Pressure);
    EXPECT_TRUE(P().AnalyzeResultViewerForm.Visible());
    // The reload count rises by one per choice: round 1 gives 1 then 2, round 2 gives 3 then 4, so
    // nothing else reloads the viewer between the rounds.
    EXPECT_EQ(P().AnalyzeResultViewerForm.ReloadCount(), static_cast<std::uint64_t>(2 * round - 1));
    ASSERT_TRUE(Main().EnergyMenuItemLV2.ClickAsUser());
    EXPECT_EQ(State().ResultQuantity, TResultQuantityId::Energy);
    EXPECT_EQ(P().AnalyzeResultViewerForm.ReloadCount(), static_cast<std::uint64_t>(2 * round));

    ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
    ExpectNormalMenus();
    EXPECT_TRUE(std::filesystem::exists(Under("out/data.plr"))) << "leaving removes no file";
  }
  // Across both rounds the only dialog is the one from OpenAs.
  EXPECT_TRUE(dialogs.Shown().size() == 1) << "only the open dialog";
#endif
}

TEST_F(AnalyzeModeTest, AMissingInputFolderStopsBeforeTheSolverAndLeavingStillWorks) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  // With the in folder gone, the input cannot be written and the solver is never reached.
  std::filesystem::remove_all(Under("in"));
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  // The first dialog belongs to OpenAs; the second is the message about the failure.
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].Kind, platform::TDialogKind::Message);
  EXPECT_FALSE(dialogs.Shown()[1].Text.empty());
  EXPECT_TRUE(shellOpen.starts.empty());
  // Analysis mode stays entered though nothing started, and leaving it still restores the normal
  // menus.
  ExpectAnalysisMenus();
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ExpectNormalMenus();
}

// A model the solver would refuse is not written and not started: the
// message box gives the whole reason, and the input of the last run stays.
TEST_F(AnalyzeModeTest, AModelTheSolverWouldRefuseIsNeitherWrittenNorStarted) {
  CopyExample("numbering2x1");
  CopyExample("default1x1");
  // Each case pairs a project with the exact message its model must produce.
  const struct {
    const char* Project;
    std::string Reason;
  } cases[] = {
      {"numbering2x1.poj", "Material 1 cannot be solved: PossionRate 1 must lie below 0.5. Change "
                           "it in the material editor."},
      {"default1x1.poj",
       "The structure is not held: the part containing block 1 can still move sideways and up and "
       "down, and turn. Set the codes of iu and iv to 0 (held) on a kinematic boundary of that "
       "part."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Project);
    dialogs.Clear();
    ASSERT_TRUE(OpenAs(Project(c.Project)));
    // Marks the element file as left from a last run, so any rewrite would show.
    std::ofstream(Under("in/data.iel"), std::ios::binary) << "last run\r\n";
    ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[1].Kind, platform::TDialogKind::Message);
    EXPECT_EQ(dialogs.Shown()[1].Text, c.Reason);
    // A refused model leaves analysis mode off.
    ExpectNormalMenus();
    EXPECT_EQ(ReadFile(Under("in/data.iel")), "last run\r\n");
    EXPECT_FALSE(std::filesystem::exists(Under("Analyze/in.txt")));
    EXPECT_TRUE(shellOpen.starts.empty());
  }
}

// Ending an edit enables the Analyze menu also before any project is open:
// the empty model then goes to the solver as an empty problem.
TEST_F(AnalyzeModeTest, WithNothingOpenTheInputIsEmpty) {
  // Beginning and ending an edit with no project open is enough to make Analyze Mode reachable.
  Coordinator().BeginEditing();
  Coordinator().EndEditing();
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(ReadFile(Under("in/data.iel")), "");
  EXPECT_EQ(ReadFile(Under("in/data.nnd")), "");
  const std::string description = ReadFile(Under("Analyze/in.txt"));
  // Only the first line of the description is compared.
  EXPECT_EQ(description.substr(0, description.find("\r\n")), "0 0 2 6 0 0");
  EXPECT_EQ(shellOpen.starts.size(), 1u);
}

// The editors whose reload disables the other windows for a moment give them
// back, but File and Edit stay out of reach while analysis mode is on.
TEST_F(AnalyzeModeTest, AnEditorsReloadInAnalysisModeKeepsFileAndEditDisabled) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  // Each viewer item is paired with the editor whose Reload item is then clicked.
  const std::pair<platform::TMenuItem*, editors::TEditorForm*> editors[] = {
      {&Main().LinearDivisionViewerMenuItem, &P().LinearDivisionEditorForm},
      {&Main().NodeViewerMenuItem, &P().NodeEditorForm},
      {&Main().PieceViewerMenuItem, &P().PieceEditorForm},
  };
  for (const auto& [item, editor] : editors) {
    SCOPED_TRACE(editor->Name());
    ASSERT_TRUE(item->ClickAsUser());
    ASSERT_TRUE(editor->ReloadMenuItem.ClickAsUser());
    ExpectAnalysisMenus();
    // After each reload the main window is enabled again, while File and Edit stay disabled.
    EXPECT_TRUE(Main().Enabled());
  }
}

TEST_F(AnalyzeModeTest, RunAnalyzeIsOutOfReachOutsideAnalysisMode) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  // Outside analysis mode the Pressure and Energy items refuse the user click, so no quantity is
  // chosen and the viewer stays hidden.
  EXPECT_FALSE(Main().PressureMenuItemLV2.ClickAsUser());
  EXPECT_FALSE(Main().EnergyMenuItemLV2.ClickAsUser());
  EXPECT_EQ(State().ResultQuantity, TResultQuantityId::None);
  EXPECT_FALSE(P().AnalyzeResultViewerForm.Visible());
}

TEST_F(AnalyzeModeTest, AboutStartsWithTheBuild) {
  ASSERT_TRUE(Main().AboutOrvaneMenuItem.ClickAsUser());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  const std::string& text = dialogs.Shown()[0].Text;
  // The first line of the About text names the build, and a Version line follows somewhere after a
  // newline.
  EXPECT_EQ(text.substr(0, text.find('\n')), "Orvane Build 3");
  EXPECT_NE(text.find("\nVersion "), std::string::npos);
}

} // namespace
} // namespace orvane::testing
