// What the lines over the result plot cost on the 30 x 30 grid of blocks
// divided 10 x 10 (180,000 six-node triangles, 361,201 nodes), with a field
// of hills and valleys so that every level crosses much of the mesh:
//  - the contour lines at the legend's five values and at 20 levels,
//    traced and joined;
//  - the principal strokes;
//  - the result scene with both, built once (tracing) and again after a
//    zoom (kept), as a window redraws.
// Times are medians in milliseconds; no OpenGL is involved.
//
//   orvane_contour_bench [REPEATS]

#include "analysis/ResultData.h"
#include "model/MeshRebuild.h"
#include "model/Model.h"
#include "model/ProjectOpen.h"
#include "scene/ContourLines.h"
#include "scene/PrincipalMarks.h"
#include "scene/ResultScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace orvane;
using namespace orvane::scene;
using TClock = std::chrono::steady_clock;

TModel GridModel(std::int32_t ncol, std::int32_t nrow, std::int32_t sub) {
  TModel m;
  SetModelDefaults(m, 1, sub, 1.0, 1.0, 1.0, 1.0);
  m.ncol = ncol;
  m.nrow = nrow;
  DefaultDivisions(m);
  DefaultMaterials(m);
  DefaultMasterNodes(m);
  DefaultGridBlocks(m);
  RebuildMesh(m);
  return m;
}

// The sub-mesh as the solver's files would give it back, with the solver's
// eight columns: a wavy pressure and stresses that turn across the mesh.
TResultData ResultsOf(const TModel& m) {
  TResultData data;
  for (const TSubNode& n : m.SubNodes) {
    const double x = n.ShapedX, y = n.ShapedY;
    data.ResultNodes.push_back({x, y, 0, 0});
    const double p = std::sin(0.4 * x) * std::cos(0.3 * y) + 0.02 * x;
    data.ResultValues.push_back({p, 1.0, 0.0, 0.0, std::cos(0.2 * x), std::sin(0.25 * y),
                                 0.5 * std::sin(0.1 * (x + y)), 0.0});
  }
  for (const TSubElement& s : m.SubElements) {
    const auto& k = s.Nodes;
    data.ResultElements.push_back({k[0], k[2], k[4], k[1], k[3], k[5], 1});
  }
  return data;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F> double TimeMs(F&& work) {
  const auto start = TClock::now();
  work();
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

std::size_t Segments(const std::vector<TContourLevel>& contours) {
  std::size_t n = 0;
  for (const TContourLevel& level : contours)
    for (const auto& line : level.Lines)
      n += line.size() - 1;
  return n;
}

} // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const TModel m = GridModel(30, 30, 10);
  const TResultData data = ResultsOf(m);
  std::printf("%zu nodes, %zu triangles\n", data.ResultNodes.size(), data.ResultElements.size());
  const std::vector<double> values = NodalValues(data, TResultQuantityId::Pressure);
  const std::vector<TViewPoint> at = DrawnNodePositions(data, false, 1.0);
  const auto [low, high] = std::minmax_element(values.begin(), values.end());

  for (const std::int32_t count : {0, 20}) {
    const std::vector<double> levels = ContourLevels(*low, *high, count);
    std::vector<double> times;
    std::vector<TContourLevel> contours;
    for (int r = 0; r < repeats; ++r)
      times.push_back(
          TimeMs([&] { contours = TraceContours(data.ResultElements, at, values, levels); }));
    std::size_t lines = 0;
    for (const TContourLevel& level : contours)
      lines += level.Lines.size();
    std::printf("contours, %zu levels: %.1f ms (%zu lines, %zu segments)\n", levels.size(),
                Median(times), lines, Segments(contours));
  }
  {
    std::vector<double> times;
    std::size_t strokes = 0;
    for (int r = 0; r < repeats; ++r)
      times.push_back(TimeMs([&] { strokes = PrincipalStrokes(data, at).size(); }));
    std::printf("principal strokes: %.1f ms (%zu strokes)\n", Median(times), strokes);
  }
  {
    TResultDrawing drawing;
    drawing.Indexing = TIndexing::None;
    drawing.Legend = true;
    drawing.ClientWidth = 480;
    drawing.ClientHeight = 480;
    TViewState view;
    TValueRange range;
    FitResultView(data, drawing.Quantity, view, range);
    const TColourRamp ramp = MakeColourRamp();
    std::vector<double> plain, first, kept;
    for (int r = 0; r < repeats; ++r) {
      drawing.ContourLines = drawing.PrincipalDirections = false;
      plain.push_back(TimeMs([&] { BuildResultScene(data, drawing, view, range, ramp); }));
      drawing.ContourLines = drawing.PrincipalDirections = true;
      TResultScene scene;
      first.push_back(TimeMs([&] { scene.Build(data, drawing, view, range, ramp); }));
      TViewState zoomed = view;
      ZoomIn(zoomed);
      kept.push_back(TimeMs([&] { scene.Build(data, drawing, zoomed, range, ramp); }));
    }
    std::printf("result scene: plain %.1f ms, with contours and strokes %.1f ms, "
                "again after a zoom %.1f ms\n",
                Median(plain), Median(first), Median(kept));
  }
  return 0;
}
