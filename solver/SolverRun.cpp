#include "solver/SolverRun.h"

#include "solver/JobChecks.h"
#include "solver/NodalResults.h"
#include "solver/Progress.h"
#include "solver/ResultFile.h"
#include "solver/SolverError.h"
#include "solver/SolverInput.h"

#include <petscsys.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

namespace orvanesolve {

const char* const kUsage =
    "usage: orvanesolve [--plane-stress] [--direct | --iterative] [PETSc options]\n"
    "       orvanesolve --help | --version\n"
    "Reads in.txt of the working directory and the files it names, writes the result file.\n"
    "  --plane-stress  plane stress instead of plane strain\n"
    "  --direct        sparse Cholesky factorization (MUMPS)\n"
    "  --iterative     conjugate gradients with algebraic multigrid (GAMG)\n"
    "Run on several processes with: mpirun -np N orvanesolve\n";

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
    else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)
      o.Help = true;
    else if (std::strcmp(a, "--version") == 0)
      o.Version = true;
    else if (a[0] == '-' && a[1] == '-' && o.Unknown.empty())
      o.Unknown = a;
    else
      rest.push_back(args[i]);
  }
  args = rest;
  return o;
}

int RunSolver(const std::string& runDescriptionPath, const TSolverOptions& options) {
  PetscMPIInt rank = 0;
  MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
  TProgress progress(rank == 0);
  const auto start = std::chrono::steady_clock::now();
  try {
    progress.Stage("reading");
    const TSolverInput in = ReadSolverInput(runDescriptionPath);
    progress.Stage("checking");
    CheckMaterials(in, options.Mode);
    CheckTriangles(in);
    CheckHeld(in);
    const TSupports supports = BuildSupports(in);
    TSolveReport report;
    std::vector<double> u;
    if (!in.Nodes.empty())
      u = SolveDisplacements(in, options.Mode, supports, options.Method, progress, report);
    if (rank == 0) {
      progress.Stage("writing");
      WriteResultFile(in.Run.ResultFile, NodalResults(in, options.Mode, u), kResultColumns);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::string way = report.Method.empty() ? "nothing to" : report.Method + ",";
      if (report.Method == "iterative")
        way = "iterative (" + std::to_string(report.Iterations) + " iterations),";
      char text[200];
      std::snprintf(text, sizeof text, "%zu nodes, %zu elements, %s solved in %.2f s",
                    in.Nodes.size(), in.Elements.size(), way.c_str(), seconds);
      progress.Done(text);
    }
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
