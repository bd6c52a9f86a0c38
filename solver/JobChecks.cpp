#include "solver/JobChecks.h"

#include "solver/SolverError.h"
#include "solver/Triangle6.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>

namespace orvanesolve {
namespace {

std::string Num(std::int64_t v) {
  return std::to_string(v);
}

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

// Sum of r r^T over the rows r of held directions, in coordinates centred
// and scaled to the part: rank 3 means no rigid-body motion is left.
struct TGram {
  std::array<double, 9> G{};
  void Add(double a, double b, double c) {
    const std::array<double, 3> r{a, b, c};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        G[3 * i + j] += r[i] * r[j];
  }
  void AddHeldX(double y) { Add(1.0, 0.0, -y); }
  void AddHeldY(double x) { Add(0.0, 1.0, x); }
  bool FullRank() const {
    const double trace = G[0] + G[4] + G[8];
    if (!(trace > 0.0))
      return false;
    const double det = G[0] * (G[4] * G[8] - G[5] * G[7]) - G[1] * (G[3] * G[8] - G[5] * G[6]) +
                       G[2] * (G[3] * G[7] - G[4] * G[6]);
    const double scale = trace / 3.0;
    return det > 1e-10 * scale * scale * scale;
  }
};

struct TBox {
  double MinX = INFINITY, MinY = INFINITY, MaxX = -INFINITY, MaxY = -INFINITY;
  void Add(const TNode& n) {
    MinX = std::min(MinX, n.X);
    MinY = std::min(MinY, n.Y);
    MaxX = std::max(MaxX, n.X);
    MaxY = std::max(MaxY, n.Y);
  }
  double Cx() const { return 0.5 * (MinX + MaxX); }
  double Cy() const { return 0.5 * (MinY + MaxY); }
  double Size() const { return std::max({MaxX - MinX, MaxY - MinY, 1e-300}); }
};

} // namespace

void CheckMaterials(const TSolverInput& in, TPlaneMode mode) {
  // Only materials that some element uses: a project may carry spare ones.
  std::vector<unsigned char> used(in.Materials.size(), 0);
  for (const TElement& e : in.Elements)
    used[static_cast<std::size_t>(e.Material - 1)] = 1;
  for (std::size_t m = 0; m < in.Materials.size(); ++m) {
    if (!used[m])
      continue;
    const std::string fault = MaterialFault(in.Materials[m], mode);
    if (!fault.empty())
      throw ESolverError("Material " + Num(static_cast<std::int64_t>(m) + 1) +
                         " cannot be solved: " + fault + ".");
  }
}

void CheckTriangles(const TSolverInput& in) {
  for (std::size_t e = 0; e < in.Elements.size(); ++e) {
    TTriangle6 t;
    for (int i = 0; i < 6; ++i) {
      const TNode& n = in.Nodes[static_cast<std::size_t>(in.Elements[e].Nodes[i])];
      t.X[i] = n.X;
      t.Y[i] = n.Y;
    }
    const double q = ShapeQuality(t);
    if (!(q > 1e-10)) {
      const auto& nd = in.Elements[e].Nodes;
      throw ESolverError("Element " + Num(static_cast<std::int64_t>(e) + 1) + " (corner nodes " +
                         Num(nd[0] + 1) + ", " + Num(nd[1] + 1) + ", " + Num(nd[2] + 1) + ") is " +
                         (q < -1e-10 ? "inverted (its nodes run clockwise or it folds over)"
                                     : "degenerate (it has no area)") +
                         ".");
    }
  }
}

TSupports BuildSupports(const TSolverInput& in) {
  TSupports s;
  s.Held.assign(2 * in.Nodes.size(), 0);
  s.Value.assign(2 * in.Nodes.size(), 0.0);
  for (std::size_t n = 0; n < in.Nodes.size(); ++n) {
    s.Held[2 * n] = in.Nodes[n].CodeX == 0;
    s.Held[2 * n + 1] = in.Nodes[n].CodeY == 0;
  }
  for (const TPrescribed& p : in.Traction.Prescribed) {
    const auto n = static_cast<std::size_t>(p.Node);
    s.Value[2 * n] = s.Held[2 * n] ? p.X : 0.0;
    s.Value[2 * n + 1] = s.Held[2 * n + 1] ? p.Y : 0.0;
  }
  return s;
}

void CheckHeld(const TSolverInput& in) {
  const std::size_t ne = in.Elements.size();
  if (ne == 0)
    return;
  // Parts: triangles joined through a common side, i.e. a common mid-side
  // node. Parts that meet at a single node are hinged, not joined.
  TUnionFind parts(ne);
  std::vector<std::int64_t> firstAtMid(in.Nodes.size(), -1);
  for (std::size_t e = 0; e < ne; ++e)
    for (int i = 3; i < 6; ++i) {
      auto& first = firstAtMid[static_cast<std::size_t>(in.Elements[e].Nodes[i])];
      if (first < 0)
        first = static_cast<std::int64_t>(e);
      else
        parts.Join(static_cast<std::size_t>(first), e);
    }
  std::vector<std::size_t> partOf(ne);
  std::vector<std::size_t> firstElement;
  std::vector<std::int64_t> index(ne, -1);
  for (std::size_t e = 0; e < ne; ++e) {
    const std::size_t root = parts.Find(e);
    if (index[root] < 0) {
      index[root] = static_cast<std::int64_t>(firstElement.size());
      firstElement.push_back(e);
    }
    partOf[e] = static_cast<std::size_t>(index[root]);
  }
  const std::size_t np = firstElement.size();

  std::vector<TBox> box(np);
  // Node -> part, or many; nodes shared by several parts are the hinges.
  constexpr std::int64_t kNone = -1, kMany = -2;
  std::vector<std::int64_t> nodePart(in.Nodes.size(), kNone);
  for (std::size_t e = 0; e < ne; ++e)
    for (std::int32_t n : in.Elements[e].Nodes) {
      box[partOf[e]].Add(in.Nodes[static_cast<std::size_t>(n)]);
      auto& p = nodePart[static_cast<std::size_t>(n)];
      if (p == kNone)
        p = static_cast<std::int64_t>(partOf[e]);
      else if (p != static_cast<std::int64_t>(partOf[e]))
        p = kMany;
    }
  std::vector<TGram> own(np);
  std::vector<std::pair<std::size_t, std::size_t>> hinges; // (node, part)
  for (std::size_t e = 0; e < ne; ++e)
    for (std::int32_t n : in.Elements[e].Nodes) {
      const auto ni = static_cast<std::size_t>(n);
      const TNode& node = in.Nodes[ni];
      const TBox& b = box[partOf[e]];
      if (node.CodeX == 0)
        own[partOf[e]].AddHeldX((node.Y - b.Cy()) / b.Size());
      if (node.CodeY == 0)
        own[partOf[e]].AddHeldY((node.X - b.Cx()) / b.Size());
      if (nodePart[ni] == kMany)
        hinges.emplace_back(ni, partOf[e]);
    }
  std::sort(hinges.begin(), hinges.end());
  hinges.erase(std::unique(hinges.begin(), hinges.end()), hinges.end());

  std::vector<unsigned char> held(np);
  for (std::size_t p = 0; p < np; ++p)
    held[p] = own[p].FullRank();
  // A part hinged to held parts at enough nodes is held too; repeat until
  // nothing changes.
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<TGram> g = own;
    std::vector<unsigned char> nodeHeld(in.Nodes.size(), 0);
    for (const auto& [node, part] : hinges)
      if (held[part])
        nodeHeld[node] = 1;
    for (const auto& [node, part] : hinges) {
      if (held[part] || !nodeHeld[node])
        continue;
      const TNode& n = in.Nodes[node];
      const TBox& b = box[part];
      g[part].AddHeldX((n.Y - b.Cy()) / b.Size());
      g[part].AddHeldY((n.X - b.Cx()) / b.Size());
    }
    for (std::size_t p = 0; p < np; ++p)
      if (!held[p] && g[p].FullRank()) {
        held[p] = 1;
        changed = true;
      }
  }
  for (std::size_t p = 0; p < np; ++p)
    if (!held[p])
      throw ESolverError("The structure is not held: the part that contains element " +
                         Num(static_cast<std::int64_t>(firstElement[p]) + 1) +
                         " can still move as a rigid body (slide or turn) under its kinematic "
                         "conditions. Hold more nodes.");
}

} // namespace orvanesolve
