/*
 * Derives the grid lines from the X and Y divisions as running sums, and from those lines the
 * master node numbers, their unshaped coordinates and the block spans. RebuildGridLines must run
 * before the other two functions, which index XGridLines and YGridLines by column and row without
 * checking their size.
 */
#include "GridLines.h"

#include "Numbering.h"

#include <algorithm>
#include <limits>

namespace orvane {

namespace {

// Line numbers past the 32-bit range saturate there; the project checks
// refuse such divisions before anything is built on them.
std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void BuildLines(const std::vector<TDivision>& divisions, std::vector<TGridLine>& lines) {
  lines.assign(divisions.size() + 1, TGridLine{});
  lines[0] = {0.0, 1, 1};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const TDivision& d = divisions[i - 1];
    lines[i].SubElementLine =
        Saturated(std::int64_t{lines[i - 1].SubElementLine} + 2 * std::int64_t{d.SubDivision});
    lines[i].ElementLine = Saturated(std::int64_t{lines[i - 1].ElementLine} + d.SubDivision);
    // One term at a time: positions are the running sums from the first line.
    lines[i].Position = lines[i - 1].Position + d.Length;
  }
}

} // namespace

void RebuildGridLines(TModel& m) {
  BuildLines(m.XDivisions, m.XGridLines);
  BuildLines(m.YDivisions, m.YGridLines);
}

void UpdateMasterNodeGrid(TModel& m) {
  const std::int32_t ney = m.NEY();
  const std::int32_t nsy = m.NSY();
  const std::int32_t rows = m.nrow + 1;
  for (std::int32_t i = 1; i <= m.ncol + 1; ++i) {
    const TGridLine& x = m.XGridLines[i - 1];
    for (std::int32_t j = 1; j <= rows; ++j) {
      const TGridLine& y = m.YGridLines[j - 1];
      const std::int32_t n = GridNumber(rows, i, j);
      // Numbers outside MasterNodes are skipped, so an array shorter than the grid is not overrun.
      if (n < 1 || static_cast<std::size_t>(n) > m.MasterNodes.size())
        continue;
      TMasterNode& node = m.MasterNodes[n - 1];
      node.UnshapedX = x.Position;
      node.UnshapedY = y.Position;
      node.ElementNode = GridNumber(ney, x.ElementLine, y.ElementLine);
      node.SubElementNode = GridNumber(nsy, x.SubElementLine, y.SubElementLine);
    }
  }
}

void RebuildBlockSpans(TModel& m) {
  for (std::int32_t i = 1; i <= m.ncol; ++i) {
    for (std::int32_t j = 1; j <= m.nrow; ++j) {
      // Blocks are numbered with nrow per column. Block (i, j) spans from grid line i - 1 to grid
      // line i in X, and from j - 1 to j in Y, both 0-based in the line arrays.
      const std::int32_t b = GridNumber(m.nrow, i, j);
      if (static_cast<std::size_t>(b) > m.BlockSpans.size())
        continue;
      m.BlockSpans[b - 1] = {m.XGridLines[i - 1].SubElementLine, m.YGridLines[j - 1].SubElementLine,
                             m.XGridLines[i].SubElementLine, m.YGridLines[j].SubElementLine};
    }
  }
}

} // namespace orvane
