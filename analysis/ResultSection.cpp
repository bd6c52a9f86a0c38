#include "analysis/ResultSection.h"

#include "analysis/ResultInterpolation.h"

#include "model/InOutError.h"
#include "model/NumberText.h"
#include "model/TextWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace orvane {

namespace {

// Samples closer than this along the line (as a fraction of its length)
// are one: a crossing of a side shared by two triangles is found twice.
constexpr double kSameSample = 1e-12;

struct TBox {
  double XMin = std::numeric_limits<double>::infinity();
  double XMax = -std::numeric_limits<double>::infinity();
  double YMin = std::numeric_limits<double>::infinity();
  double YMax = -std::numeric_limits<double>::infinity();
  void Add(double x, double y) {
    XMin = std::min(XMin, x);
    XMax = std::max(XMax, x);
    YMin = std::min(YMin, y);
    YMax = std::max(YMax, y);
  }
};

// An element the line passes near, with the part of the line (as
// fractions t of its length) that lies in its box.
struct TCandidate {
  std::size_t Element = 0;
  double TMin = 0.0;
  double TMax = 0.0;
};

struct TLine {
  double X1, Y1, Dx, Dy, Length;
  double At(double t, bool y) const { return y ? Y1 + t * Dy : X1 + t * Dx; }
};

const TResultNode& Node(const TResultData& data, std::int32_t n) {
  return data.ResultNodes[static_cast<std::size_t>(n - 1)];
}

// A curved side, the quadratic through its corners and mid-side node, lies
// in the triangle of its corners and the point 2 M - (A + B) / 2: the box
// of the corners and those points holds the whole element.
TBox ElementBox(const TResultData& data, const TResultElement& e) {
  TBox box;
  const std::array<std::int32_t, 6> n = ElementNodes(e);
  for (std::size_t k = 0; k < 3; ++k)
    box.Add(Node(data, n[k]).X, Node(data, n[k]).Y);
  for (std::size_t k = 0; k < 3; ++k) {
    const TResultNode& a = Node(data, n[k]);
    const TResultNode& b = Node(data, n[(k + 1) % 3]);
    const TResultNode& m = Node(data, n[k + 3]);
    box.Add(2 * m.X - (a.X + b.X) / 2, 2 * m.Y - (a.Y + b.Y) / 2);
  }
  // A point on a side may round a hair outside it.
  const double pad = 1e-9 * (box.XMax - box.XMin + box.YMax - box.YMin);
  box.XMin -= pad;
  box.XMax += pad;
  box.YMin -= pad;
  box.YMax += pad;
  return box;
}

// The part [tMin, tMax] of the line within the box; false when it misses.
bool ClipToBox(const TLine& line, const TBox& box, double& tMin, double& tMax) {
  tMin = 0.0;
  tMax = 1.0;
  const auto slab = [&](double start, double delta, double lo, double hi) {
    if (delta == 0.0)
      return start >= lo && start <= hi;
    double t1 = (lo - start) / delta;
    double t2 = (hi - start) / delta;
    if (t1 > t2)
      std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    return tMin <= tMax;
  };
  return slab(line.X1, line.Dx, box.XMin, box.XMax) && slab(line.Y1, line.Dy, box.YMin, box.YMax);
}

// Where the line crosses the side from a through m to b, the quadratic
// P(s) = a + s (4 m - 3 a - b) + s^2 (2 a - 4 m + 2 b), s in [0, 1]: the
// roots of its distance from the line, as fractions of the line.
void AddSideCrossings(const TLine& line, const TResultNode& a, const TResultNode& m,
                      const TResultNode& b, std::vector<std::pair<double, bool>>& ts) {
  // The normal of the line, and the distance along it of P(s) - start.
  const double nx = -line.Dy, ny = line.Dx;
  const double c0 = nx * (a.X - line.X1) + ny * (a.Y - line.Y1);
  const double c1 = nx * (4 * m.X - 3 * a.X - b.X) + ny * (4 * m.Y - 3 * a.Y - b.Y);
  const double c2 = nx * (2 * a.X - 4 * m.X + 2 * b.X) + ny * (2 * a.Y - 4 * m.Y + 2 * b.Y);
  std::array<double, 2> roots{};
  std::size_t count = 0;
  const double scale = std::abs(c0) + std::abs(c1) + std::abs(c2);
  if (std::abs(c2) <= 1e-10 * scale) {
    // A straight side. One along the line has no single crossing: the
    // evenly spaced points sample it.
    if (std::abs(c1) > 1e-12 * scale)
      roots[count++] = -c0 / c1;
  } else {
    const double disc = c1 * c1 - 4 * c2 * c0;
    if (disc >= 0.0) {
      const double q = -0.5 * (c1 + std::copysign(std::sqrt(disc), c1));
      roots[count++] = q / c2;
      if (q != 0.0)
        roots[count++] = c0 / q;
    }
  }
  const double length2 = line.Dx * line.Dx + line.Dy * line.Dy;
  for (std::size_t k = 0; k < count; ++k) {
    const double s = roots[k];
    if (!(s >= -kSameSample && s <= 1.0 + kSameSample))
      continue;
    const double px = a.X + s * (4 * m.X - 3 * a.X - b.X) + s * s * (2 * a.X - 4 * m.X + 2 * b.X);
    const double py = a.Y + s * (4 * m.Y - 3 * a.Y - b.Y) + s * s * (2 * a.Y - 4 * m.Y + 2 * b.Y);
    const double t = ((px - line.X1) * line.Dx + (py - line.Y1) * line.Dy) / length2;
    if (t >= -kSameSample && t <= 1.0 + kSameSample)
      ts.emplace_back(std::clamp(t, 0.0, 1.0), false);
  }
}

void CheckNodeNumbers(const TResultData& data) {
  const std::size_t nodes = data.ResultNodes.size();
  if (data.ResultValues.size() < nodes)
    throw EProjectError("the result set has " + std::to_string(data.ResultValues.size()) +
                        " rows for " + std::to_string(nodes) + " nodes");
  for (const TResultElement& e : data.ResultElements)
    for (const std::int32_t n : ElementNodes(e))
      if (n < 1 || static_cast<std::size_t>(n) > nodes)
        throw EProjectError("an element of the result set names node " + std::to_string(n) +
                            " of " + std::to_string(nodes));
}

} // namespace

