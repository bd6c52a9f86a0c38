#pragma once
// A seeded random exerciser of the whole window program. It starts the
// program in a start-up directory of its own (in, out, Analyze with the
// solver, the example projects), makes the help's first model through the
// windows, then takes random steps as a user would:
// menu items of every window, the buttons, typing into grid cells and edit
// boxes good texts and bad, clicks and drags in the viewers, close requests
// to every window, with every box answered at random. Each step runs inside
// the program's own event loop. After each step it checks that nothing
// escaped a handler, that the windows can still be used, that the editing
// lock is held exactly while an editor edits, that File and Edit are
// disabled exactly while the lock is held or analysis mode is on, and that a
// close of the main control window that is not refused ends the program.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvane::testing {

struct TFinding {
  // A short name of what went wrong, such as "escaped-error".
  std::string Kind;
  std::string Detail;
  std::uint64_t Seed = 0;
  // The number of the step, from 1, within the run of its seed.
  std::uint64_t Step = 0;
  // The steps that led to it, the last one last.
  std::vector<std::string> Trail;
  // Listed among the known faults.
  bool Known = false;
};

struct TExerciseResult {
  std::uint64_t Actions = 0;
  std::vector<TFinding> Findings;
  // How often the run reached states worth reaching ("editing", "analysis
  // mode", "program ended", ...), to show that the steps get somewhere.
  std::map<std::string, std::uint64_t> Reached;
};

// Runs `actions` random steps from `seed`, then closes the program as its
// last step. Needs the QApplication of the test program; changes the current
// directory while it runs and restores it afterwards.
TExerciseResult Exercise(std::uint64_t seed, std::uint64_t actions);

// The finding as one line, with its seed and step, and its trail below it.
std::string Describe(const TFinding& finding);

} // namespace orvane::testing
