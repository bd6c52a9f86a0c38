#include "analysis/ResultTable.h"

#include "analysis/ResultInterpolation.h"

#include "model/InOutError.h"
#include "model/NumberText.h"
#include "model/TextWriter.h"

#include <array>

namespace orvane {

namespace {

// The solver's columns in the order it writes them; a ninth holds the
// plastic strain of the runs that compute it.
constexpr std::array<const char*, 9> kColumnNames = {"p",  "Energy", "u",  "v",    "sx",
                                                     "sy", "txy",    "sz", "eps_p"};

void AppendRow(std::string& out, const std::vector<double>& values) {
  for (const double v : values) {
    out += ',';
    AppendShortestReal(out, v);
  }
  out += kLineEnd;
}

} // namespace

std::string ResultColumnName(std::size_t column) {
  if (column < kColumnNames.size())
    return kColumnNames[column];
  return "col" + std::to_string(column + 1);
}

std::string ResultTableCsv(const TResultData& data, bool triangleCentres) {
  const std::size_t nodes = data.ResultNodes.size();
  if (data.ResultValues.size() < nodes)
    throw EProjectError("the result set has " + std::to_string(data.ResultValues.size()) +
                        " rows for " + std::to_string(nodes) + " nodes");
  // The reader makes the rows rectangular: the first decides.
  const std::size_t columns = nodes > 0 ? data.ResultValues.front().size() : 0;
  std::string out = triangleCentres ? "node,element,x,y" : "node,x,y";
  for (std::size_t c = 0; c < columns; ++c)
    out += ',' + ResultColumnName(c);
  out += kLineEnd;
  for (std::size_t k = 0; k < nodes; ++k) {
    AppendInteger(out, static_cast<std::int64_t>(k + 1));
    if (triangleCentres)
      out += ',';
    out += ',';
    AppendShortestReal(out, data.ResultNodes[k].X);
    out += ',';
    AppendShortestReal(out, data.ResultNodes[k].Y);
    AppendRow(out, data.ResultValues[k]);
  }
  if (!triangleCentres)
    return out;
  const std::array<double, 3> centre = {1.0 / 3, 1.0 / 3, 1.0 / 3};
  std::vector<double> values;
  for (std::size_t k = 0; k < data.ResultElements.size(); ++k) {
    const TResultElement& e = data.ResultElements[k];
    for (const std::int32_t n : ElementNodes(e))
      if (n < 1 || static_cast<std::size_t>(n) > nodes)
        throw EProjectError("element " + std::to_string(k + 1) + " of the result set names node " +
                            std::to_string(n) + " of " + std::to_string(nodes));
    out += ',';
    AppendInteger(out, static_cast<std::int64_t>(k + 1));
    // The centre of the curved triangle is where its map takes the
    // centroid's area coordinates, so the point and the values agree.
    const std::array<double, 2> at = ElementPoint(data, e, centre);
    out += ',';
    AppendShortestReal(out, at[0]);
    out += ',';
    AppendShortestReal(out, at[1]);
    values.clear();
    InterpolateColumns(data, e, centre, values);
    AppendRow(out, values);
  }
  return out;
}

void WriteResultTable(const std::string& path, const TResultData& data, bool triangleCentres) {
  WriteFileReplacing(path, ResultTableCsv(data, triangleCentres));
}

} // namespace orvane
