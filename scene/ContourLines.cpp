#include "scene/ContourLines.h"

#include "scene/LabelGlyphs.h"

#include "model/NumberText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

namespace orvane::scene {

std::vector<double> ContourLevels(double low, double high, std::int32_t count) {
  std::vector<double> levels;
  const bool spread = high - low > 0.0;
  if (count <= 0) {
    // The legend writes these five; the same expressions give the same values.
    if (!spread)
      return {low};
    for (int k = 0; k <= 4; ++k)
      levels.push_back(k == 4 ? high : low + k * (high - low) / 4);
    return levels;
  }
  if (!spread)
    return levels;
  for (std::int32_t k = 1; k <= count; ++k)
    levels.push_back(low + k * (high - low) / (count + 1));
  return levels;
}

namespace {

struct TFieldPoint {
  double x = 0.0, y = 0.0, v = 0.0;
};

// A point of a side at k / n of the way from node a to node b, through the
// side's three nodes. The side is always walked from its lower node number,
// so both triangles that share it compute every bit of it alike.
TFieldPoint SidePoint(std::int32_t a, std::int32_t mid, std::int32_t b, int k, int n,
                      const std::vector<TViewPoint>& at, const std::vector<double>& values) {
  if (a > b) {
    std::swap(a, b);
    k = n - k;
  }
  const double s = static_cast<double>(k) / n;
  const double na = (1 - s) * (1 - 2 * s);
  const double nm = 4 * s * (1 - s);
  const double nb = s * (2 * s - 1);
  const auto i = [](std::int32_t node) { return static_cast<std::size_t>(node - 1); };
  return {na * at[i(a)].x + nm * at[i(mid)].x + nb * at[i(b)].x,
          na * at[i(a)].y + nm * at[i(mid)].y + nb * at[i(b)].y,
          na * values[i(a)] + nm * values[i(mid)] + nb * values[i(b)]};
}

// The points of one triangle at area coordinates (n - i - j, i, j) / n,
// i + j <= n, row by row in j.
class TTriangleGrid {
public:
  explicit TTriangleGrid(int n) : n_(n), points_(static_cast<std::size_t>((n + 1) * (n + 2) / 2)) {}

  void Fill(const TResultElement& e, const std::vector<TViewPoint>& at,
            const std::vector<double>& values) {
    const auto i0 = [](std::int32_t node) { return static_cast<std::size_t>(node - 1); };
    const std::size_t c1 = i0(e.Corner1), c2 = i0(e.Corner2), c3 = i0(e.Corner3);
    const std::size_t m12 = i0(e.Mid12), m23 = i0(e.Mid23), m31 = i0(e.Mid31);
    for (int j = 0; j <= n_; ++j)
      for (int i = 0; i + j <= n_; ++i) {
        TFieldPoint& p = Point(i, j);
        if (j == 0)
          p = SidePoint(e.Corner1, e.Mid12, e.Corner2, i, n_, at, values);
        else if (i + j == n_)
          p = SidePoint(e.Corner2, e.Mid23, e.Corner3, j, n_, at, values);
        else if (i == 0)
          p = SidePoint(e.Corner3, e.Mid31, e.Corner1, n_ - j, n_, at, values);
        else {
          const double l2 = static_cast<double>(i) / n_;
          const double l3 = static_cast<double>(j) / n_;
          const double l1 = static_cast<double>(n_ - i - j) / n_;
          const double n1 = l1 * (2 * l1 - 1), n2 = l2 * (2 * l2 - 1), n3 = l3 * (2 * l3 - 1);
          const double n12 = 4 * l1 * l2, n23 = 4 * l2 * l3, n31 = 4 * l3 * l1;
          const auto mix = [&](auto of) {
            return n1 * of(c1) + n2 * of(c2) + n3 * of(c3) + n12 * of(m12) + n23 * of(m23) +
                   n31 * of(m31);
          };
          p.x = mix([&](std::size_t k) { return at[k].x; });
          p.y = mix([&](std::size_t k) { return at[k].y; });
          p.v = mix([&](std::size_t k) { return values[k]; });
        }
      }
  }

  TFieldPoint& Point(int i, int j) { return points_[Index(i, j)]; }
  const TFieldPoint& Point(int i, int j) const { return points_[Index(i, j)]; }
  int Divisions() const { return n_; }
  const std::vector<TFieldPoint>& Points() const { return points_; }

private:
  // Row j starts after the rows below it, of n + 1, n, ... points.
  std::size_t Index(int i, int j) const {
    return static_cast<std::size_t>(j * (n_ + 1) - j * (j - 1) / 2 + i);
  }

