#include "HeldCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace orvane {

namespace {

struct TUnionFind {
  explicit TUnionFind(std::size_t n) : Parent(n) { std::iota(Parent.begin(), Parent.end(), 0); }
  std::size_t Find(std::size_t i) {
    while (Parent[i] != i) {
      Parent[i] = Parent[Parent[i]];
      i = Parent[i];
    }
    return i;
  }
  void Join(std::size_t a, std::size_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b)
      Parent[std::max(a, b)] = std::min(a, b);
  }
  std::vector<std::size_t> Parent;
};

// Sum of r r^T over the rows r of held directions acting on the rigid-body
// motion (u, v, rotation), in coordinates centred and scaled to the part:
// rank 3 means no rigid-body motion is left.
struct TGram {
  std::array<double, 9> G{};
  void Add(double a, double b, double c) {
    const std::array<double, 3> r{a, b, c};
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j)
        G[3 * i + j] += r[i] * r[j];
  }
  void AddHeldX(double y) { Add(1.0, 0.0, -y); }
  void AddHeldY(double x) { Add(0.0, 1.0, x); }
  double Scale() const { return (G[0] + G[4] + G[8]) / 3.0; }
  bool FullRank() const {
    const double scale = Scale();
    if (!(scale > 0.0))
      return false;
    const double det = G[0] * (G[4] * G[8] - G[5] * G[7]) - G[1] * (G[3] * G[8] - G[5] * G[6]) +
                       G[2] * (G[3] * G[7] - G[4] * G[6]);
    return det > 1e-10 * scale * scale * scale;
  }
  // With the free translations taken out, whether the rotation is still
  // free: the rank of what is left of the matrix falls short.
  TFreeMotion Free() const {
    TFreeMotion m;
    m.Sideways = !(G[0] > 0.0);
    m.UpAndDown = !(G[4] > 0.0);
    const double scale = Scale();
    if (m.Sideways && m.UpAndDown)
      m.Turn = !(G[8] > 0.0);
    else if (m.Sideways)
      m.Turn = !(G[4] * G[8] - G[5] * G[7] > 1e-10 * scale * scale);
    else if (m.UpAndDown)
      m.Turn = !(G[0] * G[8] - G[2] * G[6] > 1e-10 * scale * scale);
    else
      m.Turn = !FullRank();
    return m;
  }
};

struct TBox {
  double MinX = INFINITY, MinY = INFINITY, MaxX = -INFINITY, MaxY = -INFINITY;
  void Add(const TSolverMeshNode& n) {
    MinX = std::min(MinX, n.X);
    MinY = std::min(MinY, n.Y);
    MaxX = std::max(MaxX, n.X);
    MaxY = std::max(MaxY, n.Y);
  }
  double Cx() const { return 0.5 * (MinX + MaxX); }
  double Cy() const { return 0.5 * (MinY + MaxY); }
  double Size() const { return std::max({MaxX - MinX, MaxY - MinY, 1e-300}); }
  // Held rows in the part's own centred and scaled coordinates, so that the
  // rank test does not depend on where the part lies or how large it is.
  void AddHeld(TGram& g, const TSolverMeshNode& n, bool x, bool y) const {
    if (x)
      g.AddHeldX((n.Y - Cy()) / Size());
    if (y)
      g.AddHeldY((n.X - Cx()) / Size());
  }
};

struct TParts {
  std::vector<std::size_t> PartOf;       // per element
  std::vector<std::size_t> FirstElement; // per part, in the order of elements
};

std::size_t Index(std::int32_t node) {
  return static_cast<std::size_t>(node);
}

// Triangles joined through a common side, i.e. a common mid-side node.
// Parts that meet at a single node are hinged, not joined.
TParts FindParts(const TSolverMesh& mesh) {
  const std::size_t ne = mesh.Elements.size();
  TUnionFind joined(ne);
  std::vector<std::int64_t> firstAtMid(mesh.Nodes.size(), -1);
  for (std::size_t e = 0; e < ne; ++e)
    for (std::size_t i = 3; i < 6; ++i) {
      auto& first = firstAtMid[Index(mesh.Elements[e].Nodes[i])];
      if (first < 0)
        first = static_cast<std::int64_t>(e);
      else
        joined.Join(static_cast<std::size_t>(first), e);
    }
  TParts parts;
  parts.PartOf.resize(ne);
  std::vector<std::int64_t> partOfRoot(ne, -1);
  for (std::size_t e = 0; e < ne; ++e) {
    const std::size_t root = joined.Find(e);
    if (partOfRoot[root] < 0) {
      partOfRoot[root] = static_cast<std::int64_t>(parts.FirstElement.size());
      parts.FirstElement.push_back(e);
    }
    parts.PartOf[e] = static_cast<std::size_t>(partOfRoot[root]);
  }
  return parts;
}

