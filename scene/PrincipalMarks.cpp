/*
 * Turns the solver's per-node stresses into principal-direction strokes and then into drawable
 * segments. PrincipalStrokes interpolates sx, sy and txy to each triangle's centre and takes the
 * principal stresses there. It scales every stroke against the largest magnitude over all
 * triangles and the median triangle size, so it needs the whole element list before emitting
 * anything. PrincipalMarkScene only draws what it is given, sorted by sign into two coloured line
 * sets.
 */
#include "scene/PrincipalMarks.h"

#include "analysis/Principal.h"
#include "analysis/ResultQuantities.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <utility>

namespace orvane::scene {

namespace {

float ToFloat(double value) {
  constexpr double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -limit, limit));
}

} // namespace

std::vector<TPrincipalStroke> PrincipalStrokes(const TResultData& data,
                                               const std::vector<TViewPoint>& at) {
  const std::vector<TResultElement>& elements = data.ResultElements;
  struct TCentre {
    TViewPoint at;
    TPrincipal stress;
  };
  std::vector<TCentre> centres;
  centres.reserve(elements.size());
  std::vector<double> sizes;
  sizes.reserve(elements.size());
  double largest = 0.0;
  for (const TResultElement& e : elements) {
    // Node numbers start at 1: index 0 of at and of ResultValues is node 1.
    const auto i = [](std::int32_t node) { return static_cast<std::size_t>(node - 1); };
    const std::size_t corners[] = {i(e.Corner1), i(e.Corner2), i(e.Corner3)};
    const std::size_t mids[] = {i(e.Mid12), i(e.Mid23), i(e.Mid31)};
    // At the centre every corner's shape function is -1/9 and every
    // mid-side's 4/9.
    const auto centre = [&](auto of) {
      double c = 0.0, m = 0.0;
      for (const std::size_t k : corners)
        c += of(k);
      for (const std::size_t k : mids)
        m += of(k);
      // The weights sum to -3/9 + 12/9 = 1, so a field that is the same everywhere comes back
      // unchanged.
      return -c / 9 + 4 * m / 9;
    };
    const auto column = [&](std::size_t c) {
      return centre([&](std::size_t k) { return data.ResultValues[k][c]; });
    };
    const TViewPoint p{centre([&](std::size_t k) { return at[k].x; }),
                       centre([&](std::size_t k) { return at[k].y; })};
    const TPrincipal s = Principal(column(kColumnSx), column(kColumnSy), column(kColumnTxy));
    centres.push_back({p, s});
    largest = std::max({largest, std::abs(s.S1), std::abs(s.S2)});
    const TViewPoint &a = at[corners[0]], &b = at[corners[1]], &c = at[corners[2]];
    // The cross product's magnitude is twice the area, from the corners alone: legs 3 and 4 give
    // 12 and a size of about 3.46.
    sizes.push_back(std::sqrt(std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y))));
  }
  std::vector<TPrincipalStroke> strokes;
  // No strokes when the largest magnitude is zero or not finite, or when there are no triangles;
  // largest also divides every length below.
  if (!(largest > 0.0) || !std::isfinite(largest) || sizes.empty())
    return strokes;
  const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
  std::nth_element(sizes.begin(), middle, sizes.end());
  // A median size of 10 gives strokes up to 4 units long.
  const double longest = kPrincipalMarkShare * *middle;
  strokes.reserve(2 * centres.size());
  for (const TCentre& c : centres) {
    const double minorAngle = c.stress.Angle + std::numbers::pi / 2;
    for (const auto& [stress, angle] :
         {std::pair{c.stress.S1, c.stress.Angle}, std::pair{c.stress.S2, minorAngle}}) {
      if (stress != 0.0 && std::isfinite(stress))
        strokes.push_back({c.at, angle, longest * std::abs(stress) / largest, stress});
    }
  }
  return strokes;
}

TScene PrincipalMarkScene(const std::vector<TPrincipalStroke>& strokes) {
  TScene scene;
  TLinesOp tension, compression;
  for (const TPrincipalStroke& s : strokes) {
    // The stroke runs half its length each way from the centre along its angle.
    const double dx = std::cos(s.Angle) * s.Length / 2;
    const double dy = std::sin(s.Angle) * s.Length / 2;
    // Anything not above zero goes with compression.
    TLinesOp& into = s.Stress > 0.0 ? tension : compression;
    into.xyz.insert(into.xyz.end(),
                    {ToFloat(s.Centre.x - dx), ToFloat(s.Centre.y - dy), PrincipalMarkZ,
                     ToFloat(s.Centre.x + dx), ToFloat(s.Centre.y + dy), PrincipalMarkZ});
  }
  if (tension.xyz.empty() && compression.xyz.empty())
    return scene;
  scene.ops.emplace_back(TLineWidthOp{2.0f});
  if (!tension.xyz.empty()) {
    scene.ops.emplace_back(TColourOp{TensionMarkColour});
    scene.ops.emplace_back(std::move(tension));
  }
  if (!compression.xyz.empty()) {
    scene.ops.emplace_back(TColourOp{CompressionMarkColour});
    scene.ops.emplace_back(std::move(compression));
  }
  // The width goes back to 1 after the strokes.
  scene.ops.emplace_back(TLineWidthOp{1.0f});
  return scene;
}

} // namespace orvane::scene
