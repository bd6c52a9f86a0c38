// orvane-batch: Orvane's jobs without windows.

#include "AnalysisCommands.h"
#include "BatchCommands.h"
#include "ExportCommand.h"
#include "RenderCommand.h"
#include "RenderResultsCommand.h"
#include "ResultCommands.h"
#include "SafetyCommand.h"
#include "SolveCommand.h"

#include "model/InOutError.h"

#include "OrvaneVersion.h"

#include <iostream>
#include <map>
#include <sstream>

namespace {

using namespace orvane::batch;
using TCommand = int (*)(const TArguments&, std::ostream&);

// The table is built once, on first use. std::map keeps the names sorted, so the plain usage
// listing names the commands alphabetically.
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
      {"section", Section},
      {"table", Table},
      {"safety", Safety},
  };
  return commands;
}

// With a detail taken from an EUsage, only that subcommand's form is shown; without one, every
// registered command is listed.
void PrintUsage(std::ostream& out, const std::string& detail) {
  out << "usage: orvane-batch COMMAND ARGUMENTS\n";
  if (!detail.empty())
    out << "  orvane-batch " << detail << '\n';
  else
    for (const auto& [name, command] : Commands())
      out << "  orvane-batch " << name << " ...\n";
}

// Usage errors go to standard error and end with status 2, which sets them apart from the status 1
// of other failures.
int Usage(const std::string& detail) {
  PrintUsage(std::cerr, detail);
  return 2;
}

// Asked for, the usage is no error: it goes to standard output.
int HelpOrVersion(const std::string& option) {
  if (option == "--version") {
    std::cout << ORVANE_VERSION_LINE("orvane-batch");
  } else {
    PrintUsage(std::cout, {});
    std::cout << "  orvane-batch --help\n"
                 "  orvane-batch --version\n"
                 "Orvane's jobs without windows; orvane-batch(1) describes each command.\n";
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return Usage({});
  // --help or --version counts only when it stands alone. With further arguments it falls through
  // to the command lookup and is rejected as unknown.
  if (argc == 2 && (argv[1] == std::string("--help") || argv[1] == std::string("--version")))
    return HelpOrVersion(argv[1]);
  const auto found = Commands().find(argv[1]);
  if (found == Commands().end())
    return Usage({});
  // Only the arguments after the command name are passed on: "orvane-batch info a.poj" gives
  // {"a.poj"}.
  const TArguments args(argv + 2, argv + argc);
  // Standard output stays empty on failure: the report is gathered first.
  std::ostringstream report;
  try {
    // The command writes into the string stream. The report reaches standard output only when the
    // command returns without throwing.
    const int status = found->second(args, report);
    std::cout << report.str() << std::flush;
    return status;
  } catch (const EUsage& usage) {
    return Usage(usage.text);
  } catch (const orvane::EInOutError& error) {
    // An input/output error names its file when it has one, as "orvane-batch: PATH: message".
    std::cerr << "orvane-batch: " << (error.Path().empty() ? "" : error.Path() + ": ")
              << error.what() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "orvane-batch: " << error.what() << '\n';
  }
  // Reached only after a caught input/output error or standard exception.
  return 1;
}
