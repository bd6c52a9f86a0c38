#include "LoadFiles.h"

#include "model/NumberText.h"
#include "model/Numbering.h"
#include "model/TextWriter.h"

#include <algorithm>
#include <cstdlib>

namespace orvane {

namespace {

bool IsNode(const TModel& m, std::int32_t n) {
  return n >= 1 && static_cast<std::size_t>(n) <= m.SubNodes.size();
}

std::int32_t Compact(const TModel& m, std::int32_t n) {
  if (n < 1 || static_cast<std::size_t>(n) > m.SubNodeRenumber.size())
    return -1;
  return m.SubNodeRenumber[static_cast<std::size_t>(n) - 1];
}

// Whether the element in element column p, row q exists; places off the
// element grid hold none.
bool ElementExists(const TModel& m, std::int32_t p, std::int32_t q) {
  const std::int32_t rows = m.NEY() - 1;
  if (p < 1 || q < 1 || p > m.NEX() - 1 || q > rows)
    return false;
  return IsExistingMaterial(m, MaterialOfElement(m, GridNumber(rows, p, q)));
}

struct TSides {
  bool Valid = false;
  bool Left = false;  // an existing element left of a->b
  bool Right = false; // and right of it
};

// The elements beside the sub-element edge a-mid-b. The mesh runs
// counter-clockwise in its grid, so left in the grid is left in the shaped
// geometry too. A list resolved before a division change may hold nodes
// that no longer make an edge of the element grid; such triples are not
// edges.
TSides SidesOf(const TModel& m, std::int32_t a, std::int32_t mid, std::int32_t b) {
  const std::int32_t nsy = m.NSY();
  if (nsy < 1 || !IsNode(m, a) || !IsNode(m, mid) || !IsNode(m, b))
    return {};
  const TGridPlace pa = SplitGridNumber(nsy, a);
  const TGridPlace pm = SplitGridNumber(nsy, mid);
  const TGridPlace pb = SplitGridNumber(nsy, b);
  TSides sides;
  if (pa.i == pm.i && pm.i == pb.i && pa.i % 2 == 1 && pa.j % 2 == 1 &&
      std::abs(pb.j - pa.j) == 2 && pm.j * 2 == pa.j + pb.j) {
    // Along a column: the elements west and east of it.
    const std::int32_t q = (std::min(pa.j, pb.j) + 1) / 2;
    const bool west = ElementExists(m, (pa.i - 1) / 2, q);
    const bool east = ElementExists(m, (pa.i + 1) / 2, q);
    const bool up = pb.j > pa.j;
    sides = {true, up ? west : east, up ? east : west};
  } else if (pa.j == pm.j && pm.j == pb.j && pa.j % 2 == 1 && pa.i % 2 == 1 &&
             std::abs(pb.i - pa.i) == 2 && pm.i * 2 == pa.i + pb.i) {
    // Along a row: the elements south and north of it.
    const std::int32_t p = (std::min(pa.i, pb.i) + 1) / 2;
    const bool south = ElementExists(m, p, (pa.j - 1) / 2);
    const bool north = ElementExists(m, p, (pa.j + 1) / 2);
    const bool east = pb.i > pa.i;
    sides = {true, east ? north : south, east ? south : north};
  }
  return sides;
}

void AppendField(std::string& out, double value) {
  out += ' ';
  AppendRealField(out, value);
}

} // namespace

std::vector<TEdgeLoad> EdgeLoads(const TModel& m) {
  std::vector<TEdgeLoad> loads;
  const std::size_t entries = std::min(m.Tractions.size(), m.TractionValues.size());
  for (std::size_t k = 0; k < entries; ++k) {
    const TIntArray& path = m.Tractions[k].SubElementNodeList;
    const TTractionValue& value = m.TractionValues[k];
    // Master nodes lie on odd sub-element lines, so a path between two of
    // them is a run of whole sub-element edges: nodes 0-1-2, 2-3-4, ...
    for (std::size_t e = 0; e + 2 < path.size(); e += 2) {
      const TSides sides = SidesOf(m, path[e], path[e + 1], path[e + 2]);
      if (!sides.Valid || (!sides.Left && !sides.Right))
        continue;
      // With one existing side the pressure pushes into it; between two
      // existing elements it acts along the left normal.
      const TEdgeLoad load{Compact(m, path[e]), Compact(m, path[e + 1]), Compact(m, path[e + 2]),
                           sides.Left ? 1 : -1, value.Pressure,          value.Shear};
      if (load.a > 0 && load.mid > 0 && load.b > 0)
        loads.push_back(load);
    }
  }
  return loads;
}

std::vector<TPrescribedNode> PrescribedNodes(const TModel& m) {
  // (compact node, entry) in entry order; a stable sort by node then leaves
  // the later entry last among equals.
  std::vector<std::pair<std::int32_t, std::size_t>> held;
  const std::size_t entries = std::min(m.Kinematics.size(), m.KinematicValues.size());
  for (std::size_t k = 0; k < entries; ++k)
    for (const std::int32_t n : m.Kinematics[k].SubElementNodeList)
      if (const std::int32_t c = Compact(m, n); c > 0)
        held.emplace_back(c, k);
  std::stable_sort(held.begin(), held.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<TPrescribedNode> nodes;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (i + 1 < held.size() && held[i + 1].first == held[i].first)
      continue;
    const TKinematicValue& value = m.KinematicValues[held[i].second];
    nodes.push_back({held[i].first, value.XDeformation, value.YDeformation});
  }
  return nodes;
}

std::string MaterialFileText(const TModel& m) {
  std::string out;
  const std::size_t count =
      std::min(m.Materials.size(), static_cast<std::size_t>(std::max(m.MaterialCount, 0)));
  // The strength fields go on every line or on none: the solver tells an
  // elastic job from one that can yield by the width of the lines alone.
  bool strengths = false;
  for (std::size_t k = 0; k < count; ++k)
    strengths = strengths || StrengthOf(m, k).Model == 1;
  for (std::size_t k = 0; k < count; ++k) {
    const TMaterial& material = m.Materials[k];
    AppendRealField(out, material.Elastic);
    AppendField(out, material.PossionRate);
    AppendField(out, material.UnitWeight);
    if (strengths) {
      const TStrength s = StrengthOf(m, k);
      out += ' ';
      AppendInteger(out, s.Model);
      AppendField(out, s.Cohesion);
      AppendField(out, s.FrictionAngle);
      AppendField(out, s.DilatancyAngle);
    }
    out += kLineEnd;
  }
  return out;
}

std::string TractionFileText(const TModel& m) {
  const std::vector<TEdgeLoad> loads = EdgeLoads(m);
  const std::vector<TPrescribedNode> held = PrescribedNodes(m);
  std::string out;
  AppendInteger(out, static_cast<std::int64_t>(loads.size()));
  out += ' ';
  AppendInteger(out, static_cast<std::int64_t>(held.size()));
  out += kLineEnd;
  for (const TEdgeLoad& load : loads) {
    for (const std::int32_t n : {load.a, load.mid, load.b, load.k}) {
      AppendInteger(out, n);
      out += ' ';
    }
    AppendRealField(out, load.Pressure);
    AppendField(out, load.Shear);
    out += kLineEnd;
  }
  for (const TPrescribedNode& node : held) {
    AppendInteger(out, node.Node);
    AppendField(out, node.XDeformation);
    AppendField(out, node.YDeformation);
    out += kLineEnd;
  }
  return out;
}

} // namespace orvane
