#pragma once
// One run of orvanesolve: read the job named by in.txt, check it, solve it,
// write the result. The previous result file stays untouched on every
// failure.

#include "solver/Elasticity.h"
#include "solver/LinearSystem.h"

#include <string>
#include <vector>

namespace orvanesolve {

struct TSolverOptions {
  TPlaneMode Mode = TPlaneMode::Strain;
  TSolveMethod Method = TSolveMethod::Auto;
  // The factor of safety by strength reduction instead of one solve.
  bool Safety = false;
  double SafetyTolerance = 0.01;
  bool Help = false;
  bool Version = false;
  std::string Unknown; // first argument neither ours nor for PETSc
  std::string Faulty;  // why an option's value cannot be used
};

// Takes our own arguments out of argv (argv[0] stays); what is left, options
// starting with a single '-', goes to PETSc.
TSolverOptions TakeOptions(std::vector<char*>& args);

extern const char* const kUsage;

// Needs PETSc initialized. Returns the exit status: 0, or 1 after an error
// line on standard output (rank 0).
int RunSolver(const std::string& runDescriptionPath, const TSolverOptions& options);

} // namespace orvanesolve
