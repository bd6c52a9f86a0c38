/*
 * Implements the export subcommand. It parses the options, opens the project and builds a mesh at
 * the chosen division level. It can then attach result columns loaded from a work folder, and
 * finally writes the mesh to the named file and reports its counts.
 */
#include "ExportCommand.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ExportFormats.h"
#include "analysis/MeshExport.h"
#include "analysis/ResultLoad.h"

#include "model/InOutError.h"
#include "model/Model.h"

#include <optional>
#include <ostream>

namespace orvane::batch {

namespace {

constexpr const char* kUsage =
    "export FILE.poj OUT.vtu|OUT.msh [--level master|element|subelement] [--results WORKDIR]";

TDivisionLevel ParseLevel(const std::string& word) {
  if (word == "master")
    return TDivisionLevel::Master;
  if (word == "element")
    return TDivisionLevel::Element;
  if (word == "subelement")
    return TDivisionLevel::SubElement;
  // Any other word, a different letter case included, is a usage error.
  throw EUsage{kUsage};
}

} // namespace

int Export(const TArguments& args, std::ostream& out) {
  if (args.size() < 2)
    throw EUsage{kUsage};
  // The subelement level applies unless --level says otherwise.
  TDivisionLevel level = TDivisionLevel::SubElement;
  std::optional<std::string> results;
  // Options come in name/value pairs after the two fixed arguments. When an option is repeated,
  // the later value wins.
  for (std::size_t k = 2; k < args.size(); k += 2) {
    // A name with no value after it, such as "--level" as the last argument, is a usage error.
    if (k + 1 >= args.size())
      throw EUsage{kUsage};
    if (args[k] == "--level")
      level = ParseLevel(args[k + 1]);
    else if (args[k] == "--results")
      results = args[k + 1];
    else
      throw EUsage{kUsage};
  }
  TModel model;
  session::TProjectSession project(model);
  OpenForBatch(project, args[0]);
  TExportMesh mesh = BuildExportMesh(model, level);
  if (results) {
    // The results belong to the mesh that was sent to the solver: its node
    // file must count the nodes that this export has.
    const TAnalysisPaths paths = AnalysisPathsUnder(*results);
    TResultData set = LoadResultSet(paths);
    if (set.ResultNodes.size() != mesh.NodeCount())
      throw EProjectError(paths.NodeFile + " has " + std::to_string(set.ResultNodes.size()) +
                          " nodes, but the export has " + std::to_string(mesh.NodeCount()));
    // The size check above makes the row count match the mesh's node count before the columns are
    // attached.
    AddResultColumns(mesh, set.ResultValues);
  }
  WriteExportFile(args[1], mesh);
  // The report gives the exported mesh's node and cell counts, each on its own line.
  out << "nodes " << mesh.NodeCount() << "\ncells " << mesh.CellCount() << '\n';
  return 0;
}

} // namespace orvane::batch
