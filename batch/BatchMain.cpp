// orvane-batch: Orvane's jobs without windows.

#include "AnalysisCommands.h"
#include "BatchCommands.h"
#include "ExportCommand.h"
#include "RenderCommand.h"
#include "RenderResultsCommand.h"
#include "SolveCommand.h"

#include "model/InOutError.h"
#include "model/Model.h"

#include <iostream>
#include <map>
#include <sstream>

namespace {

using namespace orvane::batch;
using TCommand = int (*)(const TArguments&, std::ostream&);

const std::map<std::string, TCommand>& Commands() {
  static const std::map<std::string, TCommand> commands = {
      {"info", Info},
      {"save", Save},
      {"analyze", Analyze},
      {"results", Results},
      {"export", Export},
      {"render", Render},
      {"render-results", RenderResults},
      {"solve", Solve},
  };
  return commands;
}

int Usage(const std::string& detail) {
  std::cerr << "usage: orvane-batch COMMAND ARGUMENTS\n";
  if (!detail.empty())
    std::cerr << "  orvane-batch " << detail << '\n';
  else
    for (const auto& [name, command] : Commands())
      std::cerr << "  orvane-batch " << name << " ...\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  // The defaults that the windows' start-up sets, so that a project opens to
  // the same model here as there.
  orvane::SetModelDefaults(orvane::TheModel(), 1, 1, 1.0, 1.0, 1.0, 1.0);
  if (argc < 2)
    return Usage({});
  const auto found = Commands().find(argv[1]);
  if (found == Commands().end())
    return Usage({});
  const TArguments args(argv + 2, argv + argc);
  // Standard output stays empty on failure: the report is gathered first.
  std::ostringstream report;
  try {
    const int status = found->second(args, report);
    std::cout << report.str() << std::flush;
    return status;
  } catch (const EUsage& usage) {
    return Usage(usage.text);
  } catch (const orvane::EInOutError& error) {
    std::cerr << "orvane-batch: " << (error.Path().empty() ? "" : error.Path() + ": ")
              << error.what() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "orvane-batch: " << error.what() << '\n';
  }
  return 1;
}
