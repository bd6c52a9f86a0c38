/*
 * Reads in.txt and the node, element, material and traction files it names into the structures the
 * mechanics uses. At the first bad count, node number, code, material or non-finite number it
 * throws ESolverError naming the file and the line. ReadSolverInput reads the run description
 * first, because its counts bound every later check. Node and element files are read record by
 * record, after CountRecords has checked their length. The material file is split into lines and
 * fields in memory, so the file and byte entry points share ReadMaterials. Traction records pass
 * through callbacks, so whole-file and record-by-record readers share one parser.
 */
#include "solver/SolverInput.h"

#include "analysis/ResultReaders.h"
#include "model/InOutError.h"
#include "model/NumberText.h"
#include "model/TextReader.h"
#include "solver/SolverError.h"

#include <cmath>
#include <functional>
#include <utility>

namespace orvanesolve {
namespace {

using orvane::TTextReader;

std::string Num(std::int64_t v) {
  return std::to_string(v);
}

// Every refusal reads "file: what", so the user sees which file failed without a separate context
// line.
[[noreturn]] void Refuse(const std::string& file, const std::string& what) {
  throw ESolverError(file + ": " + what);
}

// CountRecords moves the reader, so it is rewound before the caller reads the first record. The
// caller must call this before reading. With 9 lines against 10 announced nodes the message is "9
// lines, but in.txt announces 10 nodes", with `what` pluralised by the appended "s".
void CheckCount(TTextReader& r, const std::string& file, std::int32_t expected, const char* what) {
  const std::int32_t lines = r.CountRecords();
  r.Rewind();
  if (lines != expected)
    Refuse(file, Num(lines) + " lines, but in.txt announces " + Num(expected) + " " + what + "s");
}

// Rejects NaN and both infinities, so no such value reaches assembly.
double Finite(double v, const std::string& file, std::int64_t line) {
  if (!std::isfinite(v))
    Refuse(file, "line " + Num(line) + " holds a number that is not finite");
  return v;
}

double ReadFinite(TTextReader& r, const std::string& file, std::int64_t line) {
  return Finite(r.ReadReal(), file, line);
}

// The 0-based index of the 1-based node number `n`.
std::int32_t NodeIndex(std::int32_t n, const std::string& file, std::int64_t line,
                       std::int32_t nodeCount) {
  // Accepts 1..nodeCount and maps it to 0-based, so 1 gives 0 and nodeCount gives nodeCount-1.
  // With nodeCount 0 every number is refused.
  if (n < 1 || n > nodeCount)
    Refuse(file, "line " + Num(line) + " names node " + Num(n) + ", outside 1.." + Num(nodeCount));
  return n - 1;
}

std::int32_t ReadNodeNumber(TTextReader& r, const std::string& file, std::int64_t line,
                            std::int32_t nodeCount) {
  return NodeIndex(r.ReadInteger(), file, line, nodeCount);
}

// The blank-separated fields of one line.
std::vector<std::string_view> Fields(std::string_view line) {
  // Any byte at or below 32 separates fields, which covers blanks, tabs and control bytes. Runs of
  // separators give no empty fields, so " 1.5\t 2 " gives "1.5" and "2". The views point into
  // `line` and live only as long as its bytes.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32)
      ++i;
    const std::size_t start = i;
    while (i < line.size() && static_cast<unsigned char>(line[i]) > 32)
      ++i;
    if (i > start)
      out.push_back(line.substr(start, i - start));
  }
  return out;
}

double FieldReal(std::string_view field, const std::string& file, std::int64_t line) {
  double v = 0.0;
  if (!orvane::ParseReal(field, v))
    Refuse(file, "Invalid numeric input in line " + Num(line));
  return Finite(v, file, line);
}

// Model is an integer; a writer that gives it in the real form of the other
// fields means the same number.
std::int32_t FieldModel(std::string_view field, const std::string& file, std::int64_t line) {
  // An integer field is taken as it stands. Otherwise the field is read as a real and accepted
  // only when whole and within ±1e9, which keeps the cast inside int32. A real-form field reading
  // as 1.0 then gives 1, and 1.5 is refused.
  std::int32_t model = 0;
  if (orvane::ParseInteger(field, model))
    return model;
  const double v = FieldReal(field, file, line);
  if (v != std::floor(v) || std::abs(v) > 1e9)
    Refuse(file, "line " + Num(line) + " gives the model " + std::string(field) +
                     "; a whole number is expected");
  return static_cast<std::int32_t>(v);
}

// Record lines split at CR or LF, blank ones left out: the same lines that
// CountRecords counts, whichever line ends the file has.
std::vector<std::string_view> RecordLines(std::string_view bytes) {
  // CR, LF and byte 26 each end a line. The empty piece between CR and LF has no fields and is
  // dropped. Byte 26 stops the scan, so nothing after it is read. The loop runs up to i == size,
  // so a last line without a line end is kept: "a\r\nb" gives "a" and "b".
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    const bool end = i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == 26;
    if (!end)
      continue;
    const std::string_view line = bytes.substr(start, i - start);
    if (!Fields(line).empty())
      out.push_back(line);
    if (i < bytes.size() && bytes[i] == 26)
      break;
    start = i + 1;
  }
  return out;
}

