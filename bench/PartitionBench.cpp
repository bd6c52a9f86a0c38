// How the triangles of a job are split over the MPI ranks, by three rules:
// "bisection" (solver/Partition: recursive coordinate bisection, then rows
// renumbered per owner), "ptscotch" (PT-Scotch through PETSc's
// MatPartitioning on the dual graph, rows renumbered the same way) and
// "first-corner" (contiguous ranges of file numbers as rows, a triangle to
// the owner of its first corner). Each rank starts from a contiguous range
// of the element file, as a distributed reader gives it; the rule decides
// where every triangle goes, moves it there and gives every rank the rows
// of the nodes it names. Rank 0 prints one line: the rule, the ranks, the
// wall time of that step and of its three parts (choosing the ranks, moving
// the triangles, the rows; each the slowest rank's), the peak memory it
// added on a rank (the largest), the triangles and the owned rows per rank
// (fewest, most), the halo: the nodes a rank names but another owns (most
// on a rank, summed over the ranks), and four hex digits of a fingerprint
// of the answer, equal in two runs that agree.
//
//   mpirun -n P orvane_partition_bench RULE FOLDER            (FOLDER/in.txt)
//   mpirun -n P orvane_partition_bench RULE strip NX NY       (NX x NY cells)

#include "solver/Partition.h"
#include "solver/SolverInput.h"

#include <mpi.h>
#include <petscmat.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using orvanesolve::TElement;
using orvanesolve::TNode;

struct TTriangle {
  std::int32_t Number = 0;
  std::array<std::int32_t, 6> Nodes{};
};

struct TShare {
  std::int32_t NodeCount = 0;
  std::int64_t ElementCount = 0;
  std::vector<orvanesolve::TTriangleSite> Sites;
  std::vector<TTriangle> Triangles;
};

std::int64_t FirstOf(std::int64_t count, int rank, int ranks) {
  return count / ranks * rank + std::min<std::int64_t>(rank, count % ranks);
}

// A rectangle of nx x ny cells numbered row by row along its long side,
// laid out as the solver's grid jobs are.
void Strip(int nx, int ny, std::vector<TNode>& nodes, std::vector<TElement>& elements) {
  const int columns = 2 * nx + 1, rows = 2 * ny + 1;
  const auto node = [&](int i, int j) { return j * columns + i; };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i)
      nodes.push_back({0.5 * i, 0.5 * j, 1, 1});
  for (int cy = 0; cy < ny; ++cy)
    for (int cx = 0; cx < nx; ++cx) {
      const int i = 2 * cx, j = 2 * cy;
      elements.push_back({{node(i, j), node(i + 2, j), node(i + 2, j + 2), node(i + 1, j),
                           node(i + 2, j + 1), node(i + 1, j + 1)},
                          1});
      elements.push_back({{node(i, j), node(i + 2, j + 2), node(i, j + 2), node(i + 1, j + 1),
                           node(i + 1, j + 2), node(i, j + 1)},
                          1});
    }
}

TShare ShareOf(const std::vector<TNode>& nodes, const std::vector<TElement>& elements, int rank,
               int ranks) {
  TShare share;
  share.NodeCount = static_cast<std::int32_t>(nodes.size());
  share.ElementCount = static_cast<std::int64_t>(elements.size());
  const std::int64_t first = FirstOf(share.ElementCount, rank, ranks);
  const std::int64_t end = FirstOf(share.ElementCount, rank + 1, ranks);
  for (std::int64_t e = first; e < end; ++e) {
    const TElement& el = elements[static_cast<std::size_t>(e)];
    double x = 0.0, y = 0.0;
    for (int c = 0; c < 3; ++c) {
      x += nodes[static_cast<std::size_t>(el.Nodes[static_cast<std::size_t>(c)])].X;
      y += nodes[static_cast<std::size_t>(el.Nodes[static_cast<std::size_t>(c)])].Y;
    }
    share.Sites.push_back({x / 3.0, y / 3.0, static_cast<std::int32_t>(e)});
    share.Triangles.push_back({static_cast<std::int32_t>(e), el.Nodes});
  }
  return share;
}