  int n_;
  std::vector<TFieldPoint> points_;
};

bool Less(const TFieldPoint& p, const TFieldPoint& q) {
  if (p.x != q.x)
    return p.x < q.x;
  if (p.y != q.y)
    return p.y < q.y;
  return p.v < q.v;
}

// Where the level crosses the edge p-q, taken from the edge's lesser end, so
// that the two sub-triangles on either side of the edge agree to the bit.
TViewPoint Crossing(const TFieldPoint& p, const TFieldPoint& q, double level) {
  const TFieldPoint& a = Less(q, p) ? q : p;
  const TFieldPoint& b = Less(q, p) ? p : q;
  const double t = (level - a.v) / (b.v - a.v);
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

struct TSegment {
  TViewPoint a, b;
};

void CutSubTriangle(const TFieldPoint& p, const TFieldPoint& q, const TFieldPoint& r, double level,
                    std::vector<TSegment>& segments) {
  const bool ap = p.v >= level, aq = q.v >= level, ar = r.v >= level;
  if (ap == aq && aq == ar)
    return;
  // The corner alone on its side of the level; the edges from it cross.
  const TFieldPoint* lone = &p;
  const TFieldPoint* o1 = &q;
  const TFieldPoint* o2 = &r;
  if (aq != ap && aq != ar) {
    lone = &q;
    o1 = &r;
    o2 = &p;
  } else if (ar != ap && ar != aq) {
    lone = &r;
    o1 = &p;
    o2 = &q;
  }
  const TViewPoint a = Crossing(*lone, *o1, level);
  const TViewPoint b = Crossing(*lone, *o2, level);
  // A level met only at a corner cuts nothing; a value that is not a number
  // places nothing.
  if ((a.x == b.x && a.y == b.y) || !std::isfinite(a.x) || !std::isfinite(a.y) ||
      !std::isfinite(b.x) || !std::isfinite(b.y))
    return;
  segments.push_back({a, b});
}

struct TPointKey {
  std::uint64_t x, y;
  bool operator==(const TPointKey&) const = default;
};
struct TPointHash {
  std::size_t operator()(const TPointKey& k) const {
    return static_cast<std::size_t>(k.x * 0x9E3779B97F4A7C15ull ^ (k.y + (k.x << 6) + (k.x >> 2)));
  }
};
TPointKey Key(const TViewPoint& p) {
  // -0 and +0 are one point.
  return {std::bit_cast<std::uint64_t>(p.x + 0.0), std::bit_cast<std::uint64_t>(p.y + 0.0)};
}

// Segments that share an end, joined into runs. Where more than two meet
// (a level through a saddle's very point) the run takes any free one.
std::vector<std::vector<TViewPoint>> JoinSegments(const std::vector<TSegment>& segments) {
  std::unordered_map<TPointKey, std::vector<std::size_t>, TPointHash> ends;
  ends.reserve(segments.size() * 2);
  for (std::size_t s = 0; s < segments.size(); ++s) {
    ends[Key(segments[s].a)].push_back(s);
    ends[Key(segments[s].b)].push_back(s);
  }
  std::vector<bool> used(segments.size(), false);
  // The free segment at `p` other than the used ones; its far end in `next`.
  const auto take = [&](const TViewPoint& p, TViewPoint& next) {
    const auto found = ends.find(Key(p));
    if (found == ends.end())
      return false;
    for (const std::size_t s : found->second) {
      if (used[s])
        continue;
      used[s] = true;
      const TSegment& g = segments[s];
      next = Key(g.a) == Key(p) ? g.b : g.a;
      return true;
    }
    return false;
  };
  std::vector<std::vector<TViewPoint>> lines;
  for (std::size_t s = 0; s < segments.size(); ++s) {
    if (used[s])
      continue;
    used[s] = true;
    std::vector<TViewPoint> forward{segments[s].a, segments[s].b};
    TViewPoint next;
    while (take(forward.back(), next))
      forward.push_back(next);
    // A closed run is whole; an open one may go on behind its start.
    const bool closed = Key(forward.front()) == Key(forward.back()) && forward.size() > 2;
    std::vector<TViewPoint> backward;
    if (!closed) {
      TViewPoint at = forward.front();
      while (take(at, next)) {
        backward.push_back(next);
        at = next;
      }
    }
    std::vector<TViewPoint> line(backward.rbegin(), backward.rend());
    line.insert(line.end(), forward.begin(), forward.end());
    lines.push_back(std::move(line));
  }
  return lines;
}

float ToFloat(double value) {
  constexpr double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -limit, limit));
}

} // namespace

