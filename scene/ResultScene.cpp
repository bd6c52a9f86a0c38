#include "scene/ResultScene.h"

#include "scene/LabelPlacement.h"
#include "scene/MeshLines.h"

#include "analysis/ResultCheck.h"
#include "analysis/ResultQuantities.h"
#include "scene/ResultLegend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvane::scene {

namespace {

// A double that a float cannot hold would make the conversion undefined;
// what lies that far out is off the view, or clamped by the texture, anyway.
float ToFloat(double value) {
  constexpr double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -limit, limit));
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

void RequireFit(const TResultData& data, TResultQuantityId quantity) {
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

std::string ResultSceneMismatch(const TResultData& data, TResultQuantityId quantity) {
  if (data.ResultNodes.empty())
    return ResultMismatch(data, 0);
  if (static_cast<std::int32_t>(quantity) < 1)
    return "No result quantity has been chosen";
  const TResultQuantity* q = FindResultQuantity(quantity);
  if (q == nullptr)
    return "There is no result quantity " + std::to_string(static_cast<std::int32_t>(quantity));
  return ResultMismatch(data, static_cast<std::int32_t>(q->ColumnsNeeded));
}

void FitResultView(const TResultData& data, TResultQuantityId quantity, TViewState& v,
                   TValueRange& range) {
  RequireFit(data, quantity);
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  range = {};
  const std::vector<TResultNode>& nodes = data.ResultNodes;
  if (!nodes.empty()) {
    minX = maxX = nodes[0].X;
    minY = maxY = nodes[0].Y;
    range.ValueMin = range.ValueMax = QuantityValue(quantity, data.ResultValues[0]);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      const double x = nodes[i].X;
      const double y = nodes[i].Y;
      const double value = QuantityValue(quantity, data.ResultValues[i]);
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

float ScaledRampCoordinate(double value, const TValueRange& range) {
  const double spread = range.ValueMax - range.ValueMin;
  if (!(spread > 0.0))
    return 0.0f;
  return ToFloat((value - range.ValueMin) / spread);
}

std::vector<double> NodalValues(const TResultData& data, TResultQuantityId quantity) {
  std::vector<double> values;
  values.reserve(data.ResultNodes.size());
  for (std::size_t i = 0; i < data.ResultNodes.size(); ++i)
    values.push_back(QuantityValue(quantity, data.ResultValues[i]));
  return values;
}

bool HasSolverColumns(const TResultData& data) {
  return ResultMismatch(data, static_cast<std::int32_t>(kSolverColumns)).empty();
}

std::vector<TViewPoint> DrawnNodePositions(const TResultData& data, bool deformed, double scale) {
  std::vector<TViewPoint> points;
  points.reserve(data.ResultNodes.size());
  for (std::size_t i = 0; i < data.ResultNodes.size(); ++i) {
    const TResultNode& n = data.ResultNodes[i];
    if (deformed)
      points.push_back({n.X + scale * data.ResultValues[i][kColumnU],
                        n.Y + scale * data.ResultValues[i][kColumnV]});
    else
      points.push_back({n.X, n.Y});
  }
  return points;
}

double AutomaticDeformationScale(const TResultData& data, const TViewState& v) {
  double largest = 0.0;
  for (std::size_t i = 0; i < data.ResultNodes.size(); ++i)
    largest = std::max(largest, DisplacementMagnitude(data.ResultValues[i][kColumnU],
                                                      data.ResultValues[i][kColumnV]));
  // No movement, or movement too small for a double to scale up.
  if (!(largest > 0.0))
    return 1.0;
  const double scale = 0.05 * std::max(v.ModelWidth, v.ModelHeight) / largest;
  return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

TValueRange ShownRange(const TResultDrawing& drawing, const TValueRange& valueRange) {
  return drawing.FixedRange ? *drawing.FixedRange : valueRange;
}

TScene BuildResultScene(const TResultData& data, TResultQuantityId quantity, TIndexing indexing,
                        const TViewState& v, const TValueRange& range, const TColourRamp& ramp) {
  TResultDrawing drawing;
  drawing.Quantity = quantity;
  drawing.Indexing = indexing;
  return BuildResultScene(data, drawing, v, range, ramp);
}

namespace {

struct TSide {
  std::int32_t a, mid, b;
};

// The sides that only one triangle has: the mesh's outline.
std::vector<TSide> OutlineSides(const std::vector<TResultElement>& elements) {
  std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, TSide>> sides;
  for (const TResultElement& e : elements)
    for (const TSide& s :
         {TSide{e.Corner1, e.Mid12, e.Corner2}, TSide{e.Corner2, e.Mid23, e.Corner3},
          TSide{e.Corner3, e.Mid31, e.Corner1}})
      sides.push_back({{std::min(s.a, s.b), std::max(s.a, s.b)}, s});
  std::stable_sort(sides.begin(), sides.end(),
                   [](const auto& l, const auto& r) { return l.first < r.first; });
  std::vector<TSide> outline;
  for (std::size_t i = 0; i < sides.size();) {
    std::size_t j = i + 1;
    while (j < sides.size() && sides[j].first == sides[i].first)
      ++j;
    if (j - i == 1)
      outline.push_back(sides[i].second);
    i = j;
  }
  return outline;
}

bool SameElements(const std::vector<TResultElement>& a, const std::vector<TResultElement>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const TResultElement& l, const TResultElement& r) {
        return l.Corner1 == r.Corner1 && l.Corner2 == r.Corner2 && l.Corner3 == r.Corner3 &&
               l.Mid12 == r.Mid12 && l.Mid23 == r.Mid23 && l.Mid31 == r.Mid31;
      });
}

bool SamePoints(const std::vector<TViewPoint>& a, const std::vector<TViewPoint>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const TViewPoint& l, const TViewPoint& r) { return l.x == r.x && l.y == r.y; });
}

// Compared value by value rather than by the address of the arrays: a set
// read again may come back at the very addresses of the one before it. A
// value that is not a number never matches, which only costs a tracing.
bool TracedFrom(const std::optional<TResultScene::TTracedFrom>& cached,
                const std::vector<TResultElement>& elements, const std::vector<TViewPoint>& at,
                const std::vector<double>& field) {
  return cached && SameElements(cached->Elements, elements) && SamePoints(cached->At, at) &&
         cached->Field == field;
}

} // namespace