// kB from /proc/self/status.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0)
      return std::atol(line.c_str() + key.size());
  return 0;
}

struct TOutcome {
  long Triangles = 0;
  long Rows = 0;
  long Halo = 0;
  double Seconds[3] = {0.0, 0.0, 0.0}; // choosing the ranks, moving the triangles, the rows
  unsigned long long Fingerprint = 0;
};

// Of which triangle is on which rank, summed over the ranks: equal in two
// runs when the rule gave the same answer.
unsigned long long FingerprintOf(const std::vector<TTriangle>& mine, int rank) {
  unsigned long long sum = 0;
  for (const TTriangle& t : mine) {
    unsigned long long h =
        (static_cast<unsigned long long>(t.Number) << 16) ^ static_cast<unsigned long long>(rank);
    h *= 0x9E3779B97F4A7C15ull;
    sum += h ^ (h >> 29);
  }
  return sum;
}

TOutcome FirstCorner(MPI_Comm comm, const TShare& share, int rank, int ranks) {
  TOutcome out;
  const double start = MPI_Wtime();
  std::vector<int> to(share.Triangles.size());
  for (std::size_t i = 0; i < to.size(); ++i)
    to[i] = orvanesolve::HomeRankOf(share.Triangles[i].Nodes[0], share.NodeCount, ranks);
  const double chosen = MPI_Wtime();
  const std::vector<TTriangle> mine = orvanesolve::SendToRanks(comm, share.Triangles, to);
  const double moved = MPI_Wtime();
  const std::int64_t first = FirstOf(share.NodeCount, rank, ranks);
  const std::int64_t end = FirstOf(share.NodeCount, rank + 1, ranks);
  std::vector<std::int32_t> ghosts;
  for (const TTriangle& t : mine)
    for (std::int32_t n : t.Nodes)
      if (n < first || n >= end)
        ghosts.push_back(n);
  std::sort(ghosts.begin(), ghosts.end());
  ghosts.erase(std::unique(ghosts.begin(), ghosts.end()), ghosts.end());
  out.Seconds[0] = chosen - start;
  out.Seconds[1] = moved - chosen;
  out.Seconds[2] = MPI_Wtime() - moved;
  out.Triangles = static_cast<long>(mine.size());
  out.Fingerprint = FingerprintOf(mine, rank);
  out.Rows = static_cast<long>(end - first);
  out.Halo = static_cast<long>(ghosts.size());
  return out;
}

