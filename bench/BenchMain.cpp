// Benchmarks of the mesh rebuild and of the road from a project on disk to
// the solver input, and the same job done by gmsh, in one invocation.
//
//   orvane_bench [--benchmark_... flags]      run them and print the ratios
//   orvane_bench --job rebuild NCOL NROW SUB  (child) one rebuild in memory
//   orvane_bench --job whole FILE.poj WORKDIR (child) open, rebuild, write
//
// Every measured job runs in a fresh child process, gmsh included, and this
// process stays small: the peak memory of a job is then the maximum resident
// size of its own process, read with wait4.

#include "BenchProjects.h"
#include "ChildProcess.h"
#include "GmshRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace orvane::bench;

// Collects every run of one named job. Times are kept per run so they can be averaged, while
// PeakKilobytes keeps only the largest peak seen over all runs.
struct TMeasure {
  std::vector<double> Seconds;
  std::vector<double> CpuSeconds;
  long PeakKilobytes = 0;

  void Add(double seconds, double cpuSeconds, long peakKilobytes) {
    Seconds.push_back(seconds);
    CpuSeconds.push_back(cpuSeconds);
    PeakKilobytes = std::max(PeakKilobytes, peakKilobytes);
  }
  // Gives 0 for an empty list instead of dividing by zero.
  static double Mean(const std::vector<double>& v) {
    return v.empty() ? 0.0
                     : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  }
  double PeakMegabytes() const { return static_cast<double>(PeakKilobytes) / 1024.0; }
};

// One map shared by every benchmark, keyed by job name such as "orvane 100x100 sub 10".
// PrintComparison reads it after all runs. Because the map is ordered, the table lists jobs by
// name.
std::map<std::string, TMeasure>& Measures() {
  static std::map<std::string, TMeasure> measures;
  return measures;
}

// Set by main to the folder made by mkdtemp before any benchmark runs; every log, project and mesh
// path is built under it.
std::string& Scratch() {
  static std::string folder;
  return folder;
}

// The form with spaces names a job in Measures and in the printed table.
std::string GridName(std::int64_t ncol, std::int64_t nrow, std::int64_t sub) {
  return std::to_string(ncol) + "x" + std::to_string(nrow) + " sub " + std::to_string(sub);
}

// The form without spaces names files, for example "100x100-sub10".
std::string FileName(std::int64_t ncol, std::int64_t nrow, std::int64_t sub) {
  return std::to_string(ncol) + "x" + std::to_string(nrow) + "-sub" + std::to_string(sub);
}

// Counts line feeds in 1 MiB blocks. gcount gives the size of the last, partial read, so the tail
// of the file is counted too. The count stands for the rows of a file written one row per line.
std::int64_t CountLineFeeds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buffer(1 << 20);
  std::int64_t count = 0;
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    count += std::count(buffer.begin(), buffer.begin() + in.gcount(), '\n');
  }
  return count;
}

// "name value" lines that a child job printed.
std::map<std::string, double> ReadFigures(const std::string& logPath) {
  std::map<std::string, double> figures;
  std::ifstream in(logPath);
  std::string name;
  double value = 0.0;
  // Reading stops at the first pair that does not parse. A name that appears twice keeps its last
  // value.
  while (in >> name >> value)
    figures[name] = value;
  return figures;
}

