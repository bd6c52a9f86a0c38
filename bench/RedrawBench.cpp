// The main viewer's redraw of a model with about 200,000 sub-elements at the
// SubElement level without labels, against a bare glDrawArrays of the same
// line loops in the same offscreen context; prints both times and the ratio.
//
//   orvane_redraw_bench [REPEATS]

#include "model/MeshRebuild.h"
#include "model/Model.h"
#include "model/ProjectOpen.h"
#include "scene/GlRenderer.h"
#include "scene/MainScene.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace orvane;
using namespace orvane::scene;
using TClock = std::chrono::steady_clock;

// One block divided 317 x 317: 100,489 elements, 200,978 sub-elements.
TModel BigModel() {
  TModel m;
  SetModelDefaults(m, 1, 317, 1.0, 1.0, 1.0, 1.0);
  m.ncol = 1;
  m.nrow = 1;
  DefaultDivisions(m);
  DefaultMaterials(m);
  DefaultMasterNodes(m);
  DefaultGridBlocks(m);
  RebuildMesh(m);
  return m;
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

} // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const TModel m = BigModel();
  TMainSceneSettings settings;
  settings.Indexing = TIndexing::None;
  TViewState view;
  FitMainView(m, view);
  const int height = 480;
  const int width = MatchClientWidth(view, height);

  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  if (!context || !OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, width, height)) {
    std::fprintf(stderr, "no offscreen OpenGL context\n");
    return 1;
  }
  glViewport(0, 0, width, height);
  BuildLabelGlyphLists();
  SetViewerGlState();

  // The bare draw: the sub-element loops, built once, one glDrawArrays each.
  const TScene reference = BuildMainScene(m, settings, view, 1);
  std::vector<float> loops;
  // The first loops are the outlines; the selected block's come later.
  for (const TSceneOp& op : reference.ops)
    if (const auto* l = std::get_if<TLineLoopsOp>(&op); l && loops.empty())
      loops = l->xyz;
  const GLsizei vertices = static_cast<GLsizei>(loops.size() / 3);
  std::printf("sub-elements: %zu, loop vertices: %d, picture %dx%d\n", m.ExistingSubElements.size(),
              vertices, width, height);

  std::vector<double> bare, redraw;
  for (int r = 0; r < repeats; ++r) {
    bare.push_back(TimeMs([&] {
      SetupCamera(view);
      glColor4f(0.1f, 0.1f, 0.1f, 1.0f);
      glEnableClientState(GL_VERTEX_ARRAY);
      glVertexPointer(3, GL_FLOAT, 0, loops.data());
      for (GLint first = 0; first < vertices; first += 6)
        glDrawArrays(GL_LINE_LOOP, first, 6);
      glDisableClientState(GL_VERTEX_ARRAY);
      glFlush();
    }));
    // The viewer's redraw as the window does it: the scene computed from the
    // model, then replayed.
    redraw.push_back(TimeMs([&] {
      const TScene scene = BuildMainScene(m, settings, view, 1);
      SetupCamera(view);
      TGlRenderer gl;
      ReplayScene(scene, gl);
      glFlush();
    }));
  }
  const double b = Median(bare), d = Median(redraw);
  std::printf("bare glDrawArrays: %.2f ms\nmain viewer redraw: %.2f ms\nratio: %.3f\n", b, d,
              d / b);
  OSMesaDestroyContext(context);
  return 0;
}
