/*
 * Finds the parts of a solver mesh that their held directions leave free to move as rigid bodies.
 * PartGraphOf joins elements into parts through shared mid-side nodes with a union-find and takes
 * each part's bounding box. It then adds each held node's rows to the part's Gram in box-scaled
 * coordinates and lists the nodes that several parts share as hinges. FirstUnheldPart sorts and
 * deduplicates the hinges, marks parts whose own Gram has rank 3 as held, and lets held parts hold
 * their neighbours through shared nodes until nothing changes. It reports the unheld part with the
 * lowest first element, together with the motions left free.
 */
#include "HeldCheck.h"

#include "UnionFind.h"
#include <algorithm>
#include <numeric>
#include <utility>

namespace orvane {

// Adds the outer product r r^T, which keeps G symmetric. For example, the row (1, 0, 0.5) adds 1
// at G[0], 0.5 at G[2] and G[6], and 0.25 at G[8].
void THeldGram::Add(double a, double b, double c) {
  const std::array<double, 3> r{a, b, c};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      G[3 * i + j] += r[i] * r[j];
}

// The determinant is compared with the cube of the mean diagonal, so the test does not depend on
// how many rows went in; an empty Gram has scale 0 and is not full rank. Held x at y = -0.5 and
// 0.5 plus held y at x = 0 give diagonal 2, 1, 0.5 and determinant 1, far above 1e-10 * (3.5/3)^3.
bool THeldGram::FullRank() const {
  const double scale = Scale();
  if (!(scale > 0.0))
    return false;
  const double det = G[0] * (G[4] * G[8] - G[5] * G[7]) - G[1] * (G[3] * G[8] - G[5] * G[6]) +
                     G[2] * (G[3] * G[7] - G[4] * G[6]);
  return det > 1e-10 * scale * scale * scale;
}

// A translation is free when no row has a component along it. The rotation is then judged on what
// remains: if both translations are free, by G[8] alone; if only x is free, by the 2 by 2 minor of
// v and rotation; if only y is free, by that of u and rotation; otherwise by full rank.
TFreeMotion THeldGram::Free() const {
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

void TPartBox::Add(double x, double y) {
  MinX = std::min(MinX, x);
  MinY = std::min(MinY, y);
  MaxX = std::max(MaxX, x);
  MaxY = std::max(MaxY, y);
}

// Uses the larger extent, kept at least 1e-300 so that a one-point box does not divide by zero.
double TPartBox::Size() const {
  return std::max({MaxX - MinX, MaxY - MinY, 1e-300});
}

// For nodes inside the box, offsets from the centre divided by Size lie in [-0.5, 0.5], so the
// Gram entries stay of order one for any part.
void TPartBox::AddHeld(THeldGram& g, double x, double y, bool heldX, bool heldY) const {
  if (heldX)
    g.AddHeldX((y - Cy()) / Size());
  if (heldY)
    g.AddHeldY((x - Cx()) / Size());
}

namespace {

// Node numbers of the solver mesh index Nodes directly, counting from 0.
std::size_t Index(std::int32_t node) {
  return static_cast<std::size_t>(node);
}

// Triangles joined through a common side, i.e. a common mid-side node.
// Parts that meet at a single node are hinged, not joined. Returns the part
// of each element and fills in each part's first element.
std::vector<std::size_t> FindParts(const TSolverMesh& mesh, TPartGraph& graph) {
  const std::size_t ne = mesh.Elements.size();
  TUnionFind joined(ne);
  // firstAtMid holds the first element naming each mid-side node (slots 3 to 5). Each later
  // element naming the same node is joined to that one, so two triangles sharing a side end up in
  // one set.
  std::vector<std::int64_t> firstAtMid(mesh.Nodes.size(), -1);
  for (std::size_t e = 0; e < ne; ++e)
    for (std::size_t i = 3; i < 6; ++i) {
      auto& first = firstAtMid[Index(mesh.Elements[e].Nodes[i])];
      if (first < 0)
        first = static_cast<std::int64_t>(e);
      else
        joined.Join(static_cast<std::size_t>(first), e);
    }
  std::vector<std::size_t> partOf(ne);
  std::vector<std::int64_t> partOfRoot(ne, -1);
  // Elements are visited in ascending order, so parts are numbered by their lowest element, and
  // FirstElement is that element.
  for (std::size_t e = 0; e < ne; ++e) {
    const std::size_t root = joined.Find(e);
    if (partOfRoot[root] < 0) {
      partOfRoot[root] = static_cast<std::int64_t>(graph.Parts.size());
      graph.Parts.push_back({});
      graph.Parts.back().FirstElement = e;
    }
    partOf[e] = static_cast<std::size_t>(partOfRoot[root]);
  }
  return partOf;
}

// The nodes that several parts share, each with every part that holds it.
void FindHinges(const TSolverMesh& mesh, const std::vector<std::size_t>& partOf,
                TPartGraph& graph) {
  constexpr std::int64_t kNone = -1, kMany = -2;
  // An entry is kNone until an element names the node; it then holds that element's part, and
  // becomes kMany once a second part names it.
  std::vector<std::int64_t> nodePart(mesh.Nodes.size(), kNone);
  for (std::size_t e = 0; e < mesh.Elements.size(); ++e)
    for (const std::int32_t n : mesh.Elements[e].Nodes) {
      auto& p = nodePart[Index(n)];
      const auto part = static_cast<std::int64_t>(partOf[e]);
      if (p == kNone)
        p = part;
      else if (p != part)
        p = kMany;
    }
  // The second pass adds one hinge per element naming a shared node, so the same node and part can
  // appear several times; FirstUnheldPart removes the repeats.
  for (std::size_t e = 0; e < mesh.Elements.size(); ++e)
    for (const std::int32_t n : mesh.Elements[e].Nodes)
      if (nodePart[Index(n)] == kMany) {
        const TSolverMeshNode& node = mesh.Nodes[Index(n)];
        graph.Hinges.push_back({n, partOf[e], node.X, node.Y});
      }
}

bool HingeBefore(const TPartGraph::THinge& a, const TPartGraph::THinge& b) {
  return a.Node != b.Node ? a.Node < b.Node : a.Part < b.Part;
}

bool SameHinge(const TPartGraph::THinge& a, const TPartGraph::THinge& b) {
  return a.Node == b.Node && a.Part == b.Part;
}

// A part hinged to held parts at enough nodes is held too; repeated until
// nothing changes. Returns what holds each part in the end. The hinges are
// sorted by node, then part, so that each part's sum takes its rows in one
// order whoever built the graph.
std::vector<THeldGram> SpreadThroughHinges(const TPartGraph& graph,
                                           const std::vector<TPartGraph::THinge>& hinges,
                                           std::vector<unsigned char>& held) {
  std::vector<THeldGram> g(graph.Parts.size());
  // held only ever grows, so there are at most one pass per part plus one.
  for (bool changed = true; changed;) {
    changed = false;
    // Each pass starts again from the parts' own rows, so hinge rows are not counted twice across
    // passes.
    for (std::size_t p = 0; p < g.size(); ++p)
      g[p] = graph.Parts[p].Own;
    for (std::size_t first = 0; first < hinges.size();) {
      std::size_t end = first;
      bool nodeHeld = false;
      // After sorting, the hinges of one node are adjacent; the node counts as held when any part
      // there is held.
      for (; end < hinges.size() && hinges[end].Node == hinges[first].Node; ++end)
        nodeHeld = nodeHeld || held[hinges[end].Part] != 0;
      if (nodeHeld)
        for (std::size_t h = first; h < end; ++h) {
          const TPartGraph::THinge& hinge = hinges[h];
          // An unheld part gets both held rows at the hinge. A part pinned at a single node has
          // rank 2, and a held hinge at another node supplies the missing rotation.
          if (!held[hinge.Part])
            graph.Parts[hinge.Part].Box.AddHeld(g[hinge.Part], hinge.X, hinge.Y, true, true);
        }
      first = end;
    }
    // Parts marked in this pass hold others only from the next pass, which runs because changed is
    // set.
    for (std::size_t p = 0; p < held.size(); ++p)
      if (!held[p] && g[p].FullRank()) {
        held[p] = 1;
        changed = true;
      }
  }
  return g;
}

} // namespace

TPartGraph PartGraphOf(const TSolverMesh& mesh) {
  TPartGraph graph;
  const std::vector<std::size_t> partOf = FindParts(mesh, graph);
  // Every box is finished before any row goes in, because AddHeld scales by the whole box.
  for (std::size_t e = 0; e < mesh.Elements.size(); ++e)
    for (const std::int32_t n : mesh.Elements[e].Nodes)
      graph.Parts[partOf[e]].Box.Add(mesh.Nodes[Index(n)].X, mesh.Nodes[Index(n)].Y);
  // A node counts once for each element of its part that names it; the
  // rank does not depend on that.
  for (std::size_t e = 0; e < mesh.Elements.size(); ++e) {
    TPartGraph::TPart& part = graph.Parts[partOf[e]];
    for (const std::int32_t n : mesh.Elements[e].Nodes) {
      const TSolverMeshNode& node = mesh.Nodes[Index(n)];
      part.Box.AddHeld(part.Own, node.X, node.Y, node.HeldX, node.HeldY);
    }
  }
  FindHinges(mesh, partOf, graph);
  return graph;
}

std::optional<TUnheldPart> FirstUnheldPart(const TPartGraph& graph) {
  // Works on a copy, since the graph is const. Sorting by node, then part, and dropping exact
  // repeats leaves one hinge per node and part.
  std::vector<TPartGraph::THinge> hinges = graph.Hinges;
  std::sort(hinges.begin(), hinges.end(), HingeBefore);
  hinges.erase(std::unique(hinges.begin(), hinges.end(), SameHinge), hinges.end());
  std::vector<unsigned char> held(graph.Parts.size());
  for (std::size_t p = 0; p < held.size(); ++p)
    held[p] = graph.Parts[p].Own.FullRank();
  const std::vector<THeldGram> holding = SpreadThroughHinges(graph, hinges, held);
  std::optional<TUnheldPart> first;
  for (std::size_t p = 0; p < held.size(); ++p)
    if (!held[p] && (!first || graph.Parts[p].FirstElement < first->FirstElement))
      first = TUnheldPart{graph.Parts[p].FirstElement, holding[p].Free()};
  return first;
}

std::optional<TUnheldPart> FirstUnheldPart(const TSolverMesh& mesh) {
  // An empty mesh gives a graph with no parts, and so nothing.
  return FirstUnheldPart(PartGraphOf(mesh));
}

} // namespace orvane
