#include "MeshRebuild.h"

#include "Numbering.h"

#include <algorithm>

namespace orvane {

namespace {

using TMarks = std::vector<std::int8_t>;

bool InRange(std::int32_t number, std::size_t count) {
  return number >= 1 && static_cast<std::size_t>(number) <= count;
}

void Mark(TMarks& marks, std::int32_t number) {
  if (InRange(number, marks.size()))
    marks[number - 1] = 1;
}

// The marked numbers, ascending, in an array of exactly their count.
TIntArray ListFromMarks(const TMarks& marks) {
  const auto count = std::count(marks.begin(), marks.end(), std::int8_t{1});
  TIntArray list;
  list.reserve(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < marks.size(); ++k)
    if (marks[k] != 0)
      list.push_back(static_cast<std::int32_t>(k + 1));
  return list;
}

std::size_t Count(std::int32_t a) { return a > 0 ? static_cast<std::size_t>(a) : 0; }

} // namespace

void BuildExistingBlocks(TModel& m) {
  TMarks marks(m.GridBlocks.size(), 0);
  for (std::size_t b = 0; b < m.GridBlocks.size(); ++b)
    marks[b] = IsExistingMaterial(m, m.GridBlocks[b].Material) ? 1 : 0;
  m.ExistingBlocks = ListFromMarks(marks);
}

void BuildMasterUsedNodes(TModel& m) {
  TMarks marks(m.MasterNodes.size(), 0);
  for (const std::int32_t b : m.ExistingBlocks) {
    const TGridBlock& block = m.GridBlocks[b - 1];
    Mark(marks, block.BottomLeft);
    Mark(marks, block.BottomRight);
    Mark(marks, block.TopRight);
    Mark(marks, block.TopLeft);
  }
  m.MasterUsedNodes = ListFromMarks(marks);
}

void BuildElements(TModel& m) {
  const std::int32_t nex = m.NEX();
  const std::int32_t ney = m.NEY();
  const std::int32_t cols = std::max(nex - 1, 0);
  const std::int32_t rows = std::max(ney - 1, 0);
  std::vector<TElement> elements(Count(cols) * Count(rows));
  // An element's corners follow from its place alone; only the block that
  // covers it comes from the blocks' corner nodes. Elements that no block
  // covers keep Block 0 and never exist.
  for (std::int32_t p = 1; p <= cols; ++p)
    for (std::int32_t q = 1; q <= rows; ++q)
      elements[GridNumber(rows, p, q) - 1] = {GridNumber(ney, p, q), GridNumber(ney, p + 1, q),
                                              GridNumber(ney, p + 1, q + 1),
                                              GridNumber(ney, p, q + 1), 0};
  const std::int32_t masterCount = m.MasterNodeCount();
  const std::size_t blockCount =
      std::min(m.GridBlocks.size(), Count(m.ncol) * Count(m.nrow));
  for (std::size_t bi = 0; bi < blockCount && ney >= 1; ++bi) {
    const TGridBlock& block = m.GridBlocks[bi];
    if (!InRange(block.BottomLeft, Count(masterCount)) || !InRange(block.TopRight, Count(masterCount)))
      continue;
    const std::int32_t low = m.MasterNodes[block.BottomLeft - 1].ElementNode;
    const std::int32_t high = m.MasterNodes[block.TopRight - 1].ElementNode;
    if (low < 1 || high < 1)
      continue;
    const TGridPlace first = SplitGridNumber(ney, low);
    const TGridPlace last = SplitGridNumber(ney, high);
    const std::int32_t pEnd = std::min(last.i - 1, cols);
    const std::int32_t qEnd = std::min(last.j - 1, rows);
    for (std::int32_t p = std::max(first.i, 1); p <= pEnd; ++p)
      for (std::int32_t q = std::max(first.j, 1); q <= qEnd; ++q)
        elements[GridNumber(rows, p, q) - 1].Block = static_cast<std::int32_t>(bi + 1);
  }
  m.Elements = std::move(elements);
}

void BuildExistingElements(TModel& m) {
  TMarks marks(m.Elements.size(), 0);
  for (std::size_t e = 0; e < m.Elements.size(); ++e)
    marks[e] = IsExistingMaterial(m, MaterialOfElement(m, static_cast<std::int32_t>(e + 1))) ? 1 : 0;
  m.ExistingElements = ListFromMarks(marks);
}

void BuildElementNodeToSubNode(TModel& m) {
  const std::int32_t nex = m.NEX();
  const std::int32_t ney = m.NEY();
  const std::int32_t nsy = m.NSY();
  TIntArray map(Count(nex) * Count(ney));
  for (std::int32_t p = 1; p <= nex; ++p)
    for (std::int32_t q = 1; q <= ney; ++q)
      map[GridNumber(ney, p, q) - 1] = GridNumber(nsy, 2 * p - 1, 2 * q - 1);
  m.ElementNodeToSubNode = std::move(map);
}

void BuildElementUsedNodes(TModel& m) {
  TMarks marks(m.ElementNodeToSubNode.size(), 0);
  for (const std::int32_t e : m.ExistingElements) {
    const TElement& element = m.Elements[e - 1];
    Mark(marks, element.BottomLeft);
    Mark(marks, element.BottomRight);
    Mark(marks, element.TopRight);
    Mark(marks, element.TopLeft);
  }
  m.ElementUsedNodes = ListFromMarks(marks);
}

void BuildSubElements(TModel& m) {
  const std::int32_t ney = m.NEY();
  const std::int32_t nsy = m.NSY();
  std::vector<TSubElement> subs(2 * m.Elements.size());
  const auto N = [nsy](std::int32_t x, std::int32_t y) { return GridNumber(nsy, x, y); };
  for (std::size_t k = 0; k < m.Elements.size(); ++k) {
    const auto e = static_cast<std::int32_t>(k + 1);
    const TGridPlace place = SplitGridNumber(ney, m.Elements[k].BottomLeft);
    const std::int32_t x0 = 2 * place.i - 1, x1 = 2 * place.i, x2 = 2 * place.i + 1;
    const std::int32_t y0 = 2 * place.j - 1, y1 = 2 * place.j, y2 = 2 * place.j + 1;
    subs[2 * k] = {{N(x0, y0), N(x1, y0), N(x2, y0), N(x2, y1), N(x2, y2), N(x1, y1)}, e};
    subs[2 * k + 1] = {{N(x0, y0), N(x1, y1), N(x2, y2), N(x1, y2), N(x0, y2), N(x0, y1)}, e};
  }
  m.SubElements = std::move(subs);
}

void BuildExistingSubElements(TModel& m) {
  TMarks marks(m.SubElements.size(), 0);
  for (std::size_t s = 0; s < m.SubElements.size(); ++s)
    marks[s] = IsExistingMaterial(m, MaterialOfElement(m, m.SubElements[s].Element)) ? 1 : 0;
  m.ExistingSubElements = ListFromMarks(marks);
}

double BlockCornerCoordinate(const TModel& m, std::int32_t block, std::int32_t corner, char axis,
                             bool shaped) {
  const bool x = axis == 'X' || axis == 'x';
  const bool y = axis == 'Y' || axis == 'y';
  if (!x && !y)
    return -1.0;
  if (!InRange(block, m.GridBlocks.size()))
    return 0.0;
  const TGridBlock& b = m.GridBlocks[block - 1];
  std::int32_t node = 0;
  switch (corner) {
  case 1: node = b.BottomLeft; break;
  case 2: node = b.BottomRight; break;
  case 3: node = b.TopRight; break;
  case 4: node = b.TopLeft; break;
  default: return 0.0;
  }
  if (!InRange(node, m.MasterNodes.size()))
    return 0.0;
  const TMasterNode& n = m.MasterNodes[node - 1];
  if (x)
    return shaped ? n.ShapedX : n.UnshapedX;
  return shaped ? n.ShapedY : n.UnshapedY;
}

void BuildSubNodes(TModel& m) {
  const std::int32_t nsx = m.NSX();
  const std::int32_t nsy = m.NSY();
  std::vector<TSubNode> nodes(Count(nsx) * Count(nsy));
  const std::size_t blocks = std::min(m.GridBlocks.size(), m.BlockSpans.size());
  for (std::size_t bi = 0; bi < blocks; ++bi) {
    const auto b = static_cast<std::int32_t>(bi + 1);
    double sx[4], sy[4], ux[4], uy[4];
    for (std::int32_t c = 0; c < 4; ++c) {
      sx[c] = BlockCornerCoordinate(m, b, c + 1, 'X', true);
      sy[c] = BlockCornerCoordinate(m, b, c + 1, 'Y', true);
      ux[c] = BlockCornerCoordinate(m, b, c + 1, 'X', false);
      uy[c] = BlockCornerCoordinate(m, b, c + 1, 'Y', false);
    }
    const TBlockSpan& span = m.BlockSpans[bi];
    // A span outside the grid or without width would write outside the array
    // or divide by zero; the project checks keep such spans out.
    if (span.XFirst < 1 || span.YFirst < 1 || span.XLast > nsx || span.YLast > nsy ||
        span.XLast <= span.XFirst || span.YLast <= span.YFirst)
      continue;
    const double rx = 1.0 / (span.XLast - span.XFirst);
    const double ry = 1.0 / (span.YLast - span.YFirst);
    for (std::int32_t s = span.XFirst; s <= span.XLast; ++s) {
      const double u = (s - span.XFirst) * rx;
      TSubNode* column = &nodes[static_cast<std::size_t>(GridNumber(nsy, s, 1) - 1)];
      for (std::int32_t t = span.YFirst; t <= span.YLast; ++t) {
        const double v = (t - span.YFirst) * ry;
        TSubNode& node = column[t - 1];
        node.ShapedX = BilinearBlend(u, v, sx[0], sx[1], sx[2], sx[3]);
        node.ShapedY = BilinearBlend(u, v, sy[0], sy[1], sy[2], sy[3]);
        node.UnshapedX = BilinearBlend(u, v, ux[0], ux[1], ux[2], ux[3]);
        node.UnshapedY = BilinearBlend(u, v, uy[0], uy[1], uy[2], uy[3]);
      }
    }
  }
  m.SubNodes = std::move(nodes);
}

void BuildSubNodeRenumber(TModel& m) {
  TMarks marks(m.SubNodes.size(), 0);
  for (const std::int32_t s : m.ExistingSubElements)
    for (const std::int32_t n : m.SubElements[s - 1].Nodes)
      Mark(marks, n);
  m.SubUsedNodes = ListFromMarks(marks);
  TIntArray renumber(marks.size(), -1);
  std::int32_t next = 1;
  for (const std::int32_t n : m.SubUsedNodes)
    renumber[n - 1] = next++;
  m.SubNodeRenumber = std::move(renumber);
}

void RebuildMesh(TModel& m) {
  BuildExistingBlocks(m);
  BuildMasterUsedNodes(m);
  BuildElements(m);
  BuildExistingElements(m);
  BuildElementNodeToSubNode(m);
  BuildElementUsedNodes(m);
  BuildSubElements(m);
  BuildExistingSubElements(m);
  BuildSubNodes(m);
  BuildSubNodeRenumber(m);
}

} // namespace orvane
