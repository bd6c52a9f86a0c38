// Redraw times offscreen on OSMesa, each against the bare glDrawArrays of
// the same outlines in the same context:
//  - the main viewer at the SubElement level without labels, on one block
//    divided 317 x 317 (about 200,000 sub-elements);
//  - both viewers as the windows draw them, labels and all, on a 30 x 30
//    grid of blocks divided 10 x 10 (180,000 sub-elements, 361,201 nodes),
//    in a picture of the main viewer's and the result viewer's sizes.
// A redraw is the scene computed from the data, then replayed; both halves
// are printed.
//
//   orvane_redraw_bench [REPEATS]

#include "analysis/ResultData.h"
#include "model/MeshRebuild.h"
#include "model/Model.h"
#include "model/ProjectOpen.h"
#include "scene/GlRenderer.h"
#include "scene/LabelPlacement.h"
#include "scene/MainScene.h"
#include "scene/ResultLegend.h"
#include "scene/ResultScene.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

// The sub-mesh as the solver's files would give it back, every node used,
// with a pressure that grows to the upper right.
TResultData ResultsOf(const TModel& m) {
  TResultData data;
  for (const TSubNode& n : m.SubNodes) {
    data.ResultNodes.push_back({n.ShapedX, n.ShapedY, 0, 0});
    data.ResultValues.push_back({n.ShapedX + n.ShapedY, 1.0});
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

template <class F> double TimeMs(F&& draw) {
  const auto start = TClock::now();
  draw();
  glFinish();
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// An offscreen picture of the given size, current while it lives.
class TPicture {
public:
  TPicture(int width, int height)
      : pixels_(static_cast<std::size_t>(width) * height * 4),
        context_(OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr)) {
    ok_ = context_ &&
          OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, width, height) != 0;
    if (!ok_)
      return;
    glViewport(0, 0, width, height);
    BuildLabelGlyphLists();
    SetViewerGlState();
  }
  ~TPicture() {
    if (context_)
      OSMesaDestroyContext(context_);
  }
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;
  bool Ok() const { return ok_; }

private:
  std::vector<unsigned char> pixels_;
  OSMesaContext context_;
  bool ok_ = false;
};

// The first loops of a scene are its outlines.
std::vector<float> FirstLoops(const TScene& scene) {
  for (const TSceneOp& op : scene.ops)
    if (const auto* l = std::get_if<TLineLoopsOp>(&op))
      return l->xyz;
  return {};
}

double BareDraw(const TViewState& view, const std::vector<float>& loops, int perLoop) {
  const GLsizei vertices = static_cast<GLsizei>(loops.size() / 3);
  return TimeMs([&] {
    SetupCamera(view);
    glColor4f(0.1f, 0.1f, 0.1f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, loops.data());
    for (GLint first = 0; first < vertices; first += perLoop)
      glDrawArrays(GL_LINE_LOOP, first, perLoop);
    glDisableClientState(GL_VERTEX_ARRAY);
    glFlush();
  });
}

struct TTimes {
  std::vector<double> bare, build, replay;
};

void Report(const char* what, const TTimes& t) {
  const double b = Median(t.bare), s = Median(t.build), r = Median(t.replay);
  std::printf("%s: bare glDrawArrays %.2f ms, scene %.2f ms, replay %.2f ms, redraw %.2f ms, "
              "ratio %.3f\n",
              what, b, s, r, s + r, (s + r) / b);
}

int BigBlock(int repeats) {
  // One block divided 317 x 317: 100,489 elements, 200,978 sub-elements.
  const TModel m = GridModel(1, 1, 317);
  TMainSceneSettings settings;
  settings.Indexing = TIndexing::None;
  TViewState view;
  FitMainView(m, view);
  const int height = 480;
  const int width = MatchClientWidth(view, height);
  TPicture picture(width, height);
  if (!picture.Ok())
    return 1;
  const std::vector<float> loops = FirstLoops(BuildMainScene(m, settings, view, 1));
  std::printf("one block: sub-elements %zu, picture %dx%d\n", m.ExistingSubElements.size(), width,
              height);
  TTimes t;
  for (int r = 0; r < repeats; ++r) {
    t.bare.push_back(BareDraw(view, loops, 6));
    TScene scene;
    t.build.push_back(TimeMs([&] { scene = BuildMainScene(m, settings, view, 1); }));
    t.replay.push_back(TimeMs([&] {
      SetupCamera(view);
      TGlRenderer gl;
      ReplayScene(scene, gl);
      glFlush();
    }));
  }
  Report("main viewer, no labels", t);
  return 0;
}

int BigGrid(int repeats) {
  const TModel m = GridModel(30, 30, 10);
  std::printf("30 x 30 grid, divisions 10: sub-elements %zu, nodes %zu\n",
              m.ExistingSubElements.size(), m.SubNodes.size());
  {
    // The main viewer at its default settings: node numbers at the
    // SubElement level; then with the mesh lines that the user turned on.
    TMainSceneSettings settings;
    TViewState view;
    FitMainView(m, view);
    const int height = 480;
    const int width = MatchClientWidth(view, height);
    TPicture picture(width, height);
    if (!picture.Ok())
      return 1;
    const TLabelRoom room = LabelRoom(view, width, height, 1);
    const std::vector<float> loops = FirstLoops(BuildMainScene(m, settings, view, 1));
    std::printf("main viewer picture %dx%d\n", width, height);
    for (const bool linesOn : {false, true}) {
      if (linesOn)
        settings.MeshLines = true;
      TTimes t;
      for (int r = 0; r < repeats; ++r) {
        t.bare.push_back(BareDraw(view, loops, 6));
        TScene scene;
        t.build.push_back(TimeMs([&] { scene = BuildMainScene(m, settings, view, 1, room); }));
        t.replay.push_back(TimeMs([&] {
          SetupCamera(view);
          TGlRenderer gl(1, true);
          ReplayScene(scene, gl);
          glFlush();
        }));
      }
      Report(linesOn ? "main viewer, node numbers, mesh lines turned on"
                     : "main viewer, node numbers",
             t);
    }
  }
  {
    // The result viewer at its default settings: pressure, node numbers and
    // the legend.
    const TResultData data = ResultsOf(m);
    TResultDrawing drawing;
    drawing.Quantity = TResultQuantityId::Pressure;
    drawing.Legend = true;
    TViewState view;
    TValueRange range;
    FitResultView(data, drawing.Quantity, view, range);
    WidenForLegend(view);
    drawing.ClientHeight = 480;
    drawing.ClientWidth = MatchClientWidth(view, drawing.ClientHeight);
    TPicture picture(drawing.ClientWidth, drawing.ClientHeight);
    if (!picture.Ok())
      return 1;
    const TColourRamp ramp = MakeColourRamp();
    const std::vector<float> loops =
        FirstLoops(BuildResultScene(data, drawing.Quantity, TIndexing::None, view, range, ramp));
    TTimes t;
    for (int r = 0; r < repeats; ++r) {
      t.bare.push_back(BareDraw(view, loops, 6));
      TScene scene;
      t.build.push_back(
          TimeMs([&] { scene = BuildResultScene(data, drawing, view, range, ramp); }));
      t.replay.push_back(TimeMs([&] {
        SetupCamera(view);
        TGlRenderer gl;
        ReplayScene(scene, gl);
        glFlush();
      }));
    }
    std::printf("result viewer picture %dx%d\n", drawing.ClientWidth, drawing.ClientHeight);
    Report("result viewer, node numbers and legend", t);
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  if (BigBlock(repeats) != 0 || BigGrid(repeats) != 0) {
    std::fprintf(stderr, "no offscreen OpenGL context\n");
    return 1;
  }
  return 0;
}