// PT-Scotch through PETSc on the triangles' dual graph: two triangles are
// neighbours when they share a mid-side node. The graph is built without a
// whole-mesh array: each mid-side node goes with its triangle to the node's
// home rank, which pairs the two triangles naming it and sends each pair to
// the ranks holding the triangles' rows (the contiguous input shares).
std::vector<int> ScotchRanks(MPI_Comm comm, const TShare& share, int rank, int ranks) {
  struct TSide {
    std::int32_t Node;
    std::int32_t Triangle;
  };
  std::vector<TSide> sides;
  std::vector<int> to;
  for (const TTriangle& t : share.Triangles)
    for (std::size_t c = 3; c < 6; ++c) {
      sides.push_back({t.Nodes[c], t.Number});
      to.push_back(orvanesolve::HomeRankOf(t.Nodes[c], share.NodeCount, ranks));
    }
  std::vector<TSide> here = orvanesolve::SendToRanks(comm, sides, to);
  std::sort(here.begin(), here.end(), [](const TSide& a, const TSide& b) {
    return a.Node != b.Node ? a.Node < b.Node : a.Triangle < b.Triangle;
  });
  std::vector<TSide> edges; // (triangle, neighbour)
  to.clear();
  for (std::size_t i = 0; i + 1 < here.size(); ++i)
    if (here[i].Node == here[i + 1].Node) {
      const std::int32_t a = here[i].Triangle, b = here[i + 1].Triangle;
      edges.push_back({a, b});
      to.push_back(orvanesolve::HomeRankOf(a, share.ElementCount, ranks));
      edges.push_back({b, a});
      to.push_back(orvanesolve::HomeRankOf(b, share.ElementCount, ranks));
    }
  std::vector<TSide> mine = orvanesolve::SendToRanks(comm, edges, to);
  std::sort(mine.begin(), mine.end(), [](const TSide& a, const TSide& b) {
    return a.Node != b.Node ? a.Node < b.Node : a.Triangle < b.Triangle;
  });
  const std::int64_t first = FirstOf(share.ElementCount, rank, ranks);
  const auto rows = static_cast<PetscInt>(share.Triangles.size());
  PetscInt* ia = nullptr;
  PetscInt* ja = nullptr;
  PetscMalloc1(rows + 1, &ia);
  PetscMalloc1(static_cast<PetscInt>(mine.size()), &ja);
  std::size_t at = 0;
  for (PetscInt r = 0; r < rows; ++r) {
    ia[r] = static_cast<PetscInt>(at);
    while (at < mine.size() && mine[at].Node == first + r) {
      ja[at] = mine[at].Triangle;
      ++at;
    }
  }
  ia[rows] = static_cast<PetscInt>(at);
  Mat adjacency = nullptr;
  MatCreateMPIAdj(comm, rows, static_cast<PetscInt>(share.ElementCount), ia, ja, nullptr,
                  &adjacency);
  MatPartitioning partitioning = nullptr;
  MatPartitioningCreate(comm, &partitioning);
  MatPartitioningSetAdjacency(partitioning, adjacency);
  MatPartitioningSetType(partitioning, MATPARTITIONINGPTSCOTCH);
  MatPartitioningSetFromOptions(partitioning);
  IS parts = nullptr;
  MatPartitioningApply(partitioning, &parts);
  const PetscInt* index = nullptr;
  ISGetIndices(parts, &index);
  std::vector<int> out(index, index + rows);
  ISRestoreIndices(parts, &index);
  ISDestroy(&parts);
  MatPartitioningDestroy(&partitioning);
  MatDestroy(&adjacency);
  return out;
}

// The triangles moved to `to` and the rows renumbered as for the bisection.
TOutcome MovedAndRenumbered(MPI_Comm comm, const TShare& share, const std::vector<int>& to,
                            double start, double chosen, int rank) {
  TOutcome out;
  const std::vector<TTriangle> mine = orvanesolve::SendToRanks(comm, share.Triangles, to);
  const double moved = MPI_Wtime();
  std::vector<std::int32_t> named;
  named.reserve(6 * mine.size());
  for (const TTriangle& t : mine)
    named.insert(named.end(), t.Nodes.begin(), t.Nodes.end());
  const orvanesolve::TNodeRenumbering rows =
      orvanesolve::RenumberNodes(comm, share.NodeCount, std::move(named));
  out.Seconds[0] = chosen - start;
  out.Seconds[1] = moved - chosen;
  out.Seconds[2] = MPI_Wtime() - moved;
  out.Triangles = static_cast<long>(mine.size());
  out.Fingerprint = FingerprintOf(mine, rank);
  out.Rows = static_cast<long>(rows.Owned());
  out.Halo = static_cast<long>(rows.Number.size()) - out.Rows;
  return out;
}

TOutcome Bisection(MPI_Comm comm, const TShare& share, int rank) {
  const double start = MPI_Wtime();
  const std::vector<int> to = orvanesolve::PartitionTriangles(comm, share.Sites);
  return MovedAndRenumbered(comm, share, to, start, MPI_Wtime(), rank);
}

TOutcome Scotch(MPI_Comm comm, const TShare& share, int rank, int ranks) {
  const double start = MPI_Wtime();
  const std::vector<int> to = ScotchRanks(comm, share, rank, ranks);
  return MovedAndRenumbered(comm, share, to, start, MPI_Wtime(), rank);
}

} // namespace

