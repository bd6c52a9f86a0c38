/*
 * Holds the road that every solver-running command shares. RunSolverJob reads FILE.poj WORKDIR
 * [--np N], finds the solver, opens and checks the project, creates the work folders, writes the
 * input and runs the solver in its folder while timing it. Solve then loads the result set and
 * prints the counts and time, the plastic end when the done line carries one, and a summary of the
 * columns. Failures raise EUsage or std::runtime_error, and no input is written until the project
 * has passed the check.
 */
#include "SolveCommand.h"

#include "AnalysisCommands.h"

#include "ProgramRun.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultLoad.h"
#include "analysis/SolutionSummary.h"
#include "analysis/SolverChoice.h"
#include "analysis/SolverDoneLine.h"
#include "model/Model.h"
#include "model/NumberText.h"
#include "session/AnalysisCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::batch {

namespace {

constexpr const char* kUsage = "solve FILE.poj WORKDIR [--np N]";

// A path counts only when it names a regular file that this process may execute. A folder carrying
// execute permission is therefore passed over.
bool CanRun(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// Installed, the solver lies beside orvane-batch; in the build tree it is
// built into the sibling folder solver.
std::string FindSolver() {
  const std::string own = OwnFolder();
  const std::string beside = own + "/" + kRealSolverName;
  const std::string built = own + "/../solver/" + kRealSolverName;
  // The path beside the program is tried first, so an installed solver wins over the build tree's.
  // The path returned is made canonical, which resolves the "..".
  for (const std::string& path : {beside, built})
    if (CanRun(path))
      return std::filesystem::weakly_canonical(path).string();
  throw std::runtime_error(std::string(kRealSolverName) + " not found: looked for " + beside +
                           " and " + built);
}

// Any word that is not an integer, or is below 1, gives the calling command's usage.
int ParseRanks(const std::string& word, const std::string& usage) {
  std::int32_t ranks = 0;
  if (!ParseInteger(word, ranks) || ranks < 1)
    throw EUsage{usage};
  return ranks;
}

} // namespace

TSolverJob RunSolverJob(const TArguments& args, const std::string& usage,
                        const std::vector<std::string>& options) {
  std::optional<int> ranks;
  // Only two shapes pass: FILE WORKDIR, or FILE WORKDIR --np N. A third word alone, or "--np" in
  // any other place, is a usage error.
  if (args.size() == 4 && args[2] == "--np")
    ranks = ParseRanks(args[3], usage);
  else if (args.size() != 2)
    throw EUsage{usage};
  // The solver is looked for before the project is opened, so a missing solver fails before any
  // other work.
  const std::string solver = FindSolver();
  TModel model;
  session::TProjectSession project(model);
  OpenForBatch(project, args[0]);
  // A job that orvanesolve would refuse is refused here, in the model's
  // terms, before anything is written.
  const session::TAnalysisCheck check = session::CheckAnalysis(model, TPlaneMode::Strain);
  if (!check.Passed())
    throw std::runtime_error(check.Refusal);
  // The folders must exist before WriteAnalysisInput writes into them.
  const std::string workFolder = AbsoluteWorkFolder(args[1]);
  for (const char* sub : {"in", "out", "Analyze"})
    std::filesystem::create_directories(std::filesystem::path(workFolder) / sub);
  TSolverJob job;
  job.Paths = project.WriteAnalysisInput(workFolder);

  std::vector<std::string> argv{solver};
  if (ranks) {
    // With ranks, mpirun becomes the program that is run and the solver becomes its argument. For
    // example, --np 4 gives "mpirun -np 4 SOLVER", followed by the options.
    argv = {"mpirun", "-np", std::to_string(*ranks), solver};
    // Open MPI refuses to run as root unless told twice that it may.
    if (::geteuid() == 0) {
      ::setenv("OMPI_ALLOW_RUN_AS_ROOT", "1", 0);
      ::setenv("OMPI_ALLOW_RUN_AS_ROOT_CONFIRM", "1", 0);
    }
  }
  argv.insert(argv.end(), options.begin(), options.end());
  // The clock spans the whole run, the mpirun start-up included when there is one.
  const auto started = std::chrono::steady_clock::now();
  std::string message;
  const int status = RunInFolder(job.Paths.SolverFolder, argv, argv.front(), ranks.has_value(),
                                 &message, &job.DoneLine);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  job.Seconds = took.count();
  // The solver's own error line is held back so that the message reaches
  // the terminal once, here, beside the status.
  if (status != 0)
    throw std::runtime_error(argv.front() + " failed with exit status " + std::to_string(status) +
                             (message.empty() ? "" : ": " + message));
  return job;
}

int Solve(const TArguments& args, std::ostream& out) {
  const TSolverJob job = RunSolverJob(args, kUsage, {});
  const TAnalysisPaths& paths = job.Paths;
  const TResultData data = LoadResultSet(paths);
  out << "nodes " << data.ResultNodes.size() << '\n';
  out << "elements " << data.ResultElements.size() << '\n';
  out << "seconds " << FormatFixed2(job.Seconds) << '\n';
  // An elasto-plastic solve says how far the load went and how much of the
  // ground yielded on the way.
  if (const std::optional<TPlasticSolveEnd> plastic = ParsePlasticSolveEnd(job.DoneLine)) {
    out << "load_factor " << plastic->LoadFactor << '\n';
    out << "load_steps " << plastic->Steps << '\n';
    out << "yielded_points " << plastic->Yielded << '\n';
    out << "integration_points " << plastic->IntegrationPoints << '\n';
  }
  // An empty result set stops after the counts, so ResultValues.front() below is never read on an
  // empty set.
  if (data.ResultNodes.empty())
    return 0;
  // SummarizeSolution gives nothing when the rows do not match the solver's eight columns, and
  // that case is reported with the result file's name.
  const std::optional<TSolutionSummary> s = SummarizeSolution(data.ResultValues);
  if (!s)
    throw std::runtime_error(paths.ResultFile + " does not hold the eight columns of " +
                             kRealSolverName);
  out << "max_displacement " << FormatGeneral(s->MaxDisplacement) << '\n';
  out << "max_displacement_node " << s->MaxDisplacementNode << '\n';
  out << "min_p " << FormatGeneral(s->MinPressure) << '\n';
  out << "max_p " << FormatGeneral(s->MaxPressure) << '\n';
  out << "min_energy " << FormatGeneral(s->MinEnergy) << '\n';
  out << "max_energy " << FormatGeneral(s->MaxEnergy) << '\n';
  // The plastic strain column is read only when the first row is wide enough to carry it. Because
  // largest starts at 0, a result whose values are all negative prints 0.
  if (QuantityAvailable(TResultQuantityId::PlasticStrain, data.ResultValues.front().size())) {
    double largest = 0.0;
    for (const T1DFloats& row : data.ResultValues)
      largest = std::max(largest, row[kColumnPlasticStrain]);
    out << "max_plastic_strain " << FormatGeneral(largest) << '\n';
  }
  return 0;
}

} // namespace orvane::batch