TScene SectionLineScene(const TSectionLine& line, const TViewState& v, std::int32_t clientWidth,
                        std::int32_t clientHeight) {
  TScene scene;
  if (!(v.ViewWidth > 0.0) || !(v.ViewHeight > 0.0))
    return scene;
  const bool sized = clientWidth > 0 && clientHeight > 0;
  // Pixels per model unit, so that the bars are square to the line on the
  // screen whatever the scale of x against y.
  const double px = (sized ? clientWidth : 400.0) / v.ViewWidth;
  const double py = sized ? clientHeight / v.ViewHeight : px;
  const double dx = (line.X2 - line.X1) * px, dy = (line.Y2 - line.Y1) * py;
  const double length = std::hypot(dx, dy);
  // A line of no length still shows where it is: its bars lie across x.
  const double nx = length > 0.0 ? -dy / length : 0.0;
  const double ny = length > 0.0 ? dx / length : 1.0;
  const double ax = kSectionEndArm * nx / px, ay = kSectionEndArm * ny / py;
  TLinesOp lines;
  const auto push = [&](double x, double y) {
    lines.xyz.insert(lines.xyz.end(), {ToFloat(x), ToFloat(y), SectionLineZ});
  };
  push(line.X1, line.Y1);
  push(line.X2, line.Y2);
  for (const auto& [x, y] : {std::pair{line.X1, line.Y1}, std::pair{line.X2, line.Y2}}) {
    push(x - ax, y - ay);
    push(x + ax, y + ay);
  }
  scene.ops.emplace_back(TColourOp{SectionLineColour});
  scene.ops.emplace_back(TLineWidthOp{SectionLineWidth});
  scene.ops.emplace_back(std::move(lines));
  scene.ops.emplace_back(TLineWidthOp{1.0f});
  return scene;
}

TScene BuildResultScene(const TResultData& data, const TResultDrawing& drawing, const TViewState& v,
                        const TValueRange& valueRange, const TColourRamp& ramp,
                        bool* meshLinesShown) {
  TResultScene once;
  return once.Build(data, drawing, v, valueRange, ramp, meshLinesShown);
}

