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

namespace {

// The table line by line to `put`, so that the text is either gathered or
// streamed to its file: the table of a large mesh runs to a hundred
// megabytes.
template <typename TPut> void EmitTable(const TResultData& data, bool triangleCentres, TPut put) {
  const std::size_t nodes = data.ResultNodes.size();
  if (data.ResultValues.size() < nodes)
    throw EProjectError("the result set has " + std::to_string(data.ResultValues.size()) +
                        " rows for " + std::to_string(nodes) + " nodes");
  for (std::size_t k = 0; triangleCentres && k < data.ResultElements.size(); ++k)
    for (const std::int32_t n : ElementNodes(data.ResultElements[k]))
      if (n < 1 || static_cast<std::size_t>(n) > nodes)
        throw EProjectError("element " + std::to_string(k + 1) + " of the result set names node " +
                            std::to_string(n) + " of " + std::to_string(nodes));
  // The reader makes the rows rectangular: the first decides.
  const std::size_t columns = nodes > 0 ? data.ResultValues.front().size() : 0;
  std::string line = triangleCentres ? "node,element,x,y" : "node,x,y";
  for (std::size_t c = 0; c < columns; ++c)
    line += ',' + ResultColumnName(c);
  line += kLineEnd;
  put(line);
  for (std::size_t k = 0; k < nodes; ++k) {
    line.clear();
    AppendInteger(line, static_cast<std::int64_t>(k + 1));
    if (triangleCentres)
      line += ',';
    line += ',';
    AppendShortestReal(line, data.ResultNodes[k].X);
    line += ',';
    AppendShortestReal(line, data.ResultNodes[k].Y);
    AppendRow(line, data.ResultValues[k]);
    put(line);
  }
  if (!triangleCentres)
    return;
  const std::array<double, 3> centre = {1.0 / 3, 1.0 / 3, 1.0 / 3};
  std::vector<double> values;
  for (std::size_t k = 0; k < data.ResultElements.size(); ++k) {
    const TResultElement& e = data.ResultElements[k];
    line.assign(1, ',');
    AppendInteger(line, static_cast<std::int64_t>(k + 1));
    // The centre of the curved triangle is where its map takes the
    // centroid's area coordinates, so the point and the values agree.
    const std::array<double, 2> at = ElementPoint(data, e, centre);
    line += ',';
    AppendShortestReal(line, at[0]);
    line += ',';
    AppendShortestReal(line, at[1]);
    values.clear();
    InterpolateColumns(data, e, centre, values);
    AppendRow(line, values);
    put(line);
  }
}

} // namespace

std::string ResultTableCsv(const TResultData& data, bool triangleCentres) {
  std::string out;
  EmitTable(data, triangleCentres, [&out](const std::string& line) { out += line; });
  return out;
}

void WriteResultTable(const std::string& path, const TResultData& data, bool triangleCentres) {
  TBufferedFile file(path, TBufferedFile::TWay::Replacing);
  EmitTable(data, triangleCentres, [&file](const std::string& line) {
    // A row of very many columns outgrows the room of one put.
    for (std::size_t at = 0; at < line.size(); at += TBufferedFile::kLineRoom)
      file.Put(std::string_view(line).substr(at, TBufferedFile::kLineRoom));
  });
  file.Close();
}

} // namespace orvane
