#pragma once
// A result set made by hand: a rectangle of nx x ny cells over [0, width] x
// [0, height], each cell split into two six-node triangles as Orvane's
// element file splits it (bottom-left, bottom-right, top-right; bottom-left,
// top-right, top-left), its nodes moved inside the rectangle when asked,
// and the result columns of a field given per point.

#include "analysis/ResultData.h"

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace orvane::testing {

struct TResultGrid {
  int Nx = 1, Ny = 1;
  double Width = 1.0, Height = 1.0;
  // Fraction of a half cell by which the inner nodes move.
  double Distortion = 0.0;
  // Only the corners move, every mid-side node stays at the middle of its
  // side; otherwise the mid-side nodes move too and the sides curve.
  bool StraightSides = true;
  // Cells (i, j) left out, as a discarded block leaves its part of the mesh.
  std::set<std::pair<int, int>> Absent;
};

// The columns at a point.
using TColumnField = std::function<std::vector<double>(double x, double y)>;

inline TResultData MakeResultGrid(const TResultGrid& g, const TColumnField& field) {
  const int columns = 2 * g.Nx + 1, rows = 2 * g.Ny + 1;
  const auto index = [&](int i, int j) { return static_cast<std::size_t>(j * columns + i); };
  TResultData data;
  data.ResultNodes.resize(static_cast<std::size_t>(columns * rows));
  const double hx = g.Width / (2 * g.Nx), hy = g.Height / (2 * g.Ny);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      TResultNode& n = data.ResultNodes[index(i, j)];
      n.X = i * hx;
      n.Y = j * hy;
      const bool inner = i > 0 && j > 0 && i < columns - 1 && j < rows - 1;
      const bool corner = i % 2 == 0 && j % 2 == 0;
      if (inner && (corner || !g.StraightSides)) {
        // A fixed pattern, the same on every run.
        n.X += g.Distortion * hx * std::sin(1.7 * i + 2.3 * j);
        n.Y += g.Distortion * hy * std::cos(2.9 * i - 1.1 * j);
      }
    }
  if (g.StraightSides)
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i) {
        if (i % 2 == 0 && j % 2 == 0)
          continue;
        // The ends of the side: horizontal, vertical, or the diagonal from
        // bottom left to top right.
        const int di = i % 2, dj = j % 2;
        const TResultNode& a = data.ResultNodes[index(i - di, j - dj)];
        const TResultNode& b = data.ResultNodes[index(i + di, j + dj)];
        data.ResultNodes[index(i, j)].X = (a.X + b.X) / 2;
        data.ResultNodes[index(i, j)].Y = (a.Y + b.Y) / 2;
      }
  const auto number = [&](int i, int j) { return static_cast<std::int32_t>(index(i, j) + 1); };
  for (int cj = 0; cj < g.Ny; ++cj)
    for (int ci = 0; ci < g.Nx; ++ci) {
      if (g.Absent.count({ci, cj}))
        continue;
      const int i = 2 * ci, j = 2 * cj;
      data.ResultElements.push_back({number(i, j), number(i + 2, j), number(i + 2, j + 2),
                                     number(i + 1, j), number(i + 2, j + 1), number(i + 1, j + 1),
                                     1});
      data.ResultElements.push_back({number(i, j), number(i + 2, j + 2), number(i, j + 2),
                                     number(i + 1, j + 1), number(i + 1, j + 2), number(i, j + 1),
                                     1});
    }
  for (const TResultNode& n : data.ResultNodes)
    data.ResultValues.push_back(field(n.X, n.Y));
  return data;
}

// A column under its weight with a pressure on its top, held at its foot
// and confined at its sides, as the solver reproduces it exactly: plane
// strain, sy = -gamma (H - y) - q, sx = sz = nu / (1 - nu) sy, v quadratic
// in y. The eight columns p, Energy, u, v, sx, sy, txy, sz.
struct TConfinedColumn {
  double E = 2.0e5, Nu = 0.3, Gamma = 20.0, H = 6.0, Q = 150.0;

  double Sy(double y) const { return -Gamma * (H - y) - Q; }
  std::vector<double> Row(double, double y) const {
    const double m = E * (1.0 - Nu) / ((1.0 + Nu) * (1.0 - 2.0 * Nu));
    const double ey = Sy(y) / m;
    const double sy = Sy(y);
    const double sx = Nu / (1.0 - Nu) * sy;
    return {-(sx + sy + sx) / 3.0,
            0.5 * sy * ey,
            0.0,
            (-Gamma * (H * y - 0.5 * y * y) - Q * y) / m,
            sx,
            sy,
            0.0,
            sx};
  }
};

} // namespace orvane::testing
