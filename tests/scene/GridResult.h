#pragma once
// A result mesh of squares, each cut into two six-node triangles along its
// rising diagonal as the element file pairs them, with the values of each
// node from a function of its place. Straight sides, so the shape functions
// carry any quadratic field exactly.

#include "analysis/ResultData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvane::scene::testing {

// nx by ny squares of side `side` from the origin; `row` gives a node's
// result line from its x and y; `move` may shift a node's place (by its grid
// column and row, in half squares) before its values are taken.
inline TResultData GridResult(int nx, int ny, double side,
                              const std::function<std::vector<double>(double, double)>& row,
                              const std::function<void(int, int, double&, double&)>& move = {}) {
  TResultData data;
  const int columns = 2 * nx + 1;
  for (int j = 0; j <= 2 * ny; ++j)
    for (int i = 0; i < columns; ++i) {
      double x = i * side / 2, y = j * side / 2;
      if (move)
        move(i, j, x, y);
      data.ResultNodes.push_back({x, y, 1, 1});
    }
  const auto n = [&](int i, int j) { return static_cast<std::int32_t>(j * columns + i + 1); };
  for (int b = 0; b < ny; ++b)
    for (int a = 0; a < nx; ++a) {
      const int i = 2 * a, j = 2 * b;
      data.ResultElements.push_back({n(i, j), n(i + 2, j), n(i + 2, j + 2), n(i + 1, j),
                                     n(i + 2, j + 1), n(i + 1, j + 1), 1});
      data.ResultElements.push_back({n(i, j), n(i + 2, j + 2), n(i, j + 2), n(i + 1, j + 1),
                                     n(i + 1, j + 2), n(i, j + 1), 1});
    }
  // A mid-side node halfway between its corners, wherever they were moved.
  if (move)
    for (const TResultElement& e : data.ResultElements)
      for (const auto [a, m, c] :
           {std::array{e.Corner1, e.Mid12, e.Corner2}, std::array{e.Corner2, e.Mid23, e.Corner3},
            std::array{e.Corner3, e.Mid31, e.Corner1}}) {
        TResultNode& mid = data.ResultNodes[static_cast<std::size_t>(m - 1)];
        const TResultNode& p = data.ResultNodes[static_cast<std::size_t>(a - 1)];
        const TResultNode& q = data.ResultNodes[static_cast<std::size_t>(c - 1)];
        mid.X = (p.X + q.X) / 2;
        mid.Y = (p.Y + q.Y) / 2;
      }
  for (const TResultNode& node : data.ResultNodes)
    data.ResultValues.push_back(row(node.X, node.Y));
  return data;
}

} // namespace orvane::scene::testing
