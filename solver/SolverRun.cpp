/*
 * Parses the command line and runs one job. The job is read locally, then materials, triangles,
 * supports and strengths are checked. It then takes one of three paths: the factor-of-safety
 * search, the elasto-plastic load path to factor 1, or one linear solve. Each path ends by passing
 * its result rows to WriteResultFileOnRanks; after that, only rank 0 handles the safety file and
 * prints the summary. Any exception is caught in RunSolver and becomes one error line on rank 0
 * and exit status 1. The start time and the progress object are shared by all three paths.
 */
#include "solver/SolverRun.h"

#include "model/NumberText.h"
#include "solver/Assembly.h"
#include "solver/DistributedInput.h"
#include "solver/JobChecks.h"
#include "solver/LinearSystem.h"
#include "solver/LocalChecks.h"
#include "solver/LocalJob.h"
#include "solver/NodalResults.h"
#include "solver/PlasticResults.h"
#include "solver/PlasticSolver.h"
#include "solver/Progress.h"
#include "solver/ResultFile.h"
#include "solver/ResultOutput.h"
#include "solver/SafetyFile.h"
#include "solver/SafetySearch.h"
#include "solver/SolverError.h"
#include "solver/SolverInput.h"

#include <petscsys.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

namespace orvanesolve {

const char* const kUsage =
    "usage: orvanesolve [--plane-stress] [--direct | --iterative]\n"
    "                   [--safety [--safety-tolerance T]] [PETSc options]\n"
    "       orvanesolve --help | --version\n"
    "Reads in.txt of the working directory and the files it names, writes the result file.\n"
    "  --plane-stress  plane stress instead of plane strain\n"
    "  --direct        sparse Cholesky factorization (MUMPS)\n"
    "  --iterative     conjugate gradients with two-level multigrid (GAMG on the corners)\n"
    "  --safety        the factor of safety by strength reduction (Mohr-Coulomb)\n"
    "  --safety-tolerance T  bracket width relative to the factor (default 0.01)\n"
    "Run on several processes with: mpirun -np N orvanesolve\n";

// argv[0] and null entries pass through untouched. Recognised options are removed; for repeated
// method flags the last one wins. Only the first unknown "--" argument is recorded; later ones
// stay in the remainder for PETSc. "--safety-tolerance" consumes the next argument whenever one
// exists, even an invalid one, so a bad value never reaches PETSc. "0.05" sets 0.05; "2" sets
// Faulty and is still consumed; a final bare "--safety-tolerance" sets Faulty and consumes
// nothing.
TSolverOptions TakeOptions(std::vector<char*>& args) {
  TSolverOptions o;
  std::vector<char*> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const char* a = args[i];
    if (i == 0 || a == nullptr) {
      rest.push_back(args[i]);
      continue;
    }
    if (std::strcmp(a, "--plane-stress") == 0)
      o.Mode = TPlaneMode::Stress;
    else if (std::strcmp(a, "--direct") == 0)
      o.Method = TSolveMethod::Direct;
    else if (std::strcmp(a, "--iterative") == 0)
      o.Method = TSolveMethod::Iterative;
    else if (std::strcmp(a, "--safety") == 0)
      o.Safety = true;
    else if (std::strcmp(a, "--safety-tolerance") == 0) {
      double t = 0.0;
      const bool given = i + 1 < args.size() && args[i + 1] != nullptr;
      if (given && orvane::ParseReal(args[i + 1], t) && t > 0.0 && t < 1.0)
        o.SafetyTolerance = t;
      else if (o.Faulty.empty())
        o.Faulty = "--safety-tolerance needs a number above 0 and below 1";
      if (given)
        ++i;
    } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)
      o.Help = true;
    else if (std::strcmp(a, "--version") == 0)
      o.Version = true;
    else if (a[0] == '-' && a[1] == '-' && o.Unknown.empty())
      o.Unknown = a;
    else
      rest.push_back(args[i]);
  }
  // Replaces the arguments with the remainder, which is what PETSc sees.
  args = rest;
  return o;
}

