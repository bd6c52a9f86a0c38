/*
 * Builds outline vertex coordinates for grid blocks, elements and sub-elements from the model's
 * node tables, using either shaped or unshaped node positions, and finds points where their
 * numbers are written. Item numbers and node numbers are 1-based and are read at index k - 1
 * without range checks. The Existing variants look up the item number at position k of an
 * existing-item list, then delegate. ClassifyTurns and QuadLabelAnchor work on such an outline to
 * choose a label point.
 */
#include "scene/DisplayGeometry.h"

namespace orvane::scene {

namespace {

struct TXY {
  double x;
  double y;
};

// Node n must lie in 1..MasterNodes.size(); `shaped` picks which coordinate pair is returned.
TXY MasterPoint(const TModel& m, std::int32_t n, bool shaped) {
  const TMasterNode& node = m.MasterNodes[n - 1];
  return shaped ? TXY{node.ShapedX, node.ShapedY} : TXY{node.UnshapedX, node.UnshapedY};
}

TXY SubPoint(const TModel& m, std::int32_t n, bool shaped) {
  const TSubNode& node = m.SubNodes[n - 1];
  return shaped ? TXY{node.ShapedX, node.ShapedY} : TXY{node.UnshapedX, node.UnshapedY};
}

void Store(std::size_t i, TXY p, TOutline& X, TOutline& Y) {
  X[i] = p.x;
  Y[i] = p.y;
}

} // namespace

void BlockOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                  TOutline& OutlineY) {
  const TGridBlock& b = m.GridBlocks[k - 1];
  // Corners go in the order bottom-left, bottom-right, top-right, top-left, so entries i and i + 1
  // (and 3 and 0) are the quad's sides.
  const std::int32_t corners[4] = {b.BottomLeft, b.BottomRight, b.TopRight, b.TopLeft};
  for (std::size_t i = 0; i < 4; ++i)
    Store(i, MasterPoint(m, corners[i], shaped), OutlineX, OutlineY);
}

void ElementOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                    TOutline& OutlineY) {
  const TElement& e = m.Elements[k - 1];
  const std::int32_t corners[4] = {e.BottomLeft, e.BottomRight, e.TopRight, e.TopLeft};
  for (std::size_t i = 0; i < 4; ++i)
    Store(i, SubPoint(m, m.ElementNodeToSubNode[corners[i] - 1], shaped), OutlineX, OutlineY);
}

void SubElementOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                       TOutline& OutlineY) {
  const TSubElement& s = m.SubElements[k - 1];
  for (std::size_t i = 0; i < 6; ++i)
    Store(i, SubPoint(m, s.Nodes[i], shaped), OutlineX, OutlineY);
}

void ExistingBlockOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                          TOutline& OutlineY) {
  BlockOutline(m, m.ExistingBlocks[k - 1], shaped, OutlineX, OutlineY);
}

void ExistingElementOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                            TOutline& OutlineY) {
  ElementOutline(m, m.ExistingElements[k - 1], shaped, OutlineX, OutlineY);
}

void ExistingSubElementOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                               TOutline& OutlineY) {
  SubElementOutline(m, m.ExistingSubElements[k - 1], shaped, OutlineX, OutlineY);
}

// Only entries 0..n are written, so n must be at most 6. Each vertex takes the cross product of
// its incoming and outgoing edges. For the unit square (0,0),(1,0),(1,1),(0,1), vertex 0 gets a =
// 0, b = -1, c = 1, d = 0, so cross = 1: a left turn, flag 0.
void ClassifyTurns(std::int32_t n, const TOutline& X, const TOutline& Y, TTurnFlags& R) {
  R[0] = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t p = i == 0 ? n - 1 : i - 1;
    const std::int32_t q = i == n - 1 ? 0 : i + 1;
    const double a = X[i] - X[p];
    const double b = Y[i] - Y[p];
    const double c = X[q] - X[i];
    const double d = Y[q] - Y[i];
    const double cross = a * d - b * c;
    if (cross > 0) {
      R[i + 1] = 0;
    } else if (cross < 0) {
      R[i + 1] = 2;
      R[0] = R[0] + 1;
    } else {
      R[i + 1] = 1;
      R[0] = R[0] + 1;
    }
  }
}

TLabelPoint QuadLabelAnchor(const TOutline& X, const TOutline& Y, const TTurnFlags& R) {
  const auto mid = [&](std::size_t a, std::size_t b) {
    return TLabelPoint{(X[a] + X[b]) * 0.5, (Y[a] + Y[b]) * 0.5};
  };
  // A diagonal from a vertex that turns left stays inside the outline, so
  // the midpoint of that diagonal is taken.
  if (R[0] == 0)
    return mid(1, 3);
  // R[i + 1] is vertex i's flag, so this takes the diagonal from vertex 0, the next test the one
  // from vertex 1, and so on. If none of vertices 0..2 turns left, diagonal 1-3 is used.
  if (R[1] == 0)
    return mid(0, 2);
  if (R[2] == 0)
    return mid(1, 3);
  if (R[3] == 0)
    return mid(0, 2);
  return mid(1, 3);
}

TLabelPoint TriangleLabelAnchor(const TModel& m, std::int32_t s, bool shaped) {
  const auto& N = m.SubElements[s - 1].Nodes;
  // The parity of s picks the node pair: nodes 1 and 4 for odd s, nodes 2 and 5 for even s.
  const bool odd = s % 2 != 0;
  const TXY p = SubPoint(m, odd ? N[1] : N[2], shaped);
  const TXY q = SubPoint(m, odd ? N[4] : N[5], shaped);
  return {(p.x + q.x) * 0.5, (p.y + q.y) * 0.5};
}

} // namespace orvane::scene
