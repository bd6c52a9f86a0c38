// The solver started by Analyze Mode is watched: the real solver is chosen
// when the solver folder holds one, its progress and its end reach the
// message line, results are refused while it runs, and a new analysis waits
// for the last one's solver.

#include "analysis/ResultQuantities.h"
#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"

#include <chrono>
#include <fstream>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;

class SolverWatchTest : public ProgramTest {
protected:
  std::filesystem::path Under(const char* suffix) const { return startup.Path() / suffix; }
  // A solver of our own in the solver folder under the real solver's name.
  void InstallSolver(const std::string& body) {
    const auto path = Under("Analyze/orvanesolve");
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  std::string Gate() const { return (startup.Path() / "gate").string(); }
  std::string Message() { return Main().MessageLabel.Caption(); }
};

TEST_F(SolverWatchTest, TheRealSolversProgressAndEndReachTheMessageLineAndResultsWaitForIt) {
  InstallSolver("echo 'progress: reading'\necho 'progress: assembling 50%'\n"
                "while [ ! -e '" +
                Gate() +
                "' ]; do sleep 0.02; done\n"
                "echo 'done: 174 nodes, 70 elements, direct, solved in 1.25 s'\n");
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_EQ(shellOpen.starts.size(), 1u);
  EXPECT_EQ(shellOpen.starts[0].Program, startup.Path().string() + "/Analyze/orvanesolve");
  ASSERT_TRUE(WaitUntil([&] { return Message() == "Message: assembling 50%"; })) << Message();

  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  EXPECT_FALSE(P().AnalyzeResultViewerForm.Visible());
  EXPECT_EQ(dialogs.Texts().back(), shell::kSolverStillRunning);

  // Leaving and entering again while it runs would write its input under it.
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_EQ(dialogs.Texts().back(), shell::kSolverRunsOn);
  EXPECT_FALSE(State().AnalysisMode);
  EXPECT_EQ(shellOpen.starts.size(), 1u);

  std::ofstream(Gate()) << "";
  ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 10000ms));
  EXPECT_EQ(Message(), "Message: Solved in 1.25 s");
  EXPECT_EQ(dialogs.Texts().back(), shell::kSolverRunsOn) << "a success opens no box";
}

// The message line has room for one line; the box has the whole story.
TEST_F(SolverWatchTest, AFailureOpensABoxWithEverythingTheSolverWrote) {
  InstallSolver("echo 'progress: reading'\necho 'block 3 is held at no node' >&2\n"
                "echo 'error: the structure is not held'\nexit 1\n");
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  dialogs.Clear();
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(WaitUntil([&] { return !dialogs.Shown().empty(); }, 10000ms));
  EXPECT_EQ(Message(), "Message: the structure is not held");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Message);
  EXPECT_EQ(dialogs.Shown()[0].Text, "The solver failed with exit status 1\n\nprogress: "
                                     "reading\nblock 3 is held at no node\nerror: the structure "
                                     "is not held");
}

TEST_F(SolverWatchTest, ASolversFailureShowsItsReasonAndAMissingSolverSaysSo) {
  struct TCase {
    const char* body;
    const char* message;
    // What the Run Analyze items say afterwards, less "The last analysis
    // failed: ".
    const char* reason;
  };
  const TCase cases[] = {
      {"echo 'progress: reading'\necho 'error: the structure is not held' >&2\n"
       "echo 'error: the structure is not held'\nexit 1\n",
       "Message: the structure is not held", "the structure is not held"},
      {"exit 4\n", "Message: The solver failed with exit status 4",
       "The solver failed with exit status 4"},
      {"kill -9 $$\n", "Message: The solver stopped abnormally; the previous result is kept",
       "The solver stopped abnormally"},
  };
  // A result from before, which must not pass for the failed solve's.
  std::ofstream(Under("out/data.plr")) << "0 0\r\n";
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.body);
    InstallSolver(c.body);
    ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
    ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 10000ms));
    Pump(50ms);
    EXPECT_EQ(Message(), c.message);
    ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
    EXPECT_EQ(dialogs.Texts().back(), std::string("The last analysis failed: ") + c.reason);
    EXPECT_FALSE(P().AnalyzeResultViewerForm.Visible());
    ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  }
}

