/*
 * Turns the words of the section and table commands into calls on the result loader. Section reads
 * four coordinates and then option pairs, loads the work folder's result set and prints the CSV of
 * a line sampled through it. Table loads the same set, writes every node (and, with --centres,
 * every triangle centre) to a file, and reports the counts. Both raise EUsage on any word they
 * cannot read, before anything is loaded.
 */
#include "ResultCommands.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultLoad.h"
#include "analysis/ResultQuantities.h"
#include "analysis/ResultSection.h"
#include "analysis/ResultTable.h"
#include "model/NumberText.h"

#include <optional>
#include <ostream>
#include <vector>

namespace orvane::batch {

namespace {

std::string SectionUsage() {
  return "section WORKDIR X1 Y1 X2 Y2 [--points N] [--quantity " + ResultQuantityCommandNames() +
         "]";
}

constexpr const char* kTableUsage = "table WORKDIR OUT.csv [--centres]";

// Reads one end coordinate of the line; `name` tells the user which of X1, Y1, X2 and Y2 was not a
// number.
double Coordinate(const std::string& text, const char* name) {
  double value = 0.0;
  if (!ParseReal(text, value))
    throw EUsage{std::string("section: ") + name + " must be a number, not \"" + text + "\""};
  return value;
}

} // namespace

int Section(const TArguments& args, std::ostream& out) {
  if (args.size() < 5)
    throw EUsage{SectionUsage()};
  const double x1 = Coordinate(args[1], "X1");
  const double y1 = Coordinate(args[2], "Y1");
  const double x2 = Coordinate(args[3], "X2");
  const double y2 = Coordinate(args[4], "Y2");
  // The sample count used when --points is not given.
  std::int32_t points = 200;
  std::optional<TResultQuantityId> quantity;
  // Options come in pairs after the four coordinates, so i steps by two. An option with no value,
  // such as "--points" as the last word, falls to the usage.
  for (std::size_t i = 5; i < args.size(); i += 2) {
    if (i + 1 >= args.size())
      throw EUsage{SectionUsage()};
    const std::string& value = args[i + 1];
    if (args[i] == "--points") {
      if (!ParseInteger(value, points) || points < 2 || points > kMaxSectionPoints)
        throw EUsage{"section: --points must be an integer between 2 and " +
                     std::to_string(kMaxSectionPoints)};
    } else if (args[i] == "--quantity") {
      const TResultQuantity* q = FindResultQuantity(std::string_view(value));
      if (q == nullptr)
        throw EUsage{"section: unknown quantity \"" + value + "\"; one of " +
                     ResultQuantityCommandNames()};
      quantity = q->Id;
    } else {
      throw EUsage{SectionUsage()};
    }
  }
  // A named quantity is checked against the columns as the viewer checks
  // it: a result of the stub solver has no stresses to show.
  const TResultData data =
      LoadResultSet(AnalysisPathsUnder(args[0]), quantity.value_or(TResultQuantityId::None));
  const TSection section = SampleSection(data, x1, y1, x2, y2, points);
  // The column count is read from the first row. An empty result set gives 0 columns, so
  // AvailableQuantities gets nothing to offer.
  const std::size_t columns = data.ResultValues.empty() ? 0 : data.ResultValues.front().size();
  const std::vector<TResultQuantityId> shown =
      quantity ? std::vector<TResultQuantityId>{*quantity} : AvailableQuantities(columns);
  out << SectionCsv(section, shown);
  return 0;
}

int Table(const TArguments& args, std::ostream& out) {
  // Only two forms are accepted: WORKDIR OUT.csv, or those two followed by exactly --centres.
  if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "--centres"))
    throw EUsage{kTableUsage};
  const bool centres = args.size() == 3;
  const TResultData data = LoadResultSet(AnalysisPathsUnder(args[0]));
  WriteResultTable(args[1], data, centres);
  out << args[1] << " nodes " << data.ResultNodes.size();
  if (centres)
    out << " centres " << data.ResultElements.size();
  out << '\n';
  return 0;
}

} // namespace orvane::batch