std::vector<TMaterial> ReadMaterials(std::string_view bytes, const std::string& file,
                                     std::int32_t expectedCount) {
  // The count is checked before the vector is sized from expectedCount, so lines[i] below always
  // stays in range.
  const std::vector<std::string_view> lines = RecordLines(bytes);
  if (static_cast<std::int64_t>(lines.size()) != expectedCount)
    Refuse(file, Num(static_cast<std::int64_t>(lines.size())) + " lines, but in.txt announces " +
                     Num(expectedCount) + " materials");
  std::vector<TMaterial> out(static_cast<std::size_t>(expectedCount));
  // The first line fixes the form, 3 or 7 fields, and every later line must match it.
  std::size_t width = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto line = static_cast<std::int64_t>(i) + 1;
    const std::vector<std::string_view> f = Fields(lines[i]);
    if (f.size() != 3 && f.size() != 7)
      Refuse(file, "line " + Num(line) + " holds " + Num(static_cast<std::int64_t>(f.size())) +
                       " fields; 3 (elastic) or 7 (with the strength) are expected");
    if (width == 0)
      width = f.size();
    else if (f.size() != width)
      Refuse(file, "line " + Num(line) + " holds " + Num(static_cast<std::int64_t>(f.size())) +
                       " fields, but line 1 holds " + Num(static_cast<std::int64_t>(width)) +
                       "; every line must have the same form");
    out[i].Elastic = FieldReal(f[0], file, line);
    out[i].PossionRate = FieldReal(f[1], file, line);
    out[i].UnitWeight = FieldReal(f[2], file, line);
    // Only 7-field lines set Strength; 3-field lines keep TStrength's default.
    if (f.size() == 7) {
      out[i].Strength.Model = FieldModel(f[3], file, line);
      out[i].Strength.Cohesion = FieldReal(f[4], file, line);
      out[i].Strength.FrictionAngle = FieldReal(f[5], file, line);
      out[i].Strength.DilatancyAngle = FieldReal(f[6], file, line);
    }
  }
  return out;
}

} // namespace

