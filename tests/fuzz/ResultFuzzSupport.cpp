/*
 * Writes one fuzz input to a scratch file, reads it with the chosen reader into a copy of a fixed
 * previous result set, and checks what the reader may and may not change. The set is compared in
 * three separate byte prints (nodes, elements, values), so a failure can require the whole set
 * unchanged while a success can require only the filled part to differ. Counts are checked against
 * CountLines and CountFirstLineWords on the same file. ResultMismatch's verdict is then checked
 * against two independent rules, Acceptable and Drawable, for columns 1 and 2.
 */
#include "ResultFuzzSupport.h"

#include "FuzzSupport.h"

#include "analysis/ResultCheck.h"
#include "analysis/ResultReaders.h"
#include "model/InOutError.h"
#include "model/ProjectChecks.h"

#include <cstring>
#include <string_view>

namespace orvane::fuzz {

namespace {

// Copies raw bytes, so doubles compare bitwise: 0.0 and -0.0 differ, and a NaN equals itself.
template <typename T> void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

std::string NodesPrint(const TResultData& d) {
  std::string out;
  // The count comes first, so two lists whose items happen to join into the same bytes still print
  // differently.
  Put(out, d.ResultNodes.size());
  for (const TResultNode& n : d.ResultNodes) {
    Put(out, n.X);
    Put(out, n.Y);
    Put(out, n.iu);
    Put(out, n.iv);
  }
  return out;
}

std::string ElementsPrint(const TResultData& d) {
  std::string out;
  Put(out, d.ResultElements.size());
  for (const TResultElement& e : d.ResultElements)
    for (const std::int32_t v :
         {e.Corner1, e.Corner2, e.Corner3, e.Mid12, e.Mid23, e.Mid31, e.Material})
      Put(out, v);
  return out;
}

std::string ValuesPrint(const TResultData& d) {
  std::string out;
  Put(out, d.ResultValues.size());
  for (const T1DFloats& row : d.ResultValues) {
    // Row lengths are printed too, so rows {1, 2}, {3} differ from {1}, {2, 3}.
    Put(out, row.size());
    for (const double v : row)
      Put(out, v);
  }
  return out;
}

// The set that every input tries to replace: two triangles on four nodes
// with a Pressure and an Energy each, all of it drawable.
TResultData PreviousSet() {
  TResultData d;
  // Six nodes; the first element uses node 6 only as its Mid12. Every row holds two values, so
  // both checked columns are drawable.
  d.ResultNodes = {{0.0, 0.0, 1, 1}, {1.0, 0.0, 0, 1}, {1.0, 1.0, 0, 0},
                   {0.0, 1.0, 1, 0}, {0.5, 0.5, 0, 0}, {0.5, 0.0, 0, 0}};
  d.ResultElements = {{1, 2, 3, 6, 5, 5, 1}, {1, 3, 4, 5, 5, 5, 2}};
  d.ResultValues = {{0.25, 0.5}, {0.75, 1.0}, {0.0, 0.5}, {1.0, 0.0}, {0.5, 0.5}, {0.1, 0.9}};
  return d;
}

// What the viewer needs to draw quantity `column` (1-based) without reading
// out of range, written out from its drawing loop, not from the check.
bool Drawable(const TResultData& d, std::int32_t column) {
  const std::size_t nodes = d.ResultNodes.size();
  for (const TResultElement& e : d.ResultElements)
    for (const std::int32_t n : {e.Corner1, e.Corner2, e.Corner3, e.Mid12, e.Mid23, e.Mid31}) {
      if (n < 1 || static_cast<std::size_t>(n) > nodes)
        return false;
      // Node numbers are 1-based, and the range test above keeps n - 1 inside the node list.
      const auto row = static_cast<std::size_t>(n - 1);
      if (row >= d.ResultValues.size() ||
          d.ResultValues[row].size() < static_cast<std::size_t>(column))
        return false;
    }
  return true;
}

// The contract of ResultMismatch: a row per node, every row long enough when
// there are nodes, and every element's nodes among them.
bool Acceptable(const TResultData& d, std::int32_t column) {
  const std::size_t nodes = d.ResultNodes.size();
  // More rows than nodes pass; fewer fail.
  if (d.ResultValues.size() < nodes)
    return false;
  // With no nodes, row lengths do not matter; any element then fails the range test, so only an
  // empty mesh passes.
  if (nodes > 0)
    for (const T1DFloats& row : d.ResultValues)
      if (row.size() < static_cast<std::size_t>(column))
        return false;
  for (const TResultElement& e : d.ResultElements)
    for (const std::int32_t n : {e.Corner1, e.Corner2, e.Corner3, e.Mid12, e.Mid23, e.Mid31})
      if (n < 1 || static_cast<std::size_t>(n) > nodes)
        return false;
  return true;
}

} // namespace

std::string ResultFingerprint(const TResultData& d) {
  return NodesPrint(d) + ElementsPrint(d) + ValuesPrint(d);
}

void FuzzResultReader(TResultReader reader, const std::uint8_t* data, std::size_t size) {
  // Tables beyond the limit are refused; a small limit exercises that
  // without taking the machine's memory.
  static const bool limited = (SetMeshMemoryLimit(std::int64_t{256} << 20), true);
  (void)limited;
  static const TResultData previous = PreviousSet();
  static const std::string previousNodes = NodesPrint(previous);
  static const std::string previousElements = ElementsPrint(previous);
  static const std::string previousValues = ValuesPrint(previous);
  static const std::string path = ScratchDir() + "/data";

  PutFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  // A copy, so that previous stays intact for the comparisons below.
  TResultData d = previous;
  try {
    switch (reader) {
    case TResultReader::Node:
      ReadNodeFile(path, d);
      break;
    case TResultReader::Element:
      ReadElementFile(path, d);
      break;
    case TResultReader::Result:
      // This reader receives only the values array.
      ReadResultFile(path, d.ResultValues);
      break;
    }
  } catch (const EInOutError& e) {
    // Any change counts on a throw, a partly filled array included.
    if (ResultFingerprint(d) != ResultFingerprint(previous))
      Fail(std::string("the previous result set changed after a read error: ") + e.what());
    return;
  } catch (const EProjectError& e) {
    if (ResultFingerprint(d) != ResultFingerprint(previous))
      Fail(std::string("the previous result set changed after a refusal: ") + e.what());
    return;
  }

  const auto lines = static_cast<std::size_t>(CountLines(path));
  const bool nodesKept = NodesPrint(d) == previousNodes;
  const bool elementsKept = ElementsPrint(d) == previousElements;
  const bool valuesKept = ValuesPrint(d) == previousValues;
  switch (reader) {
  case TResultReader::Node:
    if (!elementsKept || !valuesKept)
      Fail("reading the node file changed the elements or the values");
    // A node file of three lines keeps elements that name node 6, so ResultMismatch must refuse
    // the set below.
    if (d.ResultNodes.size() != lines)
      Fail("the node count differs from CountLines");
    break;
  case TResultReader::Element:
    if (!nodesKept || !valuesKept)
      Fail("reading the element file changed the nodes or the values");
    if (d.ResultElements.size() != lines)
      Fail("the element count differs from CountLines");
    break;
  case TResultReader::Result: {
    if (!nodesKept || !elementsKept)
      Fail("reading the result file changed the nodes or the elements");
    if (d.ResultValues.size() != lines)
      Fail("the row count differs from CountLines");
    // Every row, not just the first, must hold as many values as the first line has words.
    const auto words = static_cast<std::size_t>(CountFirstLineWords(path));
    for (const T1DFloats& row : d.ResultValues)
      if (row.size() != words)
        Fail("a row's length differs from CountFirstLineWords");
    break;
  }
  }

  // A result file whose first line has one word gives six rows of length 1: column 1 must pass,
  // column 2 must be refused.
  for (const std::int32_t column : {1, 2}) {
    const std::string mismatch = ResultMismatch(d, column);
    if (mismatch.empty() != Acceptable(d, column))
      Fail("ResultMismatch " + std::string(mismatch.empty() ? "passed" : "refused") +
           " against its contract (column " + std::to_string(column) + "): " + mismatch);
    // Drawable follows the viewer's loop, so a passing verdict is also checked against actual
    // indexing.
    if (mismatch.empty() && !Drawable(d, column))
      Fail("ResultMismatch passed a set that cannot be drawn (column " + std::to_string(column) +
           ")");
  }
}

} // namespace orvane::fuzz