namespace {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

bool IsRoot() {
  return Rank() == 0;
}

// The factorization of every tangent unless asked otherwise: see
// docs/SOLVER.md for the measurement.
TTangentSolve TangentWay(const TSolverOptions& options) {
  // Both Auto and Direct map to the direct solve; only --iterative chooses the preconditioned one.
  return options.Method == TSolveMethod::Iterative ? TTangentSolve::Preconditioned
                                                   : TTangentSolve::Direct;
}

// Formats seconds with two decimals, so 3.14159 gives "3.14".
std::string FixedSeconds(double seconds) {
  char text[40];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

std::string NoEquilibrium(double loadFactor) {
  return "no equilibrium past load factor " + LoadFactorText(loadFactor);
}

// With no nodes the solve is skipped, but an empty result file is still written. An unconverged
// path becomes an error naming the last load factor reached. Every rank calls the writer; only
// rank 0 goes on to the summary. The point count is three per element, one per Gauss point, so 100
// elements report "of 300".
int RunPlastic(const TLocalJob& job, const TSupports& supports, const TSolverOptions& options,
               TProgress& progress, TClock::time_point start) {
  std::vector<double> rows;
  int steps = 0;
  std::int64_t yielded = 0;
  if (job.NodeCount > 0) {
    TPlasticSolver solver(job, supports, TangentWay(options));
    progress.Stage("load factor 0");
    const TPathResult path = solver.Run(1.0, progress, true);
    if (!path.Converged)
      throw ESolverError(NoEquilibrium(path.LoadFactor) + ": the structure cannot carry its loads");
    const TPlasticSolver::TState state = solver.Keep();
    rows = solver.ResultRows(state);
    yielded = solver.YieldedPoints(state);
    steps = path.Steps;
  }
  progress.Stage("writing");
  WriteResultFileOnRanks(job.Run.ResultFile,
                         InFileOrder(job, std::move(rows), kPlasticResultColumns),
                         kPlasticResultColumns);
  if (!IsRoot())
    return 0;
  // This run computes no factor of safety, so the safety file that belongs to this result file is
  // removed.
  RemoveSafetyFile(job.Run.ResultFile);
  char text[300];
  std::snprintf(text, sizeof text,
                "%lld nodes, %lld elements, load factor 1 reached in %d steps, %lld of %lld "
                "integration points yielded, solved in %.2f s",
                static_cast<long long>(job.NodeCount), static_cast<long long>(job.ElementCount),
                steps, static_cast<long long>(yielded),
                3LL * static_cast<long long>(job.ElementCount), SecondsSince(start));
  progress.Done(text);
  return 0;
}

// Each trial factor either starts a fresh path or continues strength reduction from the last
// converged state. Continuing happens when that state's factor lies below the trial. The strength
// step is bounded by max(1e-4, 0.25 × tolerance × lowerFactor). With tolerance 0.01 and
// lowerFactor 1.2 that bound is 0.003.
int RunSafety(const TLocalJob& job, const TSupports& supports, const TSolverOptions& options,
              TProgress& progress, TClock::time_point start) {
  if (job.NodeCount == 0)
    throw ESolverError("the factor of safety needs a mesh: the job has no nodes");
  TPlasticSolver solver(job, supports, TangentWay(options));
  std::optional<TPlasticSolver::TState> lower;
  double lowerFactor = 0.0;
  const TSafetySearch search = SearchSafetyFactor(options.SafetyTolerance, [&](double factor) {
    TTrialRecords records;
    // Every trial above a factor that converged goes on from that state;
    // its strength steps need not be finer than the bracket's resolution.
    const bool goOn = lower && lowerFactor < factor;
    const TPathResult path =
        goOn ? solver.Reduce(*lower, lowerFactor, factor,
                             std::max(1e-4, 0.25 * options.SafetyTolerance * lowerFactor), progress,
                             false)
             : solver.Run(factor, progress, false);
    TTrial t;
    t.Factor = factor;
    t.Converged = path.Converged;
    t.LoadFactor = path.LoadFactor;
    t.Steps = path.Steps;
    t.Iterations = path.Iterations;
    t.LargestDisplacement = path.LargestDisplacement;
    // A continued trial that fails but got past lowerFactor yields two records. The first is a
    // converged record at the reached factor, carrying the iterations up to it. The second is the
    // failed trial, with 0 steps and the remaining iterations. For example, lower 1.2 and trial
    // 1.5 failing after reaching 1.35 give records at 1.35 (converged) and 1.5 (failed).
    if (goOn && !path.Converged && path.ReachedFactor > lowerFactor) {
      // The divisor it reached carried the loads: a record of its own,
      // with the steps and iterations that reached it.
      TTrial reached = t;
      reached.Factor = path.ReachedFactor;
      reached.Converged = true;
      reached.Iterations = path.ReachedIterations;
      t.Steps = 0;
      t.Iterations = path.Iterations - path.ReachedIterations;
      records.push_back(reached);
      progress.Stage("F = " + ShortReal(reached.Factor) + ": converged in " +
                     std::to_string(reached.Steps) + " steps");
    }
    records.push_back(t);
    // The search raises its lower end with every factor that converges, so
    // the newest such state is the bracket's.
    if (path.Converged || records.size() == 2) {
      lower = solver.Keep();
      lowerFactor = records.front().Factor;
    }
    std::string verdict = "converged in " + std::to_string(t.Steps) + " steps";
    if (!path.Converged)
      verdict = goOn ? "no equilibrium past F = " + ShortReal(path.ReachedFactor)
                     : NoEquilibrium(path.LoadFactor);
    progress.Stage("F = " + ShortReal(factor) + ": " + verdict);
    return records;
  });
  if (!search.Found)
    throw ESolverError(search.Failure);
  // The written results come from the kept state at the bracket's lower end.
  std::vector<double> rows = solver.ResultRows(*lower);
  progress.Stage("writing");
  WriteResultFileOnRanks(job.Run.ResultFile,
                         InFileOrder(job, std::move(rows), kPlasticResultColumns),
                         kPlasticResultColumns);
  if (!IsRoot())
    return 0;
  // The safety file is written only on rank 0, after every rank has called the result writer.
  WriteSafetyFile(SafetyFilePath(job.Run.ResultFile), search);
  progress.Done("factor of safety " + ShortReal(search.Lower) + ", bracket " +
                ShortReal(search.Lower) + " " + ShortReal(search.Upper) + ", " +
                std::to_string(search.Trials.size()) + " trials, solved in " +
                FixedSeconds(SecondsSince(start)) + " s");
  return 0;
}

} // namespace

// The rank is read once, and only rank 0's progress prints. All checks run before any solve.
// --safety without a Mohr-Coulomb material is refused, and --safety takes precedence over the
// plain plastic path.
int RunSolver(const std::string& runDescriptionPath, const TSolverOptions& options) {
  PetscMPIInt rank = 0;
  MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
  TProgress progress(rank == 0);
  const auto start = TClock::now();
  try {
    progress.Stage("reading");
    const TLocalJob job = ReadLocalJob(runDescriptionPath);
    progress.Stage("checking");
    CheckMaterialsOnRanks(job, options.Mode);
    CheckTrianglesOnRanks(job);
    CheckHeldOnRanks(job);
    CheckStrengths(job.Materials, options.Mode);
    const bool plastic = AnyMohrCoulomb(job.Materials);
    if (options.Safety && !plastic)
      throw ESolverError("the factor of safety needs a Mohr-Coulomb material");
    const TSupports supports = LocalSupports(job);
    if (options.Safety)
      return RunSafety(job, supports, options, progress, start);
    if (plastic)
      return RunPlastic(job, supports, options, progress, start);
    TSolveReport report;
    std::vector<double> u;
    if (job.NodeCount > 0)
      u = SolveDisplacements(job, options.Mode, supports, options.Method, progress, report);
    progress.Stage("writing");
    WriteResultFileOnRanks(job.Run.ResultFile,
                           InFileOrder(job, NodalResults(job, options.Mode, u), kResultColumns),
                           kResultColumns);
    if (rank == 0) {
      RemoveSafetyFile(job.Run.ResultFile);
      std::string way = report.Method.empty() ? "nothing to" : report.Method + ",";
      // An iterative solve adds its count, e.g. "iterative (42 iterations),"; an empty Method
      // means no solve ran.
      if (report.Method == "iterative")
        way = "iterative (" + std::to_string(report.Iterations) + " iterations),";
      char text[200];
      std::snprintf(text, sizeof text, "%lld nodes, %lld elements, %s solved in %.2f s",
                    static_cast<long long>(job.NodeCount), static_cast<long long>(job.ElementCount),
                    way.c_str(), SecondsSince(start));
      progress.Done(text);
    }
    // Every exception ends here and gives status 1.
    return 0;
  } catch (const std::exception& e) {
    // Once, as the last line of the progress: a watcher that merges both
    // channels, and a person at a terminal, would read a second copy on
    // standard error as a second fault.
    if (rank == 0)
      progress.Error(e.what());
    return 1;
  }
}

} // namespace orvanesolve
