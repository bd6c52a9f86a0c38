// What one undo step costs on the largest benchmark projects: the bytes it
// keeps, the time to record it and the time to undo it (which rebuilds the
// meshes). Prints one line per project; run on a Release build.

#include "bench/BenchProjects.h"
#include "model/MeshRebuild.h"
#include "model/Model.h"
#include "model/ProjectOpen.h"
#include "session/ModelHistory.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Measure(std::int32_t ncol, std::int32_t nrow, std::int32_t sub) {
  TModel m = bench::MakeGridModel(ncol, nrow, sub);
  DefaultTractions(m);
  DefaultKinematics(m);
  RebuildMesh(m);
  session::TModelHistory history;
  history.Clear();
  auto start = Clock::now();
  history.Record("Piece edit", m);
  const double record = SecondsSince(start);
  m.GridBlocks[0].Material = 0;
  RebuildMesh(m);
  start = Clock::now();
  history.Undo(m);
  const double undo = SecondsSince(start);
  start = Clock::now();
  history.Redo(m);
  const double redo = SecondsSince(start);
  const double stepMegabytes = static_cast<double>(history.BytesHeld()) / (1024.0 * 1024.0);
  const double budgetSteps = static_cast<double>(session::TModelHistory::kByteBudget) /
                             static_cast<double>(history.BytesHeld());
  std::printf("grid %dx%d sub %d: sub-nodes %zu, step %.3f MB (%.0f steps fit in 256 MB), "
              "record %.4f s, undo %.3f s, redo %.3f s\n",
              ncol, nrow, sub, m.SubNodes.size(), stepMegabytes, budgetSteps, record, undo, redo);
}

} // namespace

int main() {
  Measure(1, 1, 1000);
  Measure(100, 100, 10);
  Measure(400, 400, 1);
  return 0;
}