void ShowLogTail(const std::string& logPath) {
  std::ifstream in(logPath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  // The last ten lines are shown, or every line when there are fewer.
  const std::size_t from = lines.size() > 10 ? lines.size() - 10 : 0;
  for (std::size_t k = from; k < lines.size(); ++k)
    std::cerr << "  | " << lines[k] << '\n';
}

// (a) RebuildMesh alone: the child times the rebuild itself; its peak is
// that of the rebuilt model, as nothing else in it is large.
void BM_RebuildMesh(benchmark::State& state) {
  const std::string log = Scratch() + "/rebuild.log";
  TMeasure& measure =
      Measures()["rebuild " + GridName(state.range(0), state.range(1), state.range(2))];
  double subNodes = 0.0;
  for (auto _ : state) {
    const TChildRun run = RunChild({SelfPath(), "--job", "rebuild", std::to_string(state.range(0)),
                                    std::to_string(state.range(1)), std::to_string(state.range(2))},
                                   log);
    std::map<std::string, double> figures = ReadFigures(log);
    // A child that exits with 0 but printed no rebuild_seconds also counts as failed.
    if (run.ExitStatus != 0 || figures.count("rebuild_seconds") == 0) {
      ShowLogTail(log);
      state.SkipWithError("the rebuild child failed");
      return;
    }
    // The iteration time is the rebuild time the child measured itself, so process start-up and
    // building the grid are not counted. The peak memory, though, is that of the whole child.
    state.SetIterationTime(figures["rebuild_seconds"]);
    measure.Add(figures["rebuild_seconds"], figures["rebuild_cpu_seconds"], run.PeakKilobytes);
    subNodes = figures["sub_nodes"];
  }
  state.counters["sub_nodes"] = subNodes;
  state.counters["cpu_s"] = TMeasure::Mean(measure.CpuSeconds);
  state.counters["peak_MB"] = measure.PeakMegabytes();
}
// The three arguments are ncol, nrow and sub: a single block divided 1000 ways, run five times.
BENCHMARK(BM_RebuildMesh)
    ->Args({1, 1, 1000})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// (b) Orvane's whole road, a fresh process per run: open the project from
// its files, rebuild, write data.iel, data.nnd and in.txt.
void BM_OrvaneWholePath(benchmark::State& state) {
  const auto ncol = static_cast<std::int32_t>(state.range(0));
  const auto nrow = static_cast<std::int32_t>(state.range(1));
  const auto sub = static_cast<std::int32_t>(state.range(2));
  const std::string base = Scratch() + "/" + FileName(ncol, nrow, sub);
  const std::string work = base + "-work";
  // The project and work folder are made once, before the loop. Each iteration writes the input
  // into the same folder, so the counters read after the loop count the files of the last run.
  WriteGridProject(base, ncol, nrow, sub);
  MakeWorkFolder(work);
  const std::string log = work + "/job.log";
  TMeasure& measure = Measures()["orvane " + GridName(ncol, nrow, sub)];
  for (auto _ : state) {
    const TChildRun run = RunChild({SelfPath(), "--job", "whole", base + ".poj", work}, log);
    if (run.ExitStatus != 0) {
      ShowLogTail(log);
      state.SkipWithError("the Orvane child failed");
      return;
    }
    // Here the iteration time is the child's whole wall time: process start, opening the project,
    // the rebuild and the writing.
    state.SetIterationTime(run.Seconds);
    measure.Add(run.Seconds, run.CpuSeconds, run.PeakKilobytes);
  }
  state.counters["nodes_written"] = static_cast<double>(CountLineFeeds(work + "/in/data.nnd"));
  state.counters["elements_written"] = static_cast<double>(CountLineFeeds(work + "/in/data.iel"));
  state.counters["cpu_s"] = TMeasure::Mean(measure.CpuSeconds);
  state.counters["peak_MB"] = measure.PeakMegabytes();
}
BENCHMARK(BM_OrvaneWholePath)
    ->Args({1, 1, 1000})
    ->Args({100, 100, 10})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The peer: gmsh on the same sizes, once (it takes tens of seconds).
void BM_Gmsh(benchmark::State& state) {
  if (!GmshAvailable()) {
    state.SkipWithError("gmsh is not on the PATH (apt-get install gmsh)");
    return;
  }
  const auto points = static_cast<int>(state.range(0));
  const std::string geo = Scratch() + "/square.geo";
  const std::string msh = Scratch() + "/square.msh";
  const std::string log = Scratch() + "/gmsh.log";
  WriteTransfiniteSquareGeo(geo, points);
  TMeasure& measure = Measures()["gmsh"];
  for (auto _ : state) {
    const TChildRun run = RunGmsh(geo, msh, log);
    if (run.ExitStatus != 0) {
      ShowLogTail(log);
      state.SkipWithError("gmsh failed");
      return;
    }
    state.SetIterationTime(run.Seconds);
    measure.Add(run.Seconds, run.CpuSeconds, run.PeakKilobytes);
  }
  std::error_code ignored;
  // Passing the error code means a missing .msh does not throw here.
  state.counters["msh_MB"] =
      static_cast<double>(std::filesystem::file_size(msh, ignored)) / (1024.0 * 1024.0);
  state.counters["cpu_s"] = TMeasure::Mean(measure.CpuSeconds);
  state.counters["peak_MB"] = measure.PeakMegabytes();
}
// One gmsh run on a square with 1001 points along each side.
BENCHMARK(BM_Gmsh)->Arg(1001)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints the table of means first, then one ratio line for each Orvane job. Nothing is compared
// when gmsh did not run.
void PrintComparison() {
  const auto& all = Measures();
  std::printf("\nMeans over the runs; CPU is user plus system time; memory is the peak\n"
              "resident size of the job's own process.\n");
  std::printf("  %-28s %10s %10s %10s\n", "job", "wall s", "CPU s", "peak MB");
  for (const auto& [name, m] : all)
    if (!m.Seconds.empty())
      std::printf("  %-28s %10.3f %10.3f %10.1f\n", name.c_str(), TMeasure::Mean(m.Seconds),
                  TMeasure::Mean(m.CpuSeconds), m.PeakMegabytes());
  const auto gmsh = all.find("gmsh");
  if (gmsh == all.end() || gmsh->second.Seconds.empty()) {
    std::printf("No gmsh run: no ratio.\n");
    return;
  }
  const TMeasure& g = gmsh->second;
  for (const auto& [name, m] : all) {
    // Only keys that start with "orvane " are compared; rfind from position 0 is a prefix test.
    if (name.rfind("orvane ", 0) != 0 || m.Seconds.empty())
      continue;
    // Time ratios are gmsh's time over Orvane's, so larger means faster. For example, 30 s against
    // 1.2 s gives 25. Memory is the other way round, Orvane's peak over gmsh's.
    const double wall = TMeasure::Mean(g.Seconds) / TMeasure::Mean(m.Seconds);
    const double cpu = TMeasure::Mean(g.CpuSeconds) / TMeasure::Mean(m.CpuSeconds);
    const double memory =
        static_cast<double>(m.PeakKilobytes) / static_cast<double>(g.PeakKilobytes);
    // The goal mark depends on the wall-time ratio and the memory ratio only; the CPU ratio is
    // printed but not tested.
    std::printf("%s against gmsh: %.1f times faster by wall time, %.1f by CPU time (goal 20); "
                "peak memory %.2f of gmsh's (goal at most 0.33)%s\n",
                name.c_str(), wall, cpu, memory,
                wall >= 20.0 && memory <= 1.0 / 3.0 ? "" : "  ** goal missed **");
  }
}

int RunJob(int argc, char** argv) {
  // argv[0] is this program and argv[1] is "--job", so the job's own words start at argv + 2.
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    // stoi throws on words that are not numbers; the catch below prints the message and the job
    // exits with 1.
    if (args.size() == 4 && args[0] == "rebuild")
      return RunRebuildJob(std::stoi(args[1]), std::stoi(args[2]), std::stoi(args[3]));
    if (args.size() == 3 && args[0] == "whole")
      return RunWholePathJob(args[1], args[2]);
    std::cerr << "unknown job\n";
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
  }
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  // Child mode is chosen before benchmark::Initialize, so the job's words are never read as
  // benchmark flags.
  if (argc >= 2 && std::string(argv[1]) == "--job")
    return RunJob(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern holds the new folder's name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  Scratch() = pattern;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The comparison is printed after the library's own report, and the scratch folder is then
  // removed, with any error ignored.
  PrintComparison();
  std::error_code ignored;
  std::filesystem::remove_all(Scratch(), ignored);
  return 0;
}
