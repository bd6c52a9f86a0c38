/*
 * Reads the solver's three text files into TResultData. Each reader opens its file once and counts
 * the data lines by rewinding over the same bytes; for results it also counts the first line's
 * words. It sizes a vector from that count, then parses record by record through TTextReader.
 * Every reader fills a local vector and moves it into place only after the whole file is parsed,
 * so an exception leaves the target as it was.
 */
#include "ResultReaders.h"

#include "model/InOutError.h"
#include "model/ProjectChecks.h"
#include "model/TextReader.h"

#include <algorithm>

namespace orvane {

namespace {

// The file is read once and counted and parsed from the same bytes, so the
// counts always describe the text that is parsed.
std::int32_t CountLeadingLines(TTextReader& reader) {
  // Rewinding before and after lets the caller parse from the start, whatever was read before.
  reader.Rewind();
  std::int32_t count = 0;
  while (!reader.ReadLineView().empty())
    ++count;
  reader.Rewind();
  return count;
}

std::int32_t CountWords(TTextReader& reader) {
  reader.Rewind();
  const std::string_view line = reader.ReadLineView();
  reader.Rewind();
  std::int32_t count = 0;
  // Starting with previous as a blank counts a word that opens the line, so "1 2  3" gives 3.
  char previous = ' ';
  for (const char c : line) {
    if (previous == ' ' && c != ' ')
      ++count;
    previous = c;
  }
  return count;
}

std::size_t Size(std::int32_t count) {
  // A negative count becomes 0 rows rather than a huge size_t.
  return static_cast<std::size_t>(std::max(count, 0));
}

} // namespace

std::int32_t CountLines(const std::string& path) {
  TTextReader reader = TTextReader::FromFile(path);
  return CountLeadingLines(reader);
}

std::int32_t CountFirstLineWords(const std::string& path) {
  TTextReader reader = TTextReader::FromFile(path);
  return CountWords(reader);
}

TResultNode ReadNodeRecord(TTextReader& reader) {
  TResultNode node;
  node.X = reader.ReadReal();
  node.Y = reader.ReadReal();
  node.iu = reader.ReadInteger();
  node.iv = reader.ReadInteger();
  // Dropping the rest of the line keeps extra fields from shifting the next record.
  reader.SkipLine();
  return node;
}

TResultElement ReadElementRecord(TTextReader& reader) {
  TResultElement e;
  e.Corner1 = reader.ReadInteger();
  e.Corner2 = reader.ReadInteger();
  e.Corner3 = reader.ReadInteger();
  e.Mid12 = reader.ReadInteger();
  e.Mid23 = reader.ReadInteger();
  e.Mid31 = reader.ReadInteger();
  e.Material = reader.ReadInteger();
  reader.SkipLine();
  return e;
}

void ReadNodeFile(const std::string& path, TResultData& data) {
  TTextReader reader = TTextReader::FromFile(path);
  std::vector<TResultNode> nodes(Size(CountLeadingLines(reader)));
  for (TResultNode& node : nodes)
    node = ReadNodeRecord(reader);
  data.ResultNodes = std::move(nodes);
}

void ReadElementFile(const std::string& path, TResultData& data) {
  TTextReader reader = TTextReader::FromFile(path);
  std::vector<TResultElement> elements(Size(CountLeadingLines(reader)));
  for (TResultElement& e : elements)
    e = ReadElementRecord(reader);
  data.ResultElements = std::move(elements);
}

void ReadResultFile(const std::string& path, T2DFloats& table) {
  TTextReader reader = TTextReader::FromFile(path);
  const std::size_t rows = Size(CountLeadingLines(reader));
  const std::size_t columns = Size(CountWords(reader));
  // A short file can ask for a huge table: many lines and a long first line
  // of words. Refuse it before allocating rather than be killed for it.
  const std::int64_t bytes = static_cast<std::int64_t>(rows) * static_cast<std::int64_t>(columns) *
                                 static_cast<std::int64_t>(sizeof(double)) +
                             static_cast<std::int64_t>(rows * sizeof(T1DFloats));
  if (bytes > MeshMemoryLimit())
    throw EProjectError(path + ": a table of " + std::to_string(rows) + " rows and " +
                        std::to_string(columns) + " columns would need more memory than the " +
                        std::to_string(MeshMemoryLimit() / (1 << 20)) + " MiB allowed");
  T2DFloats fresh(rows, T1DFloats(columns));
  for (T1DFloats& row : fresh) {
    for (double& value : row)
      value = reader.ReadReal();
    // Skipping the rest of each row ignores any words beyond the first line's count.
    reader.SkipLine();
  }
  table = std::move(fresh);
}

} // namespace orvane