TScene TResultScene::Build(const TResultData& data, const TResultDrawing& drawing,
                           const TViewState& v, const TValueRange& valueRange,
                           const TColourRamp& ramp, bool* meshLinesShown) {
  const TResultQuantityId quantity = drawing.Quantity;
  RequireFit(data, quantity);
  const bool deformed = drawing.Deformed && HasSolverColumns(data);
  const std::vector<TResultNode>& nodes = data.ResultNodes;
  const std::vector<TResultElement>& elements = data.ResultElements;
  const std::vector<TViewPoint> at = DrawnNodePositions(data, deformed, drawing.DeformationScale);
  const std::vector<double> values = NodalValues(data, quantity);
  const auto node = [&](std::int32_t n) -> const TViewPoint& {
    return at[static_cast<std::size_t>(n - 1)];
  };
  const auto push = [](std::vector<float>& xyz, const TViewPoint& p, float z) {
    xyz.push_back(ToFloat(p.x));
    xyz.push_back(ToFloat(p.y));
    xyz.push_back(z);
  };
  TScene scene;

  scene.ops.emplace_back(TColourOp{ResultOutlineColour});
  scene.ops.emplace_back(TLineWidthOp{1.0f});
  TLineLoopsOp loops{6, {}};
  loops.xyz.reserve(elements.size() * 6 * 3);
  for (const TResultElement& e : elements)
    for (const std::int32_t n : {e.Corner1, e.Mid12, e.Corner2, e.Mid23, e.Corner3, e.Mid31})
      push(loops.xyz, node(n), ResultOutlineZ);
  if (!loops.xyz.empty())
    scene.ops.emplace_back(std::move(loops));

  TRampTextureOp texture;
  texture.rgba.reserve(ramp.size() * 4);
  for (const auto& entry : ramp)
    texture.rgba.insert(texture.rgba.end(), entry.begin(), entry.end());
  scene.ops.emplace_back(std::move(texture));
  // A picture with a scale to read it by, or a range of the user's, colours
  // the range's span; the plain picture divides by it alone.
  const TValueRange shown = ShownRange(drawing, valueRange);
  const bool scaled = drawing.Legend || drawing.FixedRange.has_value();
  TTexturedPolygonsOp fills{3, {}, {}};
  fills.xyz.reserve(elements.size() * 3 * 3);
  fills.s.reserve(elements.size() * 3);
  for (const TResultElement& e : elements)
    for (const std::int32_t n : {e.Corner1, e.Corner2, e.Corner3}) {
      const double value = values[static_cast<std::size_t>(n - 1)];
      fills.s.push_back(scaled ? ScaledRampCoordinate(value, shown) : RampCoordinate(value, shown));
      push(fills.xyz, node(n), ResultFillZ);
    }
  if (!fills.xyz.empty())
    scene.ops.emplace_back(std::move(fills));

  if (deformed) {
    TLinesOp outline;
    for (const TSide& s : OutlineSides(elements)) {
      const std::int32_t path[] = {s.a, s.mid, s.mid, s.b};
      for (const std::int32_t n : path)
        push(outline.xyz,
             {nodes[static_cast<std::size_t>(n - 1)].X, nodes[static_cast<std::size_t>(n - 1)].Y},
             UndeformedOutlineZ);
    }
    if (!outline.xyz.empty()) {
      scene.ops.emplace_back(TColourOp{UndeformedOutlineColour});
      scene.ops.emplace_back(std::move(outline));
    }
  }

  if (drawing.ContourLines) {
    const std::vector<double> levels =
        ContourLevels(shown.ValueMin, shown.ValueMax, drawing.ContourLevelCount);
    std::vector<double> field = values;
    // The levels are part of what the lines were traced from.
    field.insert(field.end(), levels.begin(), levels.end());
    field.push_back(static_cast<double>(levels.size()));
    if (!TracedFrom(contourInputs_, elements, at, field)) {
      contours_ = TraceContours(elements, at, values, levels);
      contourInputs_ = TTracedFrom{elements, at, std::move(field)};
      ++contourTracings_;
    }
    scene.Append(ContourLineScene(contours_));
  }

  if (drawing.PrincipalDirections && HasSolverColumns(data)) {
    std::vector<double> field;
    field.reserve(3 * nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
      for (const std::size_t column : {kColumnSx, kColumnSy, kColumnTxy})
        field.push_back(data.ResultValues[i][column]);
    if (!TracedFrom(principalInputs_, elements, at, field)) {
      strokes_ = PrincipalStrokes(data, at);
      principalInputs_ = TTracedFrom{elements, at, std::move(field)};
      ++principalTracings_;
    }
    scene.Append(PrincipalMarkScene(strokes_));
  }

  if (drawing.Section)
    scene.Append(SectionLineScene(*drawing.Section, v, drawing.ClientWidth, drawing.ClientHeight));

  const bool sized = drawing.ClientWidth > 0 && drawing.ClientHeight > 0;
  const TLabelRoom room =
      sized ? LabelRoom(v, static_cast<double>(drawing.ClientWidth) * drawing.LabelScale,
                        static_cast<double>(drawing.ClientHeight) * drawing.LabelScale,
                        drawing.LabelScale)
            : TLabelRoom{};
  const TPixelFrame frame{v, drawing.ClientWidth, drawing.ClientHeight};
  const TScene marks =
      drawing.Legend && sized
          ? BuildExtremeMarks(at, values, frame,
                              LegendLeft(drawing.ClientWidth, drawing.ClientHeight))
          : TScene{};
  // The marks and the legend's texts keep their places, and no number is
  // drawn under a mark; a number's text is made only once it has room.
  std::vector<TClearArea> clear;
  for (const TSceneOp& op : marks.ops) {
    if (const auto* text = std::get_if<TLabelOp>(&op))
      clear.push_back(LabelArea(*text, room));
    else if (const auto* strokes = std::get_if<TLinesOp>(&op))
      // Each cross: two strokes of two vertices each.
      for (std::size_t k = 0; k + 12 <= strokes->xyz.size(); k += 12) {
        const float* c = &strokes->xyz[k];
        clear.push_back({std::min({c[0], c[3], c[6], c[9]}), std::min({c[1], c[4], c[7], c[10]}),
                         std::max({c[0], c[3], c[6], c[9]}), std::max({c[1], c[4], c[7], c[10]})});
      }
  }
  TLabelPlacer placer(room, clear);
  // The values of the lines the user asked for before the numbers: there are
  // few of them, and they say what the lines mean.
  if (drawing.ContourLines)
    scene.Append(ContourLabelScene(contours_, room, placer));
  scene.ops.emplace_back(TColourOp{ResultLabelColour});
  const auto label = [&](std::size_t number, double x, double y) {
    const float fx = ToFloat(x), fy = ToFloat(y);
    std::size_t digits = 1;
    for (std::size_t n = number; n >= 10; n /= 10)
      ++digits;
    if (placer.Keep(fx, fy, digits))
      scene.ops.emplace_back(TLabelOp{std::to_string(number), fx, fy, ResultLabelZ});
  };
  if (drawing.Indexing == TIndexing::Node) {
    for (std::size_t i = 1; i <= at.size(); ++i)
      label(i, at[i - 1].x + v.LabelOffsetX, at[i - 1].y + v.LabelOffsetY);
  } else if (drawing.Indexing == TIndexing::Piece) {
    // Inside the triangle for the element file's pairing: odd lines hold the
    // lower right triangle of an element, even lines the upper left.
    for (std::size_t k = 1; k <= elements.size(); ++k) {
      const TResultElement& e = elements[k - 1];
      const TViewPoint& a = node(k % 2 == 1 ? e.Corner2 : e.Mid12);
      const TViewPoint& b = node(k % 2 == 1 ? e.Mid31 : e.Corner3);
      label(k, (a.x + b.x) / 2, (a.y + b.y) / 2);
    }
  }

  // The outlines come first in the scene.
  const bool linesShown = ApplyMeshLines(scene, drawing.MeshLines, room);
  if (meshLinesShown)
    *meshLinesShown = linesShown;

  if (drawing.Legend && sized) {
    scene.Append(marks);
    TLegendContent legend;
    // Without nodes any number passes the check, even one that names nothing.
    const TResultQuantity* named = FindResultQuantity(quantity);
    legend.Title = named != nullptr ? named->Caption : "";
    legend.Range = shown;
    legend.Fixed = drawing.FixedRange.has_value();
    legend.Clamped = legend.Fixed && std::any_of(values.begin(), values.end(), [&](double x) {
                       return x < shown.ValueMin || x > shown.ValueMax;
                     });
    if (deformed)
      legend.DeformationScale = drawing.DeformationScale;
    legend.FactorOfSafety = data.FactorOfSafety;
    scene.Append(BuildResultLegend(legend, frame));
  }
  return scene;
}

} // namespace orvane::scene
