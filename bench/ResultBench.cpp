// What a section and a table cost on a large result: a square of 300 x 300
// cells in six-node triangles (180,000 elements, 361,201 nodes, the size of
// the largest redraw benchmark) with the solver's eight columns. Prints one
// line per measurement; run on a Release build.

#include "analysis/ResultData.h"
#include "analysis/ResultQuantities.h"
#include "analysis/ResultSection.h"
#include "analysis/ResultTable.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

// Elapsed wall time from `start` to now, in seconds, on the steady clock.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Cells of 1 x 1; the inner nodes moved a little, mid-side nodes too, so
// that every triangle is curved and located by Newton's method.
TResultData MakeResult(int n) {
  // A row holds a corner node and a mid-side node per cell plus the last corner, so n = 300 gives
  // 601 nodes a row and 601 x 601 = 361,201 nodes; at 0.5 apart they span 0 to n.
  const int side = 2 * n + 1;
  TResultData data;
  data.ResultNodes.reserve(static_cast<std::size_t>(side) * side);
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      // Boundary nodes are not moved, so the outline stays the exact square from 0 to n.
      const bool inner = i > 0 && j > 0 && i < side - 1 && j < side - 1;
      const double dx = inner ? 0.05 * std::sin(1.7 * i + 2.3 * j) : 0.0;
      const double dy = inner ? 0.05 * std::cos(2.9 * i - 1.1 * j) : 0.0;
      data.ResultNodes.push_back({0.5 * i + dx, 0.5 * j + dy, 1, 1});
    }
  // One-based node numbers, row by row from the lower left: number(0, 0) is 1 and number(0, 1) is
  // side + 1.
  const auto number = [&](int i, int j) { return static_cast<std::int32_t>(j * side + i + 1); };
  for (int cj = 0; cj < n; ++cj)
    for (int ci = 0; ci < n; ++ci) {
      const int i = 2 * ci, j = 2 * cj;
      // Each cell is split along its diagonal from (i, j) to (i + 2, j + 2); each triangle lists
      // its three corners and then the mid-sides of edges 1-2, 2-3 and 3-1.
      data.ResultElements.push_back({number(i, j), number(i + 2, j), number(i + 2, j + 2),
                                     number(i + 1, j), number(i + 2, j + 1), number(i + 1, j + 1),
                                     1});
      data.ResultElements.push_back({number(i, j), number(i + 2, j + 2), number(i, j + 2),
                                     number(i + 1, j + 1), number(i + 1, j + 2), number(i, j + 1),
                                     1});
    }
  for (const TResultNode& p : data.ResultNodes) {
    const double x = p.X, y = p.Y;
    // Eight values per node, one for each of the solver's columns, each a simple function of the
    // node's position.
    data.ResultValues.push_back(
        {-x / 3, 1e-3 * x * y, 1e-4 * x, -1e-4 * y * y, x - y, -2 * y, 0.1 * x, 0.3 * (x - 3 * y)});
  }
  return data;
}

} // namespace

int main() {
  auto start = Clock::now();
  const TResultData data = MakeResult(300);
  std::printf("result: %zu nodes, %zu elements, built in %.3f s\n", data.ResultNodes.size(),
              data.ResultElements.size(), SecondsSince(start));
  // The square's side: n cells of 1 x 1.
  const double size = 300.0;
  // Every quantity the solver's columns allow goes into each section's CSV.
  const std::vector<TResultQuantityId> all = AvailableQuantities(kSolverColumns);
  // The two diagonals differ only in density; the middle line starts and ends 10 outside the
  // square and runs 0.1 above the node row at y = 150; the short one lies well inside.
  const struct {
    const char* name;
    double x1, y1, x2, y2;
    std::int32_t points;
  } lines[] = {
      {"diagonal, 200 points", 0, 0, size, size, 200},
      {"diagonal, 10000 points", 0, 0, size, size, 10000},
      {"across the middle, 200 points", -10, size / 2 + 0.1, size + 10, size / 2 + 0.1, 200},
      {"short, 200 points", 100, 100, 103, 101, 200},
  };
  for (const auto& l : lines) {
    start = Clock::now();
    // Sampling and CSV text are timed apart, so each cost is printed on its own.
    const TSection s = SampleSection(data, l.x1, l.y1, l.x2, l.y2, l.points);
    const double sample = SecondsSince(start);
    start = Clock::now();
    const std::string csv = SectionCsv(s, all);
    const double text = SecondsSince(start);
    std::printf("section %s: %zu samples, sampled in %.4f s, CSV of %zu bytes in %.4f s\n", l.name,
                s.Samples.size(), sample, csv.size(), text);
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (const bool centres : {false, true}) {
    // std::to_string of the bool gives "0" or "1", so the two tables go to two different files.
    const std::string path =
        (folder / ("orvane-result-bench-" + std::to_string(centres) + ".csv")).string();
    start = Clock::now();
    WriteResultTable(path, data, centres);
    const double seconds = SecondsSince(start);
    std::printf("table%s: %ju bytes written in %.3f s\n", centres ? " with centres" : "",
                static_cast<std::uintmax_t>(std::filesystem::file_size(path)), seconds);
    // The size has already been read, so the file is removed before the next table.
    std::filesystem::remove(path);
  }
  return 0;
}
