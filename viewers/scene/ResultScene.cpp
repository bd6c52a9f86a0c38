#include "viewers/scene/ResultScene.h"

#include "analysis/ResultCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace orvane::viewers {

namespace {

// A double that a float cannot hold would make the conversion undefined;
// what lies that far out is off the view, or clamped by the texture, anyway.
float ToFloat(double value) {
  constexpr double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -limit, limit));
}

void PushVertex(std::vector<float>& xyz, const TResultNode& node, float z) {
  xyz.push_back(ToFloat(node.X));
  xyz.push_back(ToFloat(node.Y));
  xyz.push_back(z);
}

// Widens [low, high] about its middle when it has no extent, to `extent`
// when that is positive and to 1 otherwise; far from the origin, where 1 is
// lost in the rounding, to half the distance from it on either side.
void GiveExtent(double& low, double& high, double extent) {
  if (high - low > 0.0)
    return;
  const double centre = low;
  double half = extent > 0.0 ? extent * 0.5 : 0.5;
  low = centre - half;
  high = centre + half;
  if (high - low > 0.0)
    return;
  half = std::abs(centre) * 0.5;
  low = centre - half;
  high = centre + half;
}

void RequireFit(const TResultData& data, std::int32_t quantity) {
  const std::string mismatch = ResultSceneMismatch(data, quantity);
  if (!mismatch.empty())
    throw std::out_of_range(mismatch);
}

} // namespace

TColourRamp MakeColourRamp() {
  TColourRamp ramp{};
  for (int i = 0; i < 256; ++i) {
    auto& entry = ramp[static_cast<std::size_t>(i)];
    if (i < 128)
      entry = {static_cast<std::uint8_t>(2 * i), 255, 0, 255};
    else
      entry = {255, static_cast<std::uint8_t>(2 * (255 - i)), 0, 255};
  }
  return ramp;
}

std::string ResultSceneMismatch(const TResultData& data, std::int32_t quantity) {
  if (quantity < 1 && !data.ResultNodes.empty())
    return "No result quantity has been chosen";
  return ResultMismatch(data, quantity);
}

void FitResultView(const TResultData& data, std::int32_t quantity, TViewState& v,
                   TValueRange& range) {
  RequireFit(data, quantity);
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  range = {};
  const std::vector<TResultNode>& nodes = data.ResultNodes;
  if (!nodes.empty()) {
    const auto column = static_cast<std::size_t>(quantity - 1);
    minX = maxX = nodes[0].X;
    minY = maxY = nodes[0].Y;
    range.ValueMin = range.ValueMax = data.ResultValues[0][column];
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      const double x = nodes[i].X;
      const double y = nodes[i].Y;
      const double value = data.ResultValues[i][column];
      if (minX > x)
        minX = x;
      else if (maxX < x)
        maxX = x;
      if (minY > y)
        minY = y;
      else if (maxY < y)
        maxY = y;
      if (range.ValueMin > value)
        range.ValueMin = value;
      else if (range.ValueMax < value)
        range.ValueMax = value;
    }
  }
  // Both widths are taken before either is widened, so that a single node
  // gets a unit square rather than a unit line.
  const double width = maxX - minX;
  const double height = maxY - minY;
  GiveExtent(minX, maxX, height);
  GiveExtent(minY, maxY, width);
  FitView(v, minX, maxX, minY, maxY, {}, [](TViewState& s) {
    s.LabelOffsetX = s.ModelWidth / 75;
    s.LabelOffsetY = s.ModelHeight / 75;
  });
}

float RampCoordinate(double value, const TValueRange& range) {
  const double spread = range.ValueMax - range.ValueMin;
  if (spread == 0.0)
    return 0.0f;
  return ToFloat(value / spread);
}

TScene BuildResultScene(const TResultData& data, std::int32_t quantity, TIndexing indexing,
                        const TViewState& v, const TValueRange& range, const TColourRamp& ramp) {
  RequireFit(data, quantity);
  const std::vector<TResultNode>& nodes = data.ResultNodes;
  const std::vector<TResultElement>& elements = data.ResultElements;
  const auto node = [&](std::int32_t n) -> const TResultNode& { return nodes[n - 1]; };
  TScene scene;

  scene.ops.emplace_back(TColourOp{ResultOutlineColour});
  scene.ops.emplace_back(TLineWidthOp{1.0f});
  TLineLoopsOp loops{6, {}};
  loops.xyz.reserve(elements.size() * 6 * 3);
  for (const TResultElement& e : elements)
    for (const std::int32_t n : {e.Corner1, e.Mid12, e.Corner2, e.Mid23, e.Corner3, e.Mid31})
      PushVertex(loops.xyz, node(n), ResultOutlineZ);
  if (!loops.xyz.empty())
    scene.ops.emplace_back(std::move(loops));

  TRampTextureOp texture;
  texture.rgba.reserve(ramp.size() * 4);
  for (const auto& entry : ramp)
    texture.rgba.insert(texture.rgba.end(), entry.begin(), entry.end());
  scene.ops.emplace_back(std::move(texture));
  TTexturedPolygonsOp fills{3, {}, {}};
  fills.xyz.reserve(elements.size() * 3 * 3);
  fills.s.reserve(elements.size() * 3);
  const auto column = static_cast<std::size_t>(quantity - 1);
  for (const TResultElement& e : elements)
    for (const std::int32_t n : {e.Corner1, e.Corner2, e.Corner3}) {
      fills.s.push_back(RampCoordinate(data.ResultValues[n - 1][column], range));
      PushVertex(fills.xyz, node(n), ResultFillZ);
    }
  if (!fills.xyz.empty())
    scene.ops.emplace_back(std::move(fills));

  scene.ops.emplace_back(TColourOp{ResultLabelColour});
  const auto label = [&](std::size_t number, double x, double y) {
    scene.ops.emplace_back(TLabelOp{std::to_string(number), ToFloat(x), ToFloat(y), ResultLabelZ});
  };
  if (indexing == TIndexing::Node) {
    for (std::size_t i = 1; i <= nodes.size(); ++i)
      label(i, nodes[i - 1].X + v.LabelOffsetX, nodes[i - 1].Y + v.LabelOffsetY);
  } else if (indexing == TIndexing::Piece) {
    // Inside the triangle for the element file's pairing: odd lines hold the
    // lower right triangle of an element, even lines the upper left.
    for (std::size_t k = 1; k <= elements.size(); ++k) {
      const TResultElement& e = elements[k - 1];
      const TResultNode& a = node(k % 2 == 1 ? e.Corner2 : e.Mid12);
      const TResultNode& b = node(k % 2 == 1 ? e.Mid31 : e.Corner3);
      label(k, (a.X + b.X) / 2, (a.Y + b.Y) / 2);
    }
  }
  return scene;
}

} // namespace orvane::viewers