std::vector<TBox> PartBoxes(const TSolverMesh& mesh, const TParts& parts) {
  std::vector<TBox> boxes(parts.FirstElement.size());
  for (std::size_t e = 0; e < mesh.Elements.size(); ++e)
    for (const std::int32_t n : mesh.Elements[e].Nodes)
      boxes[parts.PartOf[e]].Add(mesh.Nodes[Index(n)]);
  return boxes;
}

// The nodes that several parts share, each with every part that holds it.
std::vector<std::pair<std::size_t, std::size_t>> Hinges(const TSolverMesh& mesh,
                                                        const TParts& parts) {
  constexpr std::int64_t kNone = -1, kMany = -2;
  std::vector<std::int64_t> nodePart(mesh.Nodes.size(), kNone);
  for (std::size_t e = 0; e < mesh.Elements.size(); ++e)
    for (const std::int32_t n : mesh.Elements[e].Nodes) {
      auto& p = nodePart[Index(n)];
      const auto part = static_cast<std::int64_t>(parts.PartOf[e]);
      if (p == kNone)
        p = part;
      else if (p != part)
        p = kMany;
    }
  std::vector<std::pair<std::size_t, std::size_t>> hinges; // (node, part)
  for (std::size_t e = 0; e < mesh.Elements.size(); ++e)
    for (const std::int32_t n : mesh.Elements[e].Nodes)
      if (nodePart[Index(n)] == kMany)
        hinges.emplace_back(Index(n), parts.PartOf[e]);
  std::sort(hinges.begin(), hinges.end());
  hinges.erase(std::unique(hinges.begin(), hinges.end()), hinges.end());
  return hinges;
}

// What each part's own held directions hold. A node counts once for each
// element of its part that names it; the rank does not depend on that.
std::vector<TGram> OwnSupports(const TSolverMesh& mesh, const TParts& parts,
                               const std::vector<TBox>& boxes) {
  std::vector<TGram> own(parts.FirstElement.size());
  for (std::size_t e = 0; e < mesh.Elements.size(); ++e) {
    const std::size_t p = parts.PartOf[e];
    for (const std::int32_t n : mesh.Elements[e].Nodes) {
      const TSolverMeshNode& node = mesh.Nodes[Index(n)];
      boxes[p].AddHeld(own[p], node, node.HeldX, node.HeldY);
    }
  }
  return own;
}

// A part hinged to held parts at enough nodes is held too; repeated until
// nothing changes. Returns what holds each part in the end.
std::vector<TGram>
SpreadThroughHinges(const TSolverMesh& mesh, const std::vector<TBox>& boxes,
                    const std::vector<std::pair<std::size_t, std::size_t>>& hinges,
                    const std::vector<TGram>& own, std::vector<unsigned char>& held) {
  std::vector<TGram> g = own;
  for (bool changed = true; changed;) {
    changed = false;
    g = own;
    std::vector<unsigned char> nodeHeld(mesh.Nodes.size(), 0);
    for (const auto& [node, part] : hinges)
      if (held[part])
        nodeHeld[node] = 1;
    for (const auto& [node, part] : hinges)
      if (!held[part] && nodeHeld[node])
        boxes[part].AddHeld(g[part], mesh.Nodes[node], true, true);
    for (std::size_t p = 0; p < held.size(); ++p)
      if (!held[p] && g[p].FullRank()) {
        held[p] = 1;
        changed = true;
      }
  }
  return g;
}

} // namespace

std::optional<TUnheldPart> FirstUnheldPart(const TSolverMesh& mesh) {
  if (mesh.Elements.empty())
    return std::nullopt;
  const TParts parts = FindParts(mesh);
  const std::vector<TBox> boxes = PartBoxes(mesh, parts);
  const auto hinges = Hinges(mesh, parts);
  const std::vector<TGram> own = OwnSupports(mesh, parts, boxes);
  std::vector<unsigned char> held(own.size());
  for (std::size_t p = 0; p < own.size(); ++p)
    held[p] = own[p].FullRank();
  const std::vector<TGram> holding = SpreadThroughHinges(mesh, boxes, hinges, own, held);
  for (std::size_t p = 0; p < held.size(); ++p)
    if (!held[p])
      return TUnheldPart{parts.FirstElement[p], holding[p].Free()};
  return std::nullopt;
}

} // namespace orvane