int main(int argc, char** argv) {
  PetscInitialize(&argc, &argv, nullptr, nullptr);
  int rank = 0, ranks = 1;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  MPI_Comm_size(MPI_COMM_WORLD, &ranks);
  const std::string rule = argc > 1 ? argv[1] : "";
  const bool strip = argc > 4 && std::string(argv[2]) == "strip";
  if ((rule != "bisection" && rule != "first-corner" && rule != "ptscotch") ||
      (argc != 3 && !strip)) {
    if (rank == 0)
      std::fputs(
          "usage: orvane_partition_bench bisection|first-corner|ptscotch FOLDER|strip NX NY\n",
          stderr);
    PetscFinalize();
    return 2;
  }
  TShare share;
  {
    std::vector<TNode> nodes;
    std::vector<TElement> elements;
    if (strip) {
      Strip(std::atoi(argv[3]), std::atoi(argv[4]), nodes, elements);
    } else {
      orvanesolve::TSolverInput in = orvanesolve::ReadSolverInput(std::string(argv[2]) + "/in.txt");
      nodes.swap(in.Nodes);
      elements.swap(in.Elements);
    }
    share = ShareOf(nodes, elements, rank, ranks);
  }
  // Only what the step itself adds counts: the whole job read above is gone
  // and the peak is reset to what the rank holds now.
  malloc_trim(0);
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  const long before = StatusKb("VmRSS");

  MPI_Barrier(MPI_COMM_WORLD);
  const double start = MPI_Wtime();
  const TOutcome outcome = rule == "bisection"  ? Bisection(MPI_COMM_WORLD, share, rank)
                           : rule == "ptscotch" ? Scotch(MPI_COMM_WORLD, share, rank, ranks)
                                                : FirstCorner(MPI_COMM_WORLD, share, rank, ranks);
  const double seconds = MPI_Wtime() - start;
  const long peak = StatusKb("VmHWM") - before;

  double times[4] = {seconds, outcome.Seconds[0], outcome.Seconds[1], outcome.Seconds[2]};
  double slowest[4] = {0.0, 0.0, 0.0, 0.0};
  MPI_Reduce(times, slowest, 4, MPI_DOUBLE, MPI_MAX, 0, MPI_COMM_WORLD);
  long mine[4] = {outcome.Triangles, outcome.Rows, outcome.Halo, peak};
  std::vector<long> all(4 * static_cast<std::size_t>(ranks));
  MPI_Gather(mine, 4, MPI_LONG, all.data(), 4, MPI_LONG, 0, MPI_COMM_WORLD);
  unsigned long long fingerprint = 0;
  MPI_Reduce(&outcome.Fingerprint, &fingerprint, 1, MPI_UNSIGNED_LONG_LONG, MPI_SUM, 0,
             MPI_COMM_WORLD);
  if (rank == 0) {
    long triMin = all[0], triMax = all[0], rowMin = all[1], rowMax = all[1], haloMax = 0,
         haloSum = 0, peakMax = 0;
    for (int r = 0; r < ranks; ++r) {
      const long* a = &all[4 * static_cast<std::size_t>(r)];
      triMin = std::min(triMin, a[0]);
      triMax = std::max(triMax, a[0]);
      rowMin = std::min(rowMin, a[1]);
      rowMax = std::max(rowMax, a[1]);
      haloMax = std::max(haloMax, a[2]);
      haloSum += a[2];
      peakMax = std::max(peakMax, a[3]);
    }
    std::printf("%-12s %5d %8.3f %8.3f %8.3f %8.3f %9.1f %9ld %9ld %9ld %9ld %9ld %9ld %04llx\n",
                rule.c_str(), ranks, slowest[0], slowest[1], slowest[2], slowest[3],
                static_cast<double>(peakMax) / 1024.0, triMin, triMax, rowMin, rowMax, haloMax,
                haloSum, fingerprint & 0xffffu);
  }
  PetscFinalize();
  return 0;
}
