/*
 * Turns a client pixel into a model point, finds which six-node triangle holds that point, and
 * reads the shown quantity there. The point's area coordinates test each triangle in turn, and the
 * quadratic shape functions blend the six node values of the first triangle that holds it. A
 * second pass over every node finds the nearest one. ProbeText then writes the result as one line
 * of text.
 */
#include "scene/ResultProbe.h"

#include "scene/ResultLegend.h"

#include "model/NumberText.h"

#include <cmath>
#include <limits>

namespace orvane::scene {

namespace {

// Points on a side belong to both triangles; rounding may put them a hair
// outside either.
constexpr double kOnSide = 1e-9;

} // namespace

TViewPoint PixelToModel(const TViewState& v, std::int32_t clientWidth, std::int32_t clientHeight,
                        std::int32_t px, std::int32_t py) {
  // A picture with no size has nothing to divide by, so this gives the view's top-left corner.
  if (clientWidth <= 0 || clientHeight <= 0)
    return {v.ViewLeft, v.ViewTop};
  // The centre of the pixel.
  return {v.ViewLeft + (px + 0.5) * v.ViewWidth / clientWidth,
          v.ViewTop - (py + 0.5) * v.ViewHeight / clientHeight};
}

TProbe ProbeResult(const std::vector<TResultElement>& elements, const std::vector<TViewPoint>& at,
                   const std::vector<double>& values, TViewPoint point) {
  TProbe probe;
  probe.X = point.x;
  probe.Y = point.y;
  const auto p = [&](std::int32_t n) { return at[static_cast<std::size_t>(n - 1)]; };
  const auto value = [&](std::int32_t n) { return values[static_cast<std::size_t>(n - 1)]; };
  // The search stops at the first triangle that holds the point, so a point on a shared side goes
  // to the lower-numbered element.
  for (std::size_t k = 0; k < elements.size() && !probe.Inside(); ++k) {
    const TResultElement& e = elements[k];
    const TViewPoint a = p(e.Corner1), b = p(e.Corner2), c = p(e.Corner3);
    const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // Written as a negated test so that a NaN area, like a zero one, skips the triangle.
    if (!(std::abs(area) > 0.0))
      continue;
    // Area coordinates of the point.
    const double l1 =
        ((b.x - point.x) * (c.y - point.y) - (c.x - point.x) * (b.y - point.y)) / area;
    const double l2 =
        ((c.x - point.x) * (a.y - point.y) - (a.x - point.x) * (c.y - point.y)) / area;
    const double l3 = 1.0 - l1 - l2;
    if (l1 < -kOnSide || l2 < -kOnSide || l3 < -kOnSide)
      continue;
    probe.Element = static_cast<std::int32_t>(k + 1);
    // At a corner, where l1 = 1, only the first term is left, giving that corner's value. At the
    // middle of side 12, where l1 = l2 = 0.5, the corner terms vanish and 4 * 0.25 gives Mid12's
    // value.
    probe.Value = l1 * (2 * l1 - 1) * value(e.Corner1) + l2 * (2 * l2 - 1) * value(e.Corner2) +
                  l3 * (2 * l3 - 1) * value(e.Corner3) + 4 * l1 * l2 * value(e.Mid12) +
                  4 * l2 * l3 * value(e.Mid23) + 4 * l3 * l1 * value(e.Mid31);
  }
  double nearest = std::numeric_limits<double>::infinity();
  // This pass runs even outside the mesh. The strict < keeps the lowest number among nodes that
  // are equally near.
  for (std::size_t i = 0; i < at.size() && i < values.size(); ++i) {
    const double d = std::hypot(at[i].x - point.x, at[i].y - point.y);
    if (d < nearest) {
      nearest = d;
      probe.NearestNode = static_cast<std::int32_t>(i + 1);
      probe.NodePoint = at[i];
      probe.NodeValue = values[i];
    }
  }
  return probe;
}

std::string ProbeText(const TProbe& probe) {
  const auto n = FormatLegendNumber;
  std::string text = "x " + n(probe.X) + ", y " + n(probe.Y) + ": ";
  if (!probe.Inside())
    return text + "outside the mesh";
  text += n(probe.Value) + " (element " + std::to_string(probe.Element) + ")";
  if (probe.NearestNode > 0)
    text += "; nearest node " + std::to_string(probe.NearestNode) + " at (" + n(probe.NodePoint.x) +
            ", " + n(probe.NodePoint.y) + "): " + n(probe.NodeValue);
  return text;
}

} // namespace orvane::scene
