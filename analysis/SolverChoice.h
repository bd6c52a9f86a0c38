#pragma once
// Which solver program Analyze Mode and orvane-batch start: the real solver
// when it has been installed in the solver folder, else the stand-in that
// every start-up directory holds.

#include <string>

namespace orvane {

inline constexpr const char* kRealSolverName = "orvanesolve";
inline constexpr const char* kStubSolverName = "stubsolver";

// kRealSolverName when `solverFolder` (with its trailing separator, as
// TAnalysisPaths::SolverFolder has it) holds a regular file of that name that
// this user may run; kStubSolverName otherwise.
std::string SolverProgramIn(const std::string& solverFolder);

} // namespace orvane
