// Analyze > Factor of Safety: it enters analysis mode as Analyze Mode does,
// with the same checks before anything is written, and runs the real
// solver with --safety; the message line follows the trials and ends with
// the factor, and a failure shows the solver's reason as any run's does.

#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"

#include <chrono>
#include <fstream>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;

class SafetyRunTest : public ProgramTest {
protected:
  std::filesystem::path Under(const char* suffix) const { return startup.Path() / suffix; }
  void InstallSolver(const std::string& body) {
    const auto path = Under("Analyze/orvanesolve");
    std::ofstream(path) << "#!/bin/sh\necho \"$@\" > arguments\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  std::string Gate() const { return (startup.Path() / "gate").string(); }
  std::string Message() { return Main().MessageLabel.Caption(); }
  bool InputWritten() const {
    return std::filesystem::exists(Under("in/data.iel")) &&
           std::filesystem::exists(Under("Analyze/in.txt"));
  }
};

TEST_F(SafetyRunTest, TheTrialsReachTheMessageLineAndTheFactorEndsIt) {
  InstallSolver("echo 'progress: F = 1: converged in 6 steps'\n"
                "echo 'progress: F = 1.35: converged in 8 steps'\n"
                "while [ ! -e '" +
                Gate() +
                "' ]; do sleep 0.02; done\n"
                "echo 'progress: F = 1.5: no equilibrium past load factor 0.83'\n"
                "echo 'done: factor of safety 1.39, bracket 1.39 1.3925, 6 trials, solved in "
                "4.5 s'\n");
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  EXPECT_EQ(Main().FactorOfSafetyMenuItem.Caption(), "Factor of Safety");
  ASSERT_TRUE(Main().FactorOfSafetyMenuItem.ClickAsUser());
  ASSERT_EQ(shellOpen.starts.size(), 1u);
  EXPECT_EQ(shellOpen.starts[0].Program, startup.Path().string() + "/Analyze/orvanesolve");
  EXPECT_EQ(shellOpen.starts[0].Arguments, std::vector<std::string>{"--safety"});
  // Analysis mode as Analyze Mode enters it.
  EXPECT_TRUE(State().AnalysisMode);
  EXPECT_TRUE(Main().AnalyzeModeMenuItem.Checked());
  EXPECT_TRUE(Main().RunAnalyzeMenuItem.Enabled());
  EXPECT_FALSE(Main().FileMenu.Enabled());
  EXPECT_FALSE(Main().EditMenu.Enabled());
  EXPECT_TRUE(InputWritten());
  ASSERT_TRUE(WaitUntil([&] { return Message() == "Message: F = 1.35: converged in 8 steps"; }))
      << Message();

  // Asked again while the trials run, it waits for them as Analyze Mode does.
  ASSERT_TRUE(Main().FactorOfSafetyMenuItem.ClickAsUser());
  EXPECT_EQ(dialogs.Texts().back(), shell::kSolverRunsOn);
  EXPECT_EQ(shellOpen.starts.size(), 1u);

  std::ofstream(Gate()) << "";
  ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 10000ms));
  Pump(50ms);
  EXPECT_EQ(Message(), "Message: Factor of safety 1.39");
  EXPECT_EQ(ReadFile(Under("Analyze/arguments")), "--safety\n");
  EXPECT_EQ(dialogs.Texts().back(), shell::kSolverRunsOn) << "a success opens no box";

  // Analyze Mode leaves as ever; entered again, the ordinary solve has no option.
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  EXPECT_FALSE(State().AnalysisMode);
  InstallSolver("echo 'done: 1 nodes, solved in 2 s'\n");
  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_EQ(shellOpen.starts.size(), 2u);
  EXPECT_TRUE(shellOpen.starts[1].Arguments.empty());
  ASSERT_TRUE(WaitUntil([&] { return !shellOpen.SolverRunning(); }, 10000ms));
  Pump(50ms);
  EXPECT_EQ(Message(), "Message: Solved in 2 s");
}

TEST_F(SafetyRunTest, AFailureShowsTheSolversReasonAndItsOutput) {
  InstallSolver("echo 'progress: reading'\n"
                "echo 'error: the factor of safety needs a Mohr-Coulomb material'\nexit 1\n");
  shellOpen.startForReal = true;
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  dialogs.Clear();
  ASSERT_TRUE(Main().FactorOfSafetyMenuItem.ClickAsUser());
  ASSERT_TRUE(WaitUntil([&] { return !dialogs.Shown().empty(); }, 10000ms));
  EXPECT_EQ(Message(), "Message: the factor of safety needs a Mohr-Coulomb material");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Text,
            "The solver failed with exit status 1\n\nprogress: reading\nerror: the factor of "
            "safety needs a Mohr-Coulomb material");
  // Its results are not passed off as the model's.
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  EXPECT_EQ(dialogs.Texts().back(), "The last analysis failed: the factor of safety needs a "
                                    "Mohr-Coulomb material");
  EXPECT_FALSE(P().AnalyzeResultViewerForm.Visible());
}

// Nothing is written or started for a run that cannot give a factor: a
// structure the solver would refuse, or a folder with the stand-in only.
TEST_F(SafetyRunTest, TheChecksComeBeforeAnythingIsWritten) {
  CopyExample("default1x1");
  InstallSolver("echo 'done: factor of safety 1, bracket 1 1.01, 1 trials, solved in 0 s'\n");
  ASSERT_TRUE(OpenAs(Project("default1x1.poj")));
  dialogs.Clear();
  ASSERT_TRUE(Main().FactorOfSafetyMenuItem.ClickAsUser());
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_TRUE(dialogs.Texts()[0].starts_with("The structure is not held")) << dialogs.Texts()[0];
  EXPECT_FALSE(State().AnalysisMode);
  EXPECT_FALSE(Main().AnalyzeModeMenuItem.Checked());
  EXPECT_TRUE(shellOpen.starts.empty());
  EXPECT_FALSE(InputWritten());

  std::filesystem::remove(Under("Analyze/orvanesolve"));
  std::ofstream(Under("Analyze/stubsolver")) << "#!/bin/sh\n";
  std::filesystem::permissions(Under("Analyze/stubsolver"), std::filesystem::perms::owner_all);
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  dialogs.Clear();
  ASSERT_TRUE(Main().FactorOfSafetyMenuItem.ClickAsUser());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{shell::kSafetyNeedsRealSolver});
  EXPECT_FALSE(State().AnalysisMode);
  EXPECT_TRUE(shellOpen.starts.empty());
  EXPECT_FALSE(InputWritten());
}

} // namespace
} // namespace orvane::testing