void ReadTractionRecords(TTextReader& r, const std::string& file, std::int32_t nodeCount,
                         const std::function<void(const TEdgeLoad&)>& onEdge,
                         const std::function<void(const TPrescribed&)>& onPrescribed) {
  const std::int32_t edges = r.ReadInteger();
  const std::int32_t held = r.ReadInteger();
  r.SkipLine();
  if (edges < 0 || held < 0)
    Refuse(file, "line 1 announces a negative count");
  // Every record is a line of its own; a count beyond the lines present
  // would only allocate for nothing.
  const std::int32_t records = r.CountRecords();
  const bool emptyFile = records == 0 && edges == 0 && held == 0;
  if (!emptyFile && static_cast<std::int64_t>(edges) + held + 1 != records)
    Refuse(file, "holds " + Num(records - 1) + " lines after line 1, but line 1 announces " +
                     Num(static_cast<std::int64_t>(edges) + held));
  r.Rewind();
  r.SkipLine();
  std::int64_t line = 1;
  for (std::int32_t k = 0; k < edges; ++k) {
    ++line;
    TEdgeLoad e;
    e.A = ReadNodeNumber(r, file, line, nodeCount);
    e.M = ReadNodeNumber(r, file, line, nodeCount);
    e.B = ReadNodeNumber(r, file, line, nodeCount);
    e.Side = r.ReadInteger();
    if (e.Side != 1 && e.Side != -1)
      Refuse(file, "line " + Num(line) + " gives the side " + Num(e.Side) +
                       "; only 1 (left) and -1 (right) are known");
    // Two equal node numbers would give a degenerate edge, so all three must differ.
    if (e.A == e.M || e.M == e.B || e.A == e.B)
      Refuse(file,
             "line " + Num(line) + " names an edge whose nodes are not three different nodes");
    e.Pressure = ReadFinite(r, file, line);
    e.Shear = ReadFinite(r, file, line);
    // Anything after the numbers on a line is dropped, so the next record starts on its own line.
    r.SkipLine();
    // Each record is handed on as soon as it has been checked, in file order.
    onEdge(e);
  }
  for (std::int32_t k = 0; k < held; ++k) {
    ++line;
    TPrescribed p;
    p.Node = ReadNodeNumber(r, file, line, nodeCount);
    p.X = ReadFinite(r, file, line);
    p.Y = ReadFinite(r, file, line);
    r.SkipLine();
    onPrescribed(p);
  }
}

namespace {

// Collects the records in file order: edge loads in one vector, prescribed nodes in the other.
TTractionData ReadTraction(TTextReader& r, const std::string& file, std::int32_t nodeCount) {
  TTractionData out;
  ReadTractionRecords(
      r, file, nodeCount, [&](const TEdgeLoad& e) { out.EdgeLoads.push_back(e); },
      [&](const TPrescribed& p) { out.Prescribed.push_back(p); });
  return out;
}

} // namespace

// Model 1 marks Mohr-Coulomb; one such material is enough. An empty list gives false.
bool AnyMohrCoulomb(const std::vector<TMaterial>& materials) {
  for (const TMaterial& m : materials)
    if (m.Strength.Model == 1)
      return true;
  return false;
}

TRunDescription ReadRunDescription(const std::string& path) {
  return NamingFile(path, [&] {
    TTextReader r = TTextReader::FromFile(path);
    TRunDescription d;
    d.NodeCount = r.ReadInteger();
    d.ElementCount = r.ReadInteger();
    const std::int32_t two = r.ReadInteger();
    const std::int32_t six = r.ReadInteger();
    const std::int32_t zero = r.ReadInteger();
    d.MaterialCount = r.ReadInteger();
    r.SkipLine();
    // The constants are checked before the counts, so a file with wrong constants reports those
    // first.
    if (two != 2 || six != 6 || zero != 0)
      Refuse(path, "line 1 must hold the constants 2, 6 and 0 as its third to fifth numbers "
                   "(6-node triangles in two dimensions)");
    if (d.NodeCount < 0 || d.ElementCount < 0 || d.MaterialCount < 0)
      Refuse(path, "line 1 announces a negative count");
    d.NodeFile = r.ReadLine();
    d.ElementFile = r.ReadLine();
    d.MaterialFile = r.ReadLine();
    d.TractionFile = r.ReadLine();
    d.ResultFile = r.ReadLine();
    if (d.ResultFile.empty())
      Refuse(path, "names no result file (six lines expected)");
    return d;
  });
}

// Exposes the same count check and rewind to a reader that takes a file record by record.
void CheckRecordCount(TTextReader& r, const std::string& file, std::int32_t expected,
                      const char* what) {
  CheckCount(r, file, expected, what);
}

// `line` is the 1-based record number and appears in messages as "node N". Both coordinates must
// be finite, and both codes must be 0 or 1.
TNode ReadNode(TTextReader& r, const std::string& path, std::int64_t line) {
  const orvane::TResultNode read = orvane::ReadNodeRecord(r);
  TNode n;
  n.X = Finite(read.X, path, line);
  n.Y = Finite(read.Y, path, line);
  n.CodeX = read.iu;
  n.CodeY = read.iv;
  for (std::int32_t code : {n.CodeX, n.CodeY})
    if (code != 0 && code != 1)
      Refuse(path, "node " + Num(line) + " carries the kinematic code " + Num(code) +
                       "; only 0 (held) and 1 (free) are known");
  return n;
}

