#include "analysis/ResultInterpolation.h"

#include <cmath>

namespace orvane {

namespace {

const TResultNode& Node(const TResultData& data, std::int32_t n) {
  return data.ResultNodes[static_cast<std::size_t>(n - 1)];
}

// A curved triangle maps its area coordinates to a point of the plane
// within a few Newton steps; more than this means the point lies far
// outside, where the map folds.
constexpr int kNewtonSteps = 30;

} // namespace

std::array<double, 6> ShapeFunctions6(double l1, double l2, double l3) {
  return {l1 * (2 * l1 - 1), l2 * (2 * l2 - 1), l3 * (2 * l3 - 1),
          4 * l1 * l2,       4 * l2 * l3,       4 * l3 * l1};
}

std::array<std::int32_t, 6> ElementNodes(const TResultElement& e) {
  return {e.Corner1, e.Corner2, e.Corner3, e.Mid12, e.Mid23, e.Mid31};
}

std::array<double, 2> ElementPoint(const TResultData& data, const TResultElement& e,
                                   const std::array<double, 3>& area) {
  const std::array<double, 6> n = ShapeFunctions6(area[0], area[1], area[2]);
  const std::array<std::int32_t, 6> nodes = ElementNodes(e);
  double x = 0.0, y = 0.0;
  for (std::size_t k = 0; k < 6; ++k) {
    x += n[k] * Node(data, nodes[k]).X;
    y += n[k] * Node(data, nodes[k]).Y;
  }
  return {x, y};
}

bool LocateInElement(const TResultData& data, const TResultElement& e, double x, double y,
                     std::array<double, 3>& area) {
  const TResultNode& a = Node(data, e.Corner1);
  const TResultNode& b = Node(data, e.Corner2);
  const TResultNode& c = Node(data, e.Corner3);
  const double det = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
  if (!(std::abs(det) > 0.0))
    return false;
  // The straight triangle through the corners: exact when the mid-side
  // nodes sit at the middles, the start of Newton's method otherwise.
  double l2 = ((x - a.X) * (c.Y - a.Y) - (c.X - a.X) * (y - a.Y)) / det;
  double l3 = ((b.X - a.X) * (y - a.Y) - (x - a.X) * (b.Y - a.Y)) / det;
  // No curved side of a usable triangle bulges this far past its chord.
  if (l2 < -1.0 || l3 < -1.0 || l2 + l3 > 2.0)
    return false;
  const std::array<std::int32_t, 6> nodes = ElementNodes(e);
  double last = 0.0; // the size of the last Newton step
  for (int step = 0; step < kNewtonSteps; ++step) {
    const double l1 = 1.0 - l2 - l3;
    const std::array<double, 6> n = ShapeFunctions6(l1, l2, l3);
    // Derivatives by l2 and l3, with l1 = 1 - l2 - l3.
    const std::array<double, 6> d2 = {-(4 * l1 - 1), 4 * l2 - 1, 0.0,
                                      4 * (l1 - l2), 4 * l3,     -4 * l3};
    const std::array<double, 6> d3 = {-(4 * l1 - 1), 0.0,    4 * l3 - 1,
                                      -4 * l2,       4 * l2, 4 * (l1 - l3)};
    double fx = -x, fy = -y, j11 = 0.0, j12 = 0.0, j21 = 0.0, j22 = 0.0;
    for (std::size_t k = 0; k < 6; ++k) {
      const TResultNode& p = Node(data, nodes[k]);
      fx += n[k] * p.X;
      fy += n[k] * p.Y;
      j11 += d2[k] * p.X;
      j12 += d3[k] * p.X;
      j21 += d2[k] * p.Y;
      j22 += d3[k] * p.Y;
    }
    const double j = j11 * j22 - j12 * j21;
    if (!(std::abs(j) > 0.0) || !std::isfinite(j))
      return false;
    const double dl2 = (j22 * fx - j12 * fy) / j;
    const double dl3 = (j11 * fy - j21 * fx) / j;
    l2 -= dl2;
    l3 -= dl3;
    last = std::abs(dl2) + std::abs(dl3);
    // Area coordinates are of order one: a step this small leaves only
    // rounding, which further steps would merely stir.
    if (last <= 1e-13)
      break;
  }
  if (!(last <= 1e-9))
    return false;
  const double l1 = 1.0 - l2 - l3;
  if (l1 < -kOnSideTolerance || l2 < -kOnSideTolerance || l3 < -kOnSideTolerance)
    return false;
  area = {l1, l2, l3};
  return true;
}

void InterpolateColumns(const TResultData& data, const TResultElement& e,
                        const std::array<double, 3>& area, std::vector<double>& columns) {
  const std::array<double, 6> n = ShapeFunctions6(area[0], area[1], area[2]);
  const std::array<std::int32_t, 6> nodes = ElementNodes(e);
  const auto row = [&](std::size_t k) -> const std::vector<double>& {
    return data.ResultValues[static_cast<std::size_t>(nodes[k] - 1)];
  };
  const std::size_t count = row(0).size();
  for (std::size_t c = 0; c < count; ++c) {
    double value = 0.0;
    for (std::size_t k = 0; k < 6; ++k)
      value += n[k] * row(k)[c];
    columns.push_back(value);
  }
}

} // namespace orvane
