#include "AnalysisInput.h"

#include "LoadFiles.h"
#include "RunDescription.h"

#include "model/NumberText.h"
#include "model/Numbering.h"
#include "model/TextWriter.h"

#include <array>
#include <cstring>

namespace orvane {

namespace {

// A number outside an array gives -1, the mark of a node that is not sent to
// the solver; RebuildMesh never produces one.
std::int32_t Compact(const TModel& m, std::int32_t node) {
  if (node < 1 || static_cast<std::size_t>(node) > m.SubNodeRenumber.size())
    return -1;
  return m.SubNodeRenumber[static_cast<std::size_t>(node) - 1];
}

char* WriteLineEnd(char* out) {
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

char* WriteElementLine(char* out, const TModel& m, std::int32_t s) {
  // The model keeps corners and mid-sides alternately; the solver wants the
  // three corners first.
  static constexpr std::array<std::size_t, 6> kCornersFirst = {0, 2, 4, 1, 3, 5};
  const bool known = s >= 1 && static_cast<std::size_t>(s) <= m.SubElements.size();
  for (const std::size_t k : kCornersFirst) {
    const std::int32_t node = known ? m.SubElements[static_cast<std::size_t>(s) - 1].Nodes[k] : 0;
    out = WriteIntegerPadded(out, Compact(m, node), 5);
    *out++ = ' ';
  }
  out = WriteIntegerPadded(out, MaterialOfSubElement(m, s), 5);
  return WriteLineEnd(out);
}

// Writes node lines. Along a straight column of the structured mesh the
// nodes share their X exactly, and the nodes are listed column by column:
// the text of the last X is kept and reused for the same value.
class TNodeLineWriter {
public:
  char* Write(char* out, const TSubNode& node, const TNodeFixity& codes) {
    if (hasLastX_ && node.ShapedX == lastX_) {
      std::memcpy(out, lastXText_, sizeof lastXText_);
      out += lastXLength_;
    } else {
      char* end = WriteScientific15(out, node.ShapedX);
      lastXLength_ = end - out;
      std::memcpy(lastXText_, out, sizeof lastXText_);
      lastX_ = node.ShapedX;
      hasLastX_ = true;
      out = end;
    }
    *out++ = ' ';
    out = WriteScientific15(out, node.ShapedY);
    *out++ = ' ';
    out = WriteInteger(out, codes.iu);
    *out++ = ' ';
    out = WriteInteger(out, codes.iv);
    return WriteLineEnd(out);
  }

private:
  bool hasLastX_ = false;
  double lastX_ = 0.0;
  char lastXText_[kScientific15MaxLength + 2] = {};
  std::ptrdiff_t lastXLength_ = 0;
};

} // namespace

void WriteElementFile(const TModel& m, const std::string& path) {
  TBufferedFile file(path);
  for (const std::int32_t s : m.ExistingSubElements)
    file.Commit(WriteElementLine(file.Cursor(), m, s));
  file.Close();
}

void WriteNodeFile(const TModel& m, const std::string& path) {
  TNodeFixityArray fixity;
  BuildNodeFixity(m, fixity);
  TBufferedFile file(path);
  TNodeLineWriter lines;
  for (const std::int32_t n : m.SubUsedNodes) {
    // RebuildMesh lists only nodes of the mesh; anything else is passed over.
    if (n < 1 || static_cast<std::size_t>(n) > m.SubNodes.size())
      continue;
    const auto k = static_cast<std::size_t>(n) - 1;
    file.Commit(lines.Write(file.Cursor(), m.SubNodes[k], fixity[k]));
  }
  file.Close();
}

void WriteMaterialFile(const TModel& m, const std::string& path) {
  WriteFileInPlace(path, MaterialFileText(m));
}

void WriteTractionFile(const TModel& m, const std::string& path) {
  WriteFileInPlace(path, TractionFileText(m));
}

void WriteAnalysisInput(const TModel& m, const TAnalysisPaths& paths) {
  WriteElementFile(m, paths.ElementFile);
  WriteNodeFile(m, paths.NodeFile);
  WriteMaterialFile(m, paths.MaterialFile);
  WriteTractionFile(m, paths.TractionFile);
  WriteRunDescription(m, paths.RunDescription, paths.NodeFile, paths.ElementFile,
                      paths.MaterialFile, paths.TractionFile, paths.ResultFile);
}

} // namespace orvane