TElement ReadElement(TTextReader& r, const std::string& path, std::int64_t line,
                     std::int32_t nodeCount, std::int32_t materialCount) {
  // Corners come first, then mid-sides, matching TElement's order, and each node is converted to
  // 0-based. The material stays 1-based and must lie within 1..materialCount.
  const orvane::TResultElement read = orvane::ReadElementRecord(r);
  const std::array<std::int32_t, 6> nodes{read.Corner1, read.Corner2, read.Corner3,
                                          read.Mid12,   read.Mid23,   read.Mid31};
  TElement e;
  for (std::size_t k = 0; k < nodes.size(); ++k)
    e.Nodes[k] = NodeIndex(nodes[k], path, line, nodeCount);
  e.Material = read.Material;
  if (e.Material < 1 || e.Material > materialCount)
    Refuse(path, "element " + Num(line) + " has material " + Num(e.Material) + ", outside 1.." +
                     Num(materialCount));
  return e;
}

std::vector<TNode> ReadNodeFile(const std::string& path, std::int32_t expectedCount) {
  return NamingFile(path, [&] {
    TTextReader r = TTextReader::FromFile(path);
    CheckCount(r, path, expectedCount, "node");
    std::vector<TNode> out(static_cast<std::size_t>(expectedCount));
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = ReadNode(r, path, static_cast<std::int64_t>(i) + 1);
    return out;
  });
}

std::vector<TElement> ReadElementFile(const std::string& path, std::int32_t expectedCount,
                                      std::int32_t nodeCount, std::int32_t materialCount) {
  return NamingFile(path, [&] {
    TTextReader r = TTextReader::FromFile(path);
    CheckCount(r, path, expectedCount, "element");
    std::vector<TElement> out(static_cast<std::size_t>(expectedCount));
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = ReadElement(r, path, static_cast<std::int64_t>(i) + 1, nodeCount, materialCount);
    return out;
  });
}

std::vector<TMaterial> ParseMaterialFile(std::string bytes, const std::string& name,
                                         std::int32_t expectedCount) {
  return NamingFile(name, [&] { return ReadMaterials(bytes, name, expectedCount); });
}

std::vector<TMaterial> ReadMaterialFile(const std::string& path, std::int32_t expectedCount) {
  return NamingFile(path, [&] {
    TTextReader r = TTextReader::FromFile(path);
    std::string bytes;
    // A '\r' after each line lets RecordLines split the text again exactly where the reader's
    // lines ended.
    while (!r.AtEnd()) {
      bytes += r.ReadLineView();
      bytes += '\r';
    }
    return ReadMaterials(bytes, path, expectedCount);
  });
}

TTractionData ParseTractionFile(std::string bytes, const std::string& name,
                                std::int32_t nodeCount) {
  return NamingFile(name, [&] {
    TTextReader r = TTextReader::FromBytes(std::move(bytes), name);
    return ReadTraction(r, name, nodeCount);
  });
}

TTractionData ReadTractionFile(const std::string& path, std::int32_t nodeCount) {
  return NamingFile(path, [&] {
    TTextReader r = TTextReader::FromFile(path);
    return ReadTraction(r, path, nodeCount);
  });
}

// The run description comes first because its counts bound every later check. Elements need both
// node and material counts. The first refusal stops reading, so later files stay unread.
TSolverInput ReadSolverInput(const std::string& runDescriptionPath) {
  TSolverInput in;
  in.Run = ReadRunDescription(runDescriptionPath);
  in.Nodes = ReadNodeFile(in.Run.NodeFile, in.Run.NodeCount);
  in.Elements = ReadElementFile(in.Run.ElementFile, in.Run.ElementCount, in.Run.NodeCount,
                                in.Run.MaterialCount);
  in.Materials = ReadMaterialFile(in.Run.MaterialFile, in.Run.MaterialCount);
  in.Traction = ReadTractionFile(in.Run.TractionFile, in.Run.NodeCount);
  return in;
}

} // namespace orvanesolve
