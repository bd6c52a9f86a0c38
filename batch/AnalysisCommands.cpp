#include "AnalysisCommands.h"
#include "ProgramRun.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultLoad.h"
#include "analysis/SolutionSummary.h"
#include "analysis/SolverChoice.h"
#include "model/Model.h"
#include "model/NumberText.h"

#include <algorithm>
#include <ostream>

namespace orvane::batch {

int Analyze(const TArguments& args, std::ostream&) {
  const bool solve = args.size() == 3 && args[2] == "--solve";
  if (args.size() != 2 && !solve)
    throw EUsage{"analyze FILE.poj WORKDIR [--solve]"};
  TModel model;
  session::TProjectSession project(model);
  OpenForBatch(project, args[0]);
  // The solver reads in.txt's paths from its own folder, Analyze: a work
  // folder named relative to ours would lead it nowhere.
  const TAnalysisPaths paths = project.WriteAnalysisInput(AbsoluteWorkFolder(args[1]));
  if (!solve)
    return 0;
  // The real solver when the folder holds one, as Analyze Mode chooses.
  const std::string program = SolverProgramIn(paths.SolverFolder);
  return RunInFolder(paths.SolverFolder, {"./" + program}, paths.SolverFolder + program);
}

int Results(const TArguments& args, std::ostream& out) {
  if (args.size() != 1)
    throw EUsage{"results WORKDIR"};
  // A result that does not fit its mesh is refused, as the viewer refuses it.
  const TResultData data = LoadResultSet(AnalysisPathsUnder(args[0]));
  const std::size_t rows = data.ResultValues.size();
  const std::size_t columns = rows == 0 ? 0 : data.ResultValues.front().size();
  out << "nodes " << data.ResultNodes.size() << '\n';
  out << "elements " << data.ResultElements.size() << '\n';
  out << "rows " << rows << '\n';
  out << "columns " << columns << '\n';
  for (std::size_t k = 0; k < columns; ++k) {
    double low = data.ResultValues.front()[k];
    double high = low;
    for (const T1DFloats& row : data.ResultValues) {
      low = std::min(low, row[k]);
      high = std::max(high, row[k]);
    }
    out << "min_" << k + 1 << ' ' << FormatGeneral(low) << '\n';
    out << "max_" << k + 1 << ' ' << FormatGeneral(high) << '\n';
  }
  if (const auto solution = SummarizeSolution(data.ResultValues))
    out << "max_displacement " << FormatGeneral(solution->MaxDisplacement) << '\n';
  return 0;
}

} // namespace orvane::batch