TSection SampleSection(const TResultData& data, double x1, double y1, double x2, double y2,
                       std::int32_t points) {
  if (points < 2 || points > kMaxSectionPoints)
    throw EProjectError("A section has from 2 to " + std::to_string(kMaxSectionPoints) +
                        " evenly spaced points");
  for (const double v : {x1, y1, x2, y2})
    if (!std::isfinite(v))
      throw EProjectError("The ends of the line must be finite numbers");
  const TLine line{x1, y1, x2 - x1, y2 - y1, std::hypot(x2 - x1, y2 - y1)};
  if (!(line.Length > 0.0))
    throw EProjectError(kLineHasNoLength);
  CheckNodeNumbers(data);

  std::vector<TCandidate> candidates;
  std::vector<std::pair<double, bool>> ts; // t, and whether it is an evenly spaced point
  for (std::size_t k = 0; k < data.ResultElements.size(); ++k) {
    const TResultElement& e = data.ResultElements[k];
    TCandidate c{k, 0.0, 0.0};
    if (!ClipToBox(line, ElementBox(data, e), c.TMin, c.TMax))
      continue;
    candidates.push_back(c);
    const std::array<std::int32_t, 6> n = ElementNodes(e);
    for (std::size_t s = 0; s < 3; ++s)
      AddSideCrossings(line, Node(data, n[s]), Node(data, n[s + 3]), Node(data, n[(s + 1) % 3]),
                       ts);
  }
  for (std::int32_t i = 0; i < points; ++i)
    ts.emplace_back(i == points - 1 ? 1.0 : static_cast<double>(i) / (points - 1), true);
  std::sort(ts.begin(), ts.end());
  // One sample per cluster of equal t, an evenly spaced point if there is one.
  std::vector<double> kept;
  for (std::size_t k = 0; k < ts.size();) {
    std::size_t end = k;
    double t = ts[k].first;
    while (end < ts.size() && ts[end].first - ts[k].first <= kSameSample) {
      if (ts[end].second)
        t = ts[end].first;
      ++end;
    }
    kept.push_back(t);
    k = end;
  }

  TSection section{x1, y1, x2, y2, {}};
  section.Samples.reserve(kept.size());
  bool anyInside = false;
  for (const double t : kept) {
    TSectionSample sample;
    sample.Distance = t * line.Length;
    sample.X = t == 1.0 ? x2 : line.At(t, false);
    sample.Y = t == 1.0 ? y2 : line.At(t, true);
    // The first element in file order that holds the point, as the probe
    // finds it.
    for (const TCandidate& c : candidates) {
      if (t < c.TMin - kSameSample || t > c.TMax + kSameSample)
        continue;
      const TResultElement& e = data.ResultElements[c.Element];
      std::array<double, 3> area{};
      if (!LocateInElement(data, e, sample.X, sample.Y, area))
        continue;
      sample.Inside = true;
      InterpolateColumns(data, e, area, sample.Columns);
      break;
    }
    anyInside = anyInside || sample.Inside;
    section.Samples.push_back(std::move(sample));
  }
  if (!anyInside)
    throw EProjectError(kLineMissesMesh);
  return section;
}

std::vector<TResultQuantityId> AvailableQuantities(std::size_t columns) {
  std::vector<TResultQuantityId> ids;
  for (const TResultQuantity& q : ResultQuantities())
    if (QuantityAvailable(q.Id, columns))
      ids.push_back(q.Id);
  return ids;
}

std::string SectionCsv(const TSection& section, std::span<const TResultQuantityId> quantities) {
  std::vector<const TResultQuantity*> shown;
  for (const TResultQuantityId id : quantities) {
    const TResultQuantity* q = FindResultQuantity(id);
    if (q == nullptr)
      throw EProjectError("No such result quantity: " +
                          std::to_string(static_cast<std::int32_t>(id)));
    shown.push_back(q);
  }
  std::string out = "distance,x,y";
  for (const TResultQuantity* q : shown) {
    out += ',';
    out += q->CommandName;
  }
  out += kLineEnd;
  for (const TSectionSample& s : section.Samples) {
    AppendShortestReal(out, s.Distance);
    out += ',';
    AppendShortestReal(out, s.X);
    out += ',';
    AppendShortestReal(out, s.Y);
    for (const TResultQuantity* q : shown) {
      out += ',';
      if (!s.Inside)
        continue;
      if (s.Columns.size() < q->ColumnsNeeded)
        throw EProjectError(std::string("The results carry no ") + q->Caption);
      AppendShortestReal(out, QuantityValue(q->Id, s.Columns));
    }
    out += kLineEnd;
  }
  return out;
}

} // namespace orvane
