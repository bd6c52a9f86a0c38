#include "AnalysisInput.h"

#include "BufferedFile.h"
#include "RunDescription.h"

#include "model/NumberFormat.h"
#include "model/Numbering.h"
#include "model/TextWriter.h"

#include <array>

namespace orvane {

namespace {

// A number outside an array gives -1, the mark of a node that is not sent to
// the solver; RebuildMesh never produces one.
std::int32_t Compact(const TModel& m, std::int32_t node) {
  if (node < 1 || static_cast<std::size_t>(node) > m.SubNodeRenumber.size())
    return -1;
  return m.SubNodeRenumber[static_cast<std::size_t>(node) - 1];
}

void AppendElementLine(std::string& out, const TModel& m, std::int32_t s) {
  // The model keeps corners and mid-sides alternately; the solver wants the
  // three corners first.
  static constexpr std::array<std::size_t, 6> kCornersFirst = {0, 2, 4, 1, 3, 5};
  const bool known = s >= 1 && static_cast<std::size_t>(s) <= m.SubElements.size();
  for (const std::size_t k : kCornersFirst) {
    const std::int32_t node = known ? m.SubElements[static_cast<std::size_t>(s) - 1].Nodes[k] : 0;
    AppendIntegerPadded(out, Compact(m, node), 5);
    out += ' ';
  }
  AppendIntegerPadded(out, MaterialOfSubElement(m, s), 5);
  out += kLineEnd;
}

void AppendNodeLine(std::string& out, const TSubNode& node, const TNodeFixity& codes) {
  AppendScientific15(out, node.ShapedX);
  out += ' ';
  AppendScientific15(out, node.ShapedY);
  out += ' ';
  AppendInteger(out, codes.iu);
  out += ' ';
  AppendInteger(out, codes.iv);
  out += kLineEnd;
}

} // namespace

void WriteElementFile(const TModel& m, const std::string& path) {
  TBufferedFile file(path);
  for (const std::int32_t s : m.ExistingSubElements) {
    AppendElementLine(file.Buffer(), m, s);
    file.Spill();
  }
  file.Close();
}

void WriteNodeFile(const TModel& m, TNodeFixityArray& fixity, const std::string& path) {
  BuildNodeFixity(m, fixity);
  TBufferedFile file(path);
  for (const std::int32_t n : m.SubUsedNodes) {
    // RebuildMesh lists only nodes of the mesh; anything else is passed over.
    if (n < 1 || static_cast<std::size_t>(n) > m.SubNodes.size())
      continue;
    const auto k = static_cast<std::size_t>(n) - 1;
    AppendNodeLine(file.Buffer(), m.SubNodes[k], fixity[k]);
    file.Spill();
  }
  file.Close();
}

void WriteMaterialFile(const TModel&, const std::string&) {}

void WriteTractionFile(const TModel&, const std::string&) {}

void WriteAnalysisInput(const TModel& m, TNodeFixityArray& fixity, const TAnalysisPaths& paths) {
  WriteElementFile(m, paths.ElementFile);
  WriteNodeFile(m, fixity, paths.NodeFile);
  WriteMaterialFile(m, paths.MaterialFile);
  WriteTractionFile(m, paths.TractionFile);
  WriteRunDescription(m, paths.RunDescription, paths.NodeFile, paths.ElementFile,
                      paths.MaterialFile, paths.TractionFile, paths.ResultFile);
}

} // namespace orvane
