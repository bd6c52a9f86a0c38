#include "MeshRebuild.h"

#include "HugePages.h"
#include "Numbering.h"

#include <algorithm>

namespace orvane {

namespace {

using TMarks = std::vector<std::int8_t>;

bool InRange(std::int32_t number, std::size_t count) {
  return number >= 1 && static_cast<std::size_t>(number) <= count;
}

// All clear, in memory advised like the arrays they lead to.
TMarks ClearMarks(std::size_t count) {
  TMarks marks = ReserveExact<std::int8_t>(count);
  marks.assign(count, 0);
  return marks;
}

// Whether element e (1-based) exists: MaterialOfElement and the existence
// test, here where the compiler can inline them into the per-element loops.
bool ElementExists(const TModel& m, std::int32_t e) {
  if (e < 1 || static_cast<std::size_t>(e) > m.Elements.size())
    return false;
  const std::int32_t block = m.Elements[e - 1].Block;
  if (block < 1 || static_cast<std::size_t>(block) > m.GridBlocks.size())
    return false;
  return IsExistingMaterial(m, m.GridBlocks[block - 1].Material);
}

void Mark(TMarks& marks, std::int32_t number) {
  if (InRange(number, marks.size()))
    marks[number - 1] = 1;
}

// The marked numbers, ascending, in an array of exactly their count.
TIntArray ListFromMarks(const TMarks& marks) {
  const auto count = std::count(marks.begin(), marks.end(), std::int8_t{1});
  TIntArray list = ReserveExact<std::int32_t>(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < marks.size(); ++k)
    if (marks[k] != 0)
      list.push_back(static_cast<std::int32_t>(k + 1));
  return list;
}

// The numbers 1..count for which `holds` is true, ascending, in an array of
// exactly their count: one pass to count, one to fill.
template <typename TPredicate> TIntArray ListWhere(std::size_t count, const TPredicate& holds) {
  std::size_t found = 0;
  for (std::size_t k = 0; k < count; ++k)
    found += holds(k) ? 1 : 0;
  TIntArray list = ReserveExact<std::int32_t>(found);
  for (std::size_t k = 0; k < count; ++k)
    if (holds(k))
      list.push_back(static_cast<std::int32_t>(k + 1));
  return list;
}

std::size_t Count(std::int32_t a) {
  return a > 0 ? static_cast<std::size_t>(a) : 0;
}

} // namespace

void BuildExistingBlocks(TModel& m) {
  m.ExistingBlocks = ListWhere(m.GridBlocks.size(), [&m](std::size_t b) {
    return IsExistingMaterial(m, m.GridBlocks[b].Material);
  });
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
  std::vector<TElement> elements = ReserveExact<TElement>(Count(cols) * Count(rows));
  // An element's corners follow from its place alone; only the block that
  // covers it comes from the blocks' corner nodes. Elements that no block
  // covers keep Block 0 and never exist. Element (p, q) is number
  // GridNumber(rows, p, q): q inner gives them in number order.
  for (std::int32_t p = 1; p <= cols; ++p)
    for (std::int32_t q = 1; q <= rows; ++q)
      elements.push_back({GridNumber(ney, p, q), GridNumber(ney, p + 1, q),
                          GridNumber(ney, p + 1, q + 1), GridNumber(ney, p, q + 1), 0});
  const std::int32_t masterCount = m.MasterNodeCount();
  const std::size_t blockCount = std::min(m.GridBlocks.size(), Count(m.ncol) * Count(m.nrow));
  for (std::size_t bi = 0; bi < blockCount && ney >= 1; ++bi) {
    const TGridBlock& block = m.GridBlocks[bi];
    if (!InRange(block.BottomLeft, Count(masterCount)) ||
        !InRange(block.TopRight, Count(masterCount)))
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
  m.ExistingElements = ListWhere(m.Elements.size(), [&m](std::size_t e) {
    return ElementExists(m, static_cast<std::int32_t>(e + 1));
  });
}

void BuildElementNodeToSubNode(TModel& m) {
  const std::int32_t nex = m.NEX();
  const std::int32_t ney = m.NEY();
  const std::int32_t nsy = m.NSY();
  TIntArray map = ReserveExact<std::int32_t>(Count(nex) * Count(ney));
  // Entry GridNumber(ney, p, q) - 1: q inner fills it in order.
  for (std::int32_t p = 1; p <= nex; ++p)
    for (std::int32_t q = 1; q <= ney; ++q)
      map.push_back(GridNumber(nsy, 2 * p - 1, 2 * q - 1));
  m.ElementNodeToSubNode = std::move(map);
}

void BuildElementUsedNodes(TModel& m) {
  TMarks marks = ClearMarks(m.ElementNodeToSubNode.size());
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
  std::vector<TSubElement> subs = ReserveExact<TSubElement>(2 * m.Elements.size());
  const auto N = [nsy](std::int32_t x, std::int32_t y) { return GridNumber(nsy, x, y); };
  for (std::size_t k = 0; k < m.Elements.size(); ++k) {
    const auto e = static_cast<std::int32_t>(k + 1);
    const TGridPlace place = SplitGridNumber(ney, m.Elements[k].BottomLeft);
    const std::int32_t x0 = 2 * place.i - 1, x1 = 2 * place.i, x2 = 2 * place.i + 1;
    const std::int32_t y0 = 2 * place.j - 1, y1 = 2 * place.j, y2 = 2 * place.j + 1;
    subs.push_back({{N(x0, y0), N(x1, y0), N(x2, y0), N(x2, y1), N(x2, y2), N(x1, y1)}, e});
    subs.push_back({{N(x0, y0), N(x1, y1), N(x2, y2), N(x1, y2), N(x0, y2), N(x0, y1)}, e});
  }
  m.SubElements = std::move(subs);
}

void BuildExistingSubElements(TModel& m) {
  m.ExistingSubElements = ListWhere(m.SubElements.size(), [&m](std::size_t s) {
    return ElementExists(m, m.SubElements[s].Element);
  });
}

double BlockCornerCoordinate(const TModel& m, std::int32_t block, std::int32_t corner, TAxis axis,
                             bool shaped) {
  if (!InRange(block, m.GridBlocks.size()))
    return 0.0;
  const TGridBlock& b = m.GridBlocks[block - 1];
  std::int32_t node = 0;
  switch (corner) {
  case 1:
    node = b.BottomLeft;
    break;
  case 2:
    node = b.BottomRight;
    break;
  case 3:
    node = b.TopRight;
    break;
  case 4:
    node = b.TopLeft;
    break;
  default:
    return 0.0;
  }
  if (!InRange(node, m.MasterNodes.size()))
    return 0.0;
  const TMasterNode& n = m.MasterNodes[node - 1];
  if (axis == TAxis::X)
    return shaped ? n.ShapedX : n.UnshapedX;
  return shaped ? n.ShapedY : n.UnshapedY;
}

namespace {

// The sixteen corner values of one block and its parameter steps.
struct TBlockCorners {
  double sx[4], sy[4], ux[4], uy[4];
};

TBlockCorners CornersOf(const TModel& m, std::int32_t b) {
  TBlockCorners c{};
  for (std::int32_t k = 0; k < 4; ++k) {
    c.sx[k] = BlockCornerCoordinate(m, b, k + 1, TAxis::X, true);
    c.sy[k] = BlockCornerCoordinate(m, b, k + 1, TAxis::Y, true);
    c.ux[k] = BlockCornerCoordinate(m, b, k + 1, TAxis::X, false);
    c.uy[k] = BlockCornerCoordinate(m, b, k + 1, TAxis::Y, false);
  }
  return c;
}

TSubNode Blend(const TBlockCorners& c, double u, double v) {
  return {BilinearBlend(u, v, c.sx[0], c.sx[1], c.sx[2], c.sx[3]),
          BilinearBlend(u, v, c.sy[0], c.sy[1], c.sy[2], c.sy[3]),
          BilinearBlend(u, v, c.ux[0], c.ux[1], c.ux[2], c.ux[3]),
          BilinearBlend(u, v, c.uy[0], c.uy[1], c.uy[2], c.uy[3])};
}

// Whether the blocks tile the sub-element grid as the grid lines say: every
// block's span is the one its column and row give, and each spans at least
// one step. Then every node lies in some block, and the block that writes it
// last (the highest number) is the one of the last column and, within it,
// the last row that reach the node.
bool SpansTileTheGrid(const TModel& m) {
  const std::size_t blocks = Count(m.ncol) * Count(m.nrow);
  if (blocks == 0 || m.GridBlocks.size() != blocks || m.BlockSpans.size() != blocks ||
      m.XGridLines.size() != Count(m.ncol) + 1 || m.YGridLines.size() != Count(m.nrow) + 1 ||
      m.XGridLines.front().SubElementLine != 1 || m.YGridLines.front().SubElementLine != 1)
    return false;
  for (std::int32_t i = 1; i <= m.ncol; ++i)
    for (std::int32_t j = 1; j <= m.nrow; ++j) {
      const TBlockSpan& span = m.BlockSpans[GridNumber(m.nrow, i, j) - 1];
      if (span.XFirst != m.XGridLines[i - 1].SubElementLine ||
          span.XLast != m.XGridLines[i].SubElementLine ||
          span.YFirst != m.YGridLines[j - 1].SubElementLine ||
          span.YLast != m.YGridLines[j].SubElementLine || span.XLast <= span.XFirst ||
          span.YLast <= span.YFirst)
        return false;
    }
  return true;
}

// Node by node in number order, each from the block that would write it
// last: the same values, written once each.
std::vector<TSubNode> SubNodesInOrder(const TModel& m) {
  const std::int32_t nrow = m.nrow;
  std::vector<TBlockCorners> corners;
  corners.reserve(m.GridBlocks.size());
  for (std::size_t b = 0; b < m.GridBlocks.size(); ++b)
    corners.push_back(CornersOf(m, static_cast<std::int32_t>(b + 1)));
  std::vector<TSubNode> nodes = ReserveExact<TSubNode>(Count(m.NSX()) * Count(m.NSY()));
  for (std::int32_t i = 1; i <= m.ncol; ++i) {
    const std::int32_t xFirst = m.XGridLines[i - 1].SubElementLine;
    const std::int32_t xLast = m.XGridLines[i].SubElementLine;
    const double rx = 1.0 / (xLast - xFirst);
    // A shared grid line belongs to the column after it.
    const std::int32_t sEnd = i == m.ncol ? xLast : xLast - 1;
    for (std::int32_t s = xFirst; s <= sEnd; ++s) {
      const double u = (s - xFirst) * rx;
      for (std::int32_t j = 1; j <= nrow; ++j) {
        const TBlockCorners& c = corners[GridNumber(nrow, i, j) - 1];
        const std::int32_t yFirst = m.YGridLines[j - 1].SubElementLine;
        const std::int32_t yLast = m.YGridLines[j].SubElementLine;
        const double ry = 1.0 / (yLast - yFirst);
        const std::int32_t tEnd = j == nrow ? yLast : yLast - 1;
        for (std::int32_t t = yFirst; t <= tEnd; ++t)
          nodes.push_back(Blend(c, u, (t - yFirst) * ry));
      }
    }
  }
  return nodes;
}

} // namespace

void BuildSubNodes(TModel& m) {
  if (SpansTileTheGrid(m)) {
    m.SubNodes = SubNodesInOrder(m);
    return;
  }
  // Spans read from a project file need not tile the grid: every block
  // writes its own span, in number order, over nodes that start at zero.
  const std::int32_t nsx = m.NSX();
  const std::int32_t nsy = m.NSY();
  std::vector<TSubNode> nodes(Count(nsx) * Count(nsy));
  const std::size_t blocks = std::min(m.GridBlocks.size(), m.BlockSpans.size());
  for (std::size_t bi = 0; bi < blocks; ++bi) {
    const TBlockCorners c = CornersOf(m, static_cast<std::int32_t>(bi + 1));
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
      for (std::int32_t t = span.YFirst; t <= span.YLast; ++t)
        column[t - 1] = Blend(c, u, (t - span.YFirst) * ry);
    }
  }
  m.SubNodes = std::move(nodes);
}

void BuildSubNodeRenumber(TModel& m) {
  TMarks marks = ClearMarks(m.SubNodes.size());
  for (const std::int32_t s : m.ExistingSubElements)
    for (const std::int32_t n : m.SubElements[s - 1].Nodes)
      Mark(marks, n);
  m.SubUsedNodes = ListFromMarks(marks);
  TIntArray renumber = ReserveExact<std::int32_t>(marks.size());
  std::int32_t next = 1;
  for (const std::int8_t mark : marks)
    renumber.push_back(mark != 0 ? next++ : -1);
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