TEST_F(SolverWatchTest, WithoutTheRealSolverTheStandInIsStartedAndTimed) {
#ifndef ORVANE_STUBSOLVER
  GTEST_SKIP() << "no stubsolver in this build";
#else
  std::filesystem::copy_file(ORVANE_STUBSOLVER, Under("Analyze/stubsolver"));
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_EQ(shellOpen.starts.size(), 1u);
  EXPECT_EQ(shellOpen.starts[0].Program, startup.Path().string() + "/Analyze/stubsolver");
  ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 10000ms));
  Pump(50ms);
  EXPECT_TRUE(Message().starts_with("Message: Solved in ")) << Message();
  EXPECT_TRUE(Message().ends_with(" s")) << Message();
#endif
}

TEST_F(SolverWatchTest, ASolverThatCannotStartIsNamed) {
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(WaitUntil([&] {
    return Message() == "Message: The solver could not be started: " + startup.Path().string() +
                            "/Analyze/stubsolver";
  })) << Message();
}

// An editor that edits while the last solver ends keeps its message line.
TEST_F(SolverWatchTest, AnEditorsMessageIsNotOverwrittenByTheSolver) {
  InstallSolver("while [ ! -e '" + Gate() +
                "' ]; do sleep 0.02; done\n"
                "echo 'done: 1 nodes, solved in 2 s'\n");
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().MaterialViewerMenuItem.ClickAsUser());
  P().MaterialEditorForm.ModifyButton.Click();
  const std::string editing = Message();
  ASSERT_TRUE(editing.starts_with("Message: Editing")) << editing;
  std::ofstream(Gate()) << "";
  ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 10000ms));
  Pump(50ms);
  EXPECT_EQ(Message(), editing);
}

// The further Run Analyze items follow the result file as soon as it
// changes, without the submenu being opened: the accessibility bus and the
// keyboard see them as a user who opens the menu does.
TEST_F(SolverWatchTest, TheFurtherQuantitiesFollowTheResultWithoutTheMenuOpened) {
  const auto item = [&](TResultQuantityId id) -> platform::TMenuItem& {
    return *Main().RunAnalyzeMenuItem.Find(FindResultQuantity(id)->MenuItemName);
  };
  const auto solverWriting = [&](int columns) {
    std::string row;
    for (int c = 0; c < columns; ++c)
      row += c ? " 0.5" : "0.5";
    return "printf '" + row + "\\r\\n' > ../out/data.plr\necho 'done: solved in 0.5 s'\n";
  };
  struct TCase {
    int Columns;
    bool Stresses, PlasticStrain;
  };
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  for (const TCase& c : {TCase{8, true, false}, TCase{2, false, false}, TCase{9, true, true}}) {
    SCOPED_TRACE(std::to_string(c.Columns) + " columns");
    InstallSolver(solverWriting(c.Columns));
    ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
    ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 10000ms)) << Message();
    EXPECT_EQ(item(TResultQuantityId::VonMisesStress).Enabled(), c.Stresses);
    EXPECT_EQ(item(TResultQuantityId::StressX).Enabled(), c.Stresses);
    EXPECT_EQ(item(TResultQuantityId::PlasticStrain).Enabled(), c.PlasticStrain);
    ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  }
  // A program started beside a result left by an earlier one.
  program.reset();
  Start();
  EXPECT_TRUE(item(TResultQuantityId::PlasticStrain).Enabled());
  EXPECT_TRUE(item(TResultQuantityId::XDisplacement).Enabled());
}

} // namespace
} // namespace orvane::testing
