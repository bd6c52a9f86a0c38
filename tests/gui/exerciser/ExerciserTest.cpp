// The random exerciser of the windows, run briefly from a few fixed seeds;
// tests/gui/run-exerciser.sh runs it for longer from ever new seeds.

#include "tests/gui/exerciser/Exerciser.h"
#include "platform/Application.h"
#include "tests/gui/exerciser/RandomDialogs.h"
#include "tests/gui/exerciser/SolverShell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

namespace orvane::testing {
namespace {

void Report(const TExerciseResult& result, std::uint64_t& unknown) {
  for (const TFinding& finding : result.Findings) {
    std::cout << Describe(finding) << std::flush;
    if (!finding.Known)
      ++unknown;
  }
}

// The exerciser tells an error that escaped a handler from a box that a
// handler shows on purpose.
TEST(ExerciserDialogs, AnEscapedErrorIsToldFromTheProgramsOwnBoxes) {
  std::mt19937_64 random(1);
  TRandomDialogs dialogs(random);
  TSolverShell shell;
  platform::TApplication application(dialogs, shell);
  platform::RunHandler([&] { dialogs.ShowMessage("Please finish the current editing"); });
  platform::RunHandler([] { throw std::out_of_range("grid row 9"); });
  platform::RunHandler([&] {
    try {
      throw std::runtime_error("handled inside");
    } catch (const std::exception&) {
    }
    dialogs.ShowMessage("after a handled error");
  });
  ASSERT_EQ(dialogs.Shown().size(), 3u);
  EXPECT_FALSE(dialogs.Shown()[0].EscapedError);
  EXPECT_TRUE(dialogs.Shown()[1].EscapedError);
  EXPECT_EQ(dialogs.Shown()[1].Text, "Range check error");
  EXPECT_FALSE(dialogs.Shown()[2].EscapedError);
}

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers every step costs several times as much: fewer steps
// keep the test as short, and the plain build shows how far the steps get.
constexpr std::uint64_t kStepsPerSeed = 50;
constexpr bool kCheckReach = false;
#else
constexpr std::uint64_t kStepsPerSeed = 150;
constexpr bool kCheckReach = true;
#endif

TEST(Exerciser, FixedSeedsMeetNoUnknownFault) {
  TExerciseResult all;
  std::uint64_t unknown = 0;
  for (std::uint64_t seed : {11u, 12u, 13u}) {
    const TExerciseResult result = Exercise(seed, kStepsPerSeed);
    Report(result, unknown);
    all.Actions += result.Actions;
    for (const auto& [state, count] : result.Reached)
      all.Reached[state] += count;
  }
  EXPECT_EQ(unknown, 0u) << "the exerciser met faults that are not known; see above";
  for (const auto& [state, count] : all.Reached)
    std::cout << "reached " << state << ": " << count << "\n";
  // The steps get somewhere: projects are opened and changed, editors edit,
  // results are shown and the program ends.
  if (!kCheckReach)
    return;
  for (const char* state : {"first model analysed", "project open", "unsaved changes", "editing",
                            "analysis mode", "program ended", "undo checked"})
    EXPECT_GT(all.Reached[state], 0u) << state;
}

// ORVANE_EXERCISER_SECONDS=n runs seeds from ORVANE_EXERCISER_SEED (or 1000)
// on until n seconds are up, printing every finding with its seed.
TEST(Exerciser, Soak) {
  const char* seconds = std::getenv("ORVANE_EXERCISER_SECONDS");
  if (!seconds)
    GTEST_SKIP() << "set ORVANE_EXERCISER_SECONDS to run the exerciser for that long";
  const char* first = std::getenv("ORVANE_EXERCISER_SEED");
  const char* perSeed = std::getenv("ORVANE_EXERCISER_ACTIONS");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::stoll(seconds));
  std::uint64_t seed = first ? std::stoull(first) : 1000;
  const std::uint64_t actions = perSeed ? std::stoull(perSeed) : 1000;
  std::uint64_t total = 0, known = 0, unknown = 0, seeds = 0;
  while (std::chrono::steady_clock::now() < until) {
    std::cout << "SEED " << seed << " starts" << std::endl;
    const TExerciseResult result = Exercise(seed, actions);
    Report(result, unknown);
    for (const TFinding& finding : result.Findings)
      known += finding.Known ? 1 : 0;
    total += result.Actions;
    ++seeds;
    std::cout << "SEED " << seed << " done: " << result.Actions << " actions, "
              << result.Findings.size() << " findings" << std::endl;
    ++seed;
  }
  std::cout << "EXERCISER " << total << " actions from " << seeds << " seeds, " << known
            << " known findings, " << unknown << " other findings" << std::endl;
  EXPECT_EQ(unknown, 0u);
}

} // namespace
} // namespace orvane::testing
