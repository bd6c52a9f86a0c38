/*
 * Turns a boundary entry's start and end master nodes into node lists at the master, element and
 * sub-element levels, each walked along one grid line. It then judges whether the resolved master
 * edges lie on the outline of the existing blocks. NodePositionClass places a node inside the
 * grid, on a border side or at a corner. CountEdgeBlocks uses that class to choose which blocks
 * can touch an edge, and E counts those whose material exists. JudgeBoundaryEdges reads the
 * MasterNodeList that ResolveBoundaryEntry fills, so entries must be resolved before they are
 * judged.
 */
#include "BoundaryResolution.h"

#include "Numbering.h"

#include <cstdlib>
#include <strings.h>

namespace orvane {

namespace {

// The length must match before the case-insensitive compare, so a prefix such as "lef" does not
// count as "left".
bool Named(std::string_view word, const char* name) {
  return word.size() == std::char_traits<char>::length(name) &&
         strncasecmp(word.data(), name, word.size()) == 0;
}

// True for a 1-based number from 1 to count. It is false for every number when count is zero.
bool NamesNumber(std::int32_t n, std::size_t count) {
  return n >= 1 && static_cast<std::size_t>(n) <= count;
}

} // namespace

bool SameGridColumn(std::int32_t c, std::int32_t a, std::int32_t b) {
  return SplitGridNumber(c, a).i == SplitGridNumber(c, b).i;
}

bool SameGridRow(std::int32_t c, std::int32_t a, std::int32_t b) {
  return SplitGridNumber(c, a).j == SplitGridNumber(c, b).j;
}

// Within one column consecutive numbers differ by 1, and along a row they differ by c. For
// example, c = 4, s = 10, e = 2 on one row gives step -4 and count 8 / 4 + 1 = 3, so the list is
// 10, 6, 2. When s == e, the column test matches first and gives the one-element list {s}. The
// arithmetic is done in 64 bits so that s - e cannot overflow.
TIntArray ResolveBoundaryNodes(std::int32_t c, std::int32_t s, std::int32_t e) {
  if (c < 1)
    return {};
  std::int64_t step = 0;
  std::int64_t count = 0;
  if (SameGridColumn(c, s, e)) {
    step = e > s ? 1 : -1;
    count = std::llabs(std::int64_t{s} - e) + 1;
  } else if (SameGridRow(c, s, e)) {
    step = e > s ? c : -std::int64_t{c};
    count = std::llabs(std::int64_t{s} - e) / c + 1;
  } else {
    return {};
  }
  TIntArray list(static_cast<std::size_t>(count));
  std::int64_t value = s;
  for (auto& n : list) {
    n = static_cast<std::int32_t>(value);
    value += step;
  }
  return list;
}

void ResolveBoundaryEntry(const TModel& m, TBoundary& entry) {
  const std::size_t masters = m.MasterNodes.size();
  const std::size_t elementNodes = m.ElementNodeToSubNode.size();
  // All three lists are cleared first, so an entry whose ends fail the checks below is left with
  // empty lists rather than stale ones.
  entry.MasterNodeList.clear();
  entry.ElementNodeList.clear();
  entry.SubElementNodeList.clear();
  if (!NamesNumber(entry.StartNode, masters) || !NamesNumber(entry.EndNode, masters))
    return;
  // The master grid has nrow + 1 nodes per column. The element-level and sub-element-level lists
  // use NEY and NSY nodes per column instead.
  entry.MasterNodeList = ResolveBoundaryNodes(m.nrow + 1, entry.StartNode, entry.EndNode);
  const std::int32_t es = m.MasterNodes[entry.StartNode - 1].ElementNode;
  const std::int32_t ee = m.MasterNodes[entry.EndNode - 1].ElementNode;
  if (!NamesNumber(es, elementNodes) || !NamesNumber(ee, elementNodes))
    return;
  entry.ElementNodeList = ResolveBoundaryNodes(m.NEY(), es, ee);
  entry.SubElementNodeList =
      ResolveBoundaryNodes(m.NSY(), m.ElementNodeToSubNode[es - 1], m.ElementNodeToSubNode[ee - 1]);
}

std::int32_t NodePositionClass(const TModel& m, std::int32_t n) {
  const std::int32_t C = m.ncol + 1;
  const std::int32_t R = m.nrow + 1;
  // Numbers past the last master node are tested before those below 1, so they give -1 while 0 and
  // negative numbers give 9.
  if (std::int64_t{n} > std::int64_t{C} * R)
    return -1;
  if (n < 1)
    return 9;
  const TGridPlace p = SplitGridNumber(R, n);
  const bool innerI = 1 < p.i && p.i < C;
  const bool innerJ = 1 < p.j && p.j < R;
  if (innerI && innerJ)
    return 0;
  if (p.i == 1 && innerJ)
    return 1;
  if (p.i == 1 && p.j == 1)
    return 2;
  if (innerI && p.j == 1)
    return 3;
  if (p.i == C && p.j == 1)
    return 4;
  if (p.i == C && innerJ)
    return 5;
  if (p.i == C && p.j == R)
    return 6;
  if (innerI && p.j == R)
    return 7;
  if (p.i == 1 && p.j == R)
    return 8;
  return 9;
}

// The horizontal and vertical words say which corner of the wanted block n is. For example, with
// "right" the block lies in the column before the node's, and with "top" it lies in the row below.
// Blocks are numbered with c - 1 per column, and any other word gives 0.
std::int32_t BlockAtCorner(std::int32_t c, std::string_view horizontal, std::string_view vertical,
                           std::int32_t n) {
  const TGridPlace p = SplitGridNumber(c, n);
  std::int32_t h = 0;
  std::int32_t v = 0;
  if (Named(horizontal, "left"))
    h = p.i;
  else if (Named(horizontal, "right"))
    h = p.i - 1;
  else
    return 0;
  if (Named(vertical, "bottom"))
    v = p.j;
  else if (Named(vertical, "top"))
    v = p.j - 1;
  else
    return 0;
  return GridNumber(c - 1, h, v);
}

namespace {

// 1 when the block whose named corner is n exists. A corner off the grid has
// no block there: the number computed for it names another block or none.
std::int32_t E(const TModel& m, std::int32_t n, std::string_view h, std::string_view v) {
  const std::int32_t c = m.nrow + 1;
  const TGridPlace p = SplitGridNumber(c, n);
  const std::int32_t col = Named(h, "left") ? p.i : p.i - 1;
  const std::int32_t row = Named(v, "bottom") ? p.j : p.j - 1;
  if (col < 1 || col > m.ncol || row < 1 || row > m.nrow)
    return 0;
  const std::int32_t b = BlockAtCorner(c, h, v, n);
  if (!NamesNumber(b, m.GridBlocks.size()))
    return 0;
  return IsExistingMaterial(m, m.GridBlocks[b - 1].Material) ? 1 : 0;
}

} // namespace

// Here a and b are consecutive nodes of one master list. When either end is inside, a vertical
// edge is judged by the two blocks whose top corners are its upper node, and a horizontal edge by
// the two blocks whose left corners are its left node. Otherwise both ends are on the border. An
// end at a corner has one block touching it, and two ends on the same side have the one block
// between them. Ends on different sides give -1.
std::int32_t CountEdgeBlocks(const TModel& m, std::int32_t a, std::int32_t b) {
  const std::int32_t ca = NodePositionClass(m, a);
  const std::int32_t cb = NodePositionClass(m, b);
  const std::int32_t c = m.nrow + 1;
  if (ca == 0 || cb == 0) {
    if (SameGridColumn(c, a, b)) {
      if (a == b)
        return 0;
      const std::int32_t upper = std::max(a, b);
      return E(m, upper, "left", "top") + E(m, upper, "right", "top");
    }
    if (SameGridRow(c, a, b)) {
      const std::int32_t left = std::min(a, b);
      return E(m, left, "left", "top") + E(m, left, "left", "bottom");
    }
    return 0;
  }
  if (ca == 2)
    return E(m, a, "left", "bottom");
  if (cb == 2)
    return E(m, b, "left", "bottom");
  if (ca == 4)
    return E(m, a, "right", "bottom");
  if (cb == 4)
    return E(m, b, "right", "bottom");
  if (ca == 6)
    return E(m, a, "right", "top");
  if (cb == 6)
    return E(m, b, "right", "top");
  if (ca == 8)
    return E(m, a, "left", "top");
  if (cb == 8)
    return E(m, b, "left", "top");
  if (ca == 1 && cb == 1)
    return a == b ? 0 : E(m, std::max(a, b), "left", "top");
  if (ca == 3 && cb == 3)
    return a == b ? 0 : E(m, std::min(a, b), "left", "bottom");
  if (ca == 5 && cb == 5)
    return a == b ? 0 : E(m, std::max(a, b), "right", "top");
  if (ca == 7 && cb == 7)
    return a == b ? 0 : E(m, std::min(a, b), "left", "top");
  return -1;
}

TBoundaryEdgeJudgement JudgeBoundaryEdges(const TModel& m, const std::vector<TBoundary>& entries) {
  TBoundaryEdgeJudgement judgement;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const TIntArray& list = entries[e].MasterNodeList;
    // An empty list means the ends are not on one line or name no master node. A list of one node
    // means the ends are the same node.
    if (list.size() < 2) {
      const TBoundaryFault fault =
          list.empty() ? TBoundaryFault::NotOnOneLine : TBoundaryFault::SingleNode;
      return {.Verdict = -1,
              .Entry = e,
              .Fault = fault,
              .EdgeStart = entries[e].StartNode,
              .EdgeEnd = entries[e].EndNode};
    }
    for (std::size_t k = 0; k + 1 < list.size(); ++k) {
      const std::int32_t r = CountEdgeBlocks(m, list[k], list[k + 1]);
      // An edge with two existing blocks beside it is inside the structure. This is recorded and
      // the walk goes on; the verdict stays 2 unless a later edge fails. An empty entries vector
      // keeps the default verdict of 1.
      if (r == 2) {
        judgement.Verdict = 2;
      } else if (r != 1) {
        // A count of 0 gives verdict 0. A count of -1 gives verdict -1. Both stop the check, so
        // later entries are not examined.
        return {.Verdict = r == 0 ? 0 : -1,
                .Entry = e,
                .Fault = r == 0 ? TBoundaryFault::NoBlockBeside : TBoundaryFault::AcrossTheGrid,
                .EdgeStart = list[k],
                .EdgeEnd = list[k + 1]};
      }
    }
  }
  return judgement;
}

std::int32_t CheckBoundaryEdges(const TModel& m, const std::vector<TBoundary>& entries) {
  return JudgeBoundaryEdges(m, entries).Verdict;
}

} // namespace orvane
