/*
 * Builds the grid projects the benchmarks measure and runs the two child jobs. MakeGridModel fills
 * a model's primary data from the defaults, and WriteGridProject saves it as .poj and .div. The
 * jobs either rebuild the mesh of a grid made in memory and print the times, or open the saved
 * files and write the solver input under a work folder.
 */
#include "BenchProjects.h"

#include "analysis/AnalysisInput.h"
#include "analysis/AnalysisPaths.h"
#include "model/MeshRebuild.h"
#include "model/ProjectFiles.h"
#include "model/ProjectOpen.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace orvane::bench {

TModel MakeGridModel(std::int32_t ncol, std::int32_t nrow, std::int32_t sub) {
  TModel m;
  SetModelDefaults(m, 1, sub, 1.0, 1.0, 1.0, 1.0);
  m.ncol = ncol;
  m.nrow = nrow;
  DefaultDivisions(m);
  DefaultMaterials(m);
  DefaultMasterNodes(m);
  DefaultGridBlocks(m);
  return m;
}

void WriteGridProject(const std::string& basePath, std::int32_t ncol, std::int32_t nrow,
                      std::int32_t sub) {
  const TModel m = MakeGridModel(ncol, nrow, sub);
  WritePojFile(m, basePath);
  WriteDivFile(m, basePath);
}

void MakeWorkFolder(const std::string& folder) {
  for (const char* sub : {"in", "out", "Analyze"})
    std::filesystem::create_directories(std::filesystem::path(folder) / sub);
}

int RunRebuildJob(std::int32_t ncol, std::int32_t nrow, std::int32_t sub) {
  TModel m = MakeGridModel(ncol, nrow, sub);
  // Reads the CPU time of the whole process, so every thread that works on the rebuild is counted.
  const auto cpu = [] {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  const double cpuStart = cpu();
  const auto start = std::chrono::steady_clock::now();
  RebuildMesh(m);
  const auto end = std::chrono::steady_clock::now();
  const double cpuEnd = cpu();
  // The lines are printed as "name value", the form the parent reads back.
  std::printf("rebuild_seconds %.6f\nrebuild_cpu_seconds %.6f\nsub_nodes %zu\n",
              std::chrono::duration<double>(end - start).count(), cpuEnd - cpuStart,
              m.SubNodes.size());
  // A rebuild that yields no sub-nodes exits with 1, so the parent reports the job as failed.
  return m.SubNodes.empty() ? 1 : 0;
}

int RunWholePathJob(const std::string& projectFile, const std::string& workFolder) {
  TModel m;
  // Defaults are set before opening, so the files only need to hold what differs from them.
  SetModelDefaults(m, 1, 1, 1.0, 1.0, 1.0, 1.0);
  // File > Open takes the name less its last four characters as base path.
  if (OpenProject(m, ProjectBasePathOf(projectFile)) != TOpenResult::Opened)
    throw std::runtime_error("Project not exist");
  WriteAnalysisInput(m, AnalysisPathsUnder(workFolder));
  return 0;
}

} // namespace orvane::bench