std::vector<TContourLevel> TraceContours(const std::vector<TResultElement>& elements,
                                         const std::vector<TViewPoint>& at,
                                         const std::vector<double>& values,
                                         std::span<const double> levels, int divisions) {
  const int n = std::max(divisions, 1);
  std::vector<std::vector<TSegment>> segments(levels.size());
  TTriangleGrid grid(n);
  for (const TResultElement& e : elements) {
    grid.Fill(e, at, values);
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const TFieldPoint& p : grid.Points()) {
      low = std::min(low, p.v);
      high = std::max(high, p.v);
    }
    for (std::size_t l = 0; l < levels.size(); ++l) {
      const double level = levels[l];
      // Every point on one side of the level: nothing crosses here.
      if (level <= low || level > high)
        continue;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i + j < n; ++i) {
          CutSubTriangle(grid.Point(i, j), grid.Point(i + 1, j), grid.Point(i, j + 1), level,
                         segments[l]);
          if (i + j + 1 < n)
            CutSubTriangle(grid.Point(i + 1, j), grid.Point(i + 1, j + 1), grid.Point(i, j + 1),
                           level, segments[l]);
        }
    }
  }
  std::vector<TContourLevel> contours;
  contours.reserve(levels.size());
  for (std::size_t l = 0; l < levels.size(); ++l)
    contours.push_back({levels[l], JoinSegments(segments[l])});
  return contours;
}

TScene ContourLineScene(const std::vector<TContourLevel>& contours) {
  TScene scene;
  TLinesOp lines;
  for (const TContourLevel& level : contours)
    for (const std::vector<TViewPoint>& line : level.Lines)
      for (std::size_t k = 0; k + 1 < line.size(); ++k)
        for (const TViewPoint& p : {line[k], line[k + 1]})
          lines.xyz.insert(lines.xyz.end(), {ToFloat(p.x), ToFloat(p.y), ContourLineZ});
  if (lines.xyz.empty())
    return scene;
  scene.ops.emplace_back(TColourOp{ContourLineColour});
  scene.ops.emplace_back(TLineWidthOp{1.0f});
  scene.ops.emplace_back(std::move(lines));
  return scene;
}

TScene ContourLabelScene(const std::vector<TContourLevel>& contours, const TLabelRoom& room,
                         TLabelPlacer& placer) {
  TScene scene;
  const double sx = room.pixelsPerUnitX, sy = room.pixelsPerUnitY;
  if (!(sx > 0.0 && sy > 0.0 && std::isfinite(sx) && std::isfinite(sy)))
    return scene;
  const double scale = std::max(room.scale, 1);
  for (const TContourLevel& level : contours) {
    const std::string text = FormatLegendNumber(level.Value);
    const double textWidth = static_cast<double>(text.size()) * LabelGlyphAdvance * scale;
    for (const std::vector<TViewPoint>& line : level.Lines) {
      // The run's length in pixels, piece by piece.
      std::vector<double> along{0.0};
      for (std::size_t k = 1; k < line.size(); ++k)
        along.push_back(along.back() + std::hypot((line[k].x - line[k - 1].x) * sx,
                                                  (line[k].y - line[k - 1].y) * sy));
      const double length = along.back();
      if (length < textWidth + 2 * kContourLabelClearance * scale)
        continue;
      const auto count = std::max<std::size_t>(
          1, static_cast<std::size_t>(length / (kContourLabelSpacing * scale)));
      std::size_t k = 1;
      for (std::size_t c = 0; c < count; ++c) {
        const double target = (static_cast<double>(c) + 0.5) * length / static_cast<double>(count);
        while (k + 1 < along.size() && along[k] < target)
          ++k;
        const double piece = along[k] - along[k - 1];
        const double t = piece > 0.0 ? (target - along[k - 1]) / piece : 0.0;
        const double x = line[k - 1].x + t * (line[k].x - line[k - 1].x);
        const double y = line[k - 1].y + t * (line[k].y - line[k - 1].y);
        // The text's middle on the line: its anchor is the left end of the
        // baseline.
        const float fx = ToFloat(x - textWidth / 2 / sx);
        const float fy = ToFloat(y - LabelGlyphAscent * scale / 2 / sy);
        if (placer.Keep(fx, fy, text.size()))
          scene.ops.emplace_back(TLabelOp{text, fx, fy, ContourLabelZ});
      }
    }
  }
  if (!scene.ops.empty())
    scene.ops.insert(scene.ops.begin(), TColourOp{ContourLabelColour});
  return scene;
}

} // namespace orvane::scene
