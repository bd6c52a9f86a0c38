// What one resize of a viewer costs in its real window (QOpenGLWidget, on
// whatever display the program has: Xvfb under xvfb-run), on the 30 x 30
// grid divided 10 x 10 (361,201 nodes): the window's height is changed, and
// the time runs until the events it brings are handled, the frame painted
// and glFinish returned. Beside it, in the same window's context, the bare
// glDrawArrays of the same outlines, which RedrawBench also measures; each
// resize is printed as a ratio to it.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" orvane_window_resize_bench [REPEATS]

#include "bench/BenchProjects.h"
#include "platform/Form.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ShellOpen.h"
#include "scene/GlRenderer.h"
#include "scene/MainScene.h"
#include "scene/Scene.h"
#include "scene/ViewState.h"
#include "shell/OrvaneProgram.h"
#include "viewers/AnalyzeResultViewer.h"
#include "viewers/GlView.h"
#include "viewers/MainViewer.h"

#include <GL/gl.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace orvane;
using TClock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Handles events until `gl` has painted at least once more and nothing is
// left to handle, then waits for OpenGL to finish the frame.
void WaitForFrame(viewers::TGlView& gl, const int& paints, int before) {
  const auto give_up = TClock::now() + std::chrono::seconds(60);
  do {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } while (paints == before && TClock::now() < give_up);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  gl.makeCurrent();
  glFinish();
  gl.doneCurrent();
}

// The bare glDrawArrays of `loops` (six vertices a loop), in the widget's
// own context.
double BareDraw(viewers::TGlView& gl, const scene::TViewState& view,
                const std::vector<float>& loops) {
  const GLsizei vertices = static_cast<GLsizei>(loops.size() / 3);
  gl.makeCurrent();
  const auto start = TClock::now();
  scene::SetupCamera(view);
  glColor4f(0.1f, 0.1f, 0.1f, 1.0f);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, loops.data());
  for (GLint first = 0; first < vertices; first += 6)
    glDrawArrays(GL_LINE_LOOP, first, 6);
  glDisableClientState(GL_VERTEX_ARRAY);
  glFinish();
  const double ms = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
  gl.doneCurrent();
  return ms;
}

// The outlines of every sub-element, as RedrawBench draws them bare: the
// first loops of the main scene built without a room, so none is left out.
std::vector<float> AllOutlines(const TModel& m) {
  scene::TViewState view;
  scene::FitMainView(m, view);
  for (const scene::TSceneOp& op : scene::BuildMainScene(m, {}, view, 1).ops)
    if (const auto* l = std::get_if<scene::TLineLoopsOp>(&op))
      return l->xyz;
  return {};
}

// Resizes `form` `repeats` times, its height alternately larger and back,
// and prints the median time of one resize against the bare draw.
void MeasureResizes(const char* what, platform::TForm& form, viewers::TGlView& gl,
                    const scene::TViewState& view, const std::vector<float>& loops, int repeats) {
  int paints = 0;
  const std::function<void()> inner = gl.OnDraw;
  gl.OnDraw = [&] {
    inner();
    ++paints;
  };
  std::vector<double> resize, bare;
  const int height = form.Height();
  for (int r = 0; r < repeats; ++r) {
    const int before = paints;
    const auto start = TClock::now();
    form.SetHeight(r % 2 == 0 ? height + 40 : height);
    WaitForFrame(gl, paints, before);
    resize.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
    bare.push_back(BareDraw(gl, view, loops));
  }
  gl.OnDraw = inner;
  const double b = Median(bare), s = Median(resize);
  std::printf("%s, window %dx%d: bare glDrawArrays %.2f ms, one resize %.2f ms (longest %.2f), "
              "ratio %.1f\n",
              what, form.Width(), form.Height(), b, s,
              *std::max_element(resize.begin(), resize.end()), s / b);
}

} // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  QApplication qt(argc, argv);
  const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                     ("orvane-resize-bench-" + std::to_string(::getpid()));
  bench::MakeWorkFolder(work.string());
  const std::string base = (work / "grid").string();
  bench::WriteGridProject(base, 30, 30, 10);
  std::filesystem::current_path(work);

  platform::TScriptedDialogs dialogs;
  platform::TQtShellOpen shellOpen;
  {
    shell::TOrvaneProgram program(dialogs, shellOpen);
    program.MainControlForm.OpenProjectFile(base + ".poj");
    viewers::TMainViewerForm& main = program.MainViewerForm;
    QCoreApplication::processEvents();
    std::printf("30 x 30 grid, divisions 10: nodes %zu\n", program.Model().SubNodes.size());
    const std::vector<float> loops = AllOutlines(program.Model());
    std::printf("loops drawn bare: %zu\n", loops.size() / 18);
    MeasureResizes("main viewer", main, main.GlView(), main.View(), loops, repeats);

    // The result viewer on a pressure growing to the upper right.
    program.Session().WriteAnalysisInput(program.State().StartupDirectory);
    {
      // A row per line of the node file, whose lines start with x and y.
      std::ifstream nodes(work / "in" / "data.nnd");
      std::ofstream plr(work / "out" / "data.plr", std::ios::binary);
      double x = 0.0, y = 0.0;
      std::string rest;
      while (nodes >> x >> y && std::getline(nodes, rest))
        plr << x + y << " 1\r\n";
    }
    program.State().AnalysisMode = true;
    program.State().ResultQuantity = TResultQuantityId::Pressure;
    viewers::TAnalyzeResultViewerForm& results = program.AnalyzeResultViewerForm;
    results.Show();
    results.ReloadMenuItemClick();
    QCoreApplication::processEvents();
    if (!results.Loaded()) {
      std::fprintf(stderr, "the result viewer loaded nothing: %s\n",
                   dialogs.Texts().empty() ? "" : dialogs.Texts().back().c_str());
      return 1;
    }
    MeasureResizes("result viewer", results, results.GlView(), results.View(), loops, repeats);
  }
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(work);
  return 0;
}
