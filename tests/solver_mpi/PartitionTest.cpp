// The triangles split over the ranks and the rows renumbered after them:
// every triangle and every node lands on exactly one rank, the split is
// balanced, compact and the same however the triangles were shared out at
// the start, and every rank knows the row of every node it names. The
// whole-mesh arrays here are the test's own, summed over the ranks to look
// at the answer from outside.

#include "solver/Partition.h"
#include "SolverJob.h"
#include "solver/SolverError.h"

#include <gtest/gtest.h>
#include <petscsys.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace orvanesolve::testing {
namespace {

int Rank() {
  int rank = 0;
  MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
  return rank;
}

int Ranks() {
  int ranks = 1;
  MPI_Comm_size(PETSC_COMM_WORLD, &ranks);
  return ranks;
}

struct TMesh {
  std::string Name;
  TJob Job;
};

TMesh Grid(const std::string& name, int nx, int ny, double width, double height,
           double distortion = 0.0) {
  const TGrid g{nx, ny, width, height};
  TMesh mesh{name, GridJob(g)};
  if (distortion > 0.0)
    Distort(mesh.Job, g, distortion, 7u);
  return mesh;
}

// The same grid with its nodes numbered in another order, as Orvane's block
// by block numbering or a renumbering tool would leave them.
TMesh Shuffled(TMesh mesh) {
  const auto n = mesh.Job.Nodes.size();
  std::vector<int> to(n);
  for (std::size_t i = 0; i < n; ++i)
    to[i] = static_cast<int>((i * 7919) % n); // 7919 is a prime that divides no n here
  std::vector<TJobNode> nodes(n);
  for (std::size_t i = 0; i < n; ++i)
    nodes[static_cast<std::size_t>(to[i])] = mesh.Job.Nodes[i];
  mesh.Job.Nodes = nodes;
  for (auto& e : mesh.Job.Elements)
    for (int c = 0; c < 6; ++c)
      e[static_cast<std::size_t>(c)] = to[static_cast<std::size_t>(e[static_cast<std::size_t>(c)])];
  mesh.Name += ", nodes shuffled";
  return mesh;
}

// Triangles whose centroids coincide: only their numbers order them.
TMesh Pile(int triangles) {
  TMesh mesh = Grid("a pile of coincident triangles", 1, 1, 1.0, 1.0);
  mesh.Job.Elements.resize(static_cast<std::size_t>(triangles), mesh.Job.Elements[0]);
  return mesh;
}

std::vector<TMesh> Meshes() {
  return {Pile(11),
          Grid("1 x 1 (fewer triangles than ranks)", 1, 1, 1.0, 1.0),
          Grid("7 x 2", 7, 2, 3.0, 2.0),
          Grid("5 x 6 distorted", 5, 6, 2.0, 3.0, 0.4),
          Grid("a column of 1 x 9", 1, 9, 1.0, 9.0),
          Shuffled(Grid("9 x 4", 9, 4, 9.0, 4.0))};
}

// Which rank holds which triangle at the start.
using TShare = std::function<bool(std::size_t triangle, std::size_t triangles)>;

std::vector<std::pair<std::string, TShare>> Shares() {
  const auto rank = static_cast<std::size_t>(Rank());
  const auto ranks = static_cast<std::size_t>(Ranks());
  return {
      {"contiguous ranges", [=](std::size_t e, std::size_t n) { return e * ranks / n == rank; }},
      {"round robin", [=](std::size_t e, std::size_t) { return e % ranks == rank; }},
      {"all on the last rank", [=](std::size_t, std::size_t) { return rank + 1 == ranks; }}};
}

std::vector<TTriangleSite> SitesOf(const TJob& job, const TShare& share) {
  std::vector<TTriangleSite> sites;
  for (std::size_t e = 0; e < job.Elements.size(); ++e) {
    if (!share(e, job.Elements.size()))
      continue;
    const auto& el = job.Elements[e];
    double x = 0.0, y = 0.0;
    for (int c = 0; c < 3; ++c) {
      x += job.Nodes[static_cast<std::size_t>(el[static_cast<std::size_t>(c)])].X;
      y += job.Nodes[static_cast<std::size_t>(el[static_cast<std::size_t>(c)])].Y;
    }
    sites.push_back({x / 3.0, y / 3.0, static_cast<std::int32_t>(e)});
  }
  return sites;
}

std::vector<int> SumOverRanks(std::vector<int> values) {
  MPI_Allreduce(MPI_IN_PLACE, values.data(), static_cast<int>(values.size()), MPI_INT, MPI_SUM,
                PETSC_COMM_WORLD);
  return values;
}

// The rank of every triangle of the mesh, checked to be given exactly once.
std::vector<int> WholeAssignment(const std::vector<TTriangleSite>& sites,
                                 const std::vector<int>& rank, std::size_t triangles,
                                 const std::string& what) {
  EXPECT_EQ(rank.size(), sites.size()) << what;
  std::vector<int> to(triangles, 0), seen(triangles, 0);
  for (std::size_t i = 0; i < sites.size() && i < rank.size(); ++i) {
    to[static_cast<std::size_t>(sites[i].Number)] = rank[i];
    ++seen[static_cast<std::size_t>(sites[i].Number)];
  }
  to = SumOverRanks(to);
  seen = SumOverRanks(seen);
  for (std::size_t e = 0; e < triangles; ++e) {
    EXPECT_EQ(seen[e], 1) << what << ": triangle " << e;
    EXPECT_TRUE(to[e] >= 0 && to[e] < Ranks()) << what << ": triangle " << e << " to " << to[e];
  }
  return to;
}

TEST(Partition, EveryTriangleGoesToOneRankInBalancedCountsWhateverTheStartingShare) {
  const int ranks = Ranks();
  for (const TMesh& mesh : Meshes()) {
    const std::size_t n = mesh.Job.Elements.size();
    std::vector<int> first;
    for (const auto& [shareName, share] : Shares()) {
      const std::string what = mesh.Name + ", " + shareName;
      const std::vector<TTriangleSite> sites = SitesOf(mesh.Job, share);
      const std::vector<int> rank = PartitionTriangles(PETSC_COMM_WORLD, sites);
      const std::vector<int> whole = WholeAssignment(sites, rank, n, what);
      std::vector<long> count(static_cast<std::size_t>(ranks), 0);
      for (int r : whole)
        if (r >= 0 && r < ranks)
          ++count[static_cast<std::size_t>(r)];
      for (int r = 0; r < ranks; ++r) {
        const auto expected = static_cast<long>(n * static_cast<std::size_t>(r + 1) / ranks -
                                                n * static_cast<std::size_t>(r) / ranks);
        EXPECT_EQ(count[static_cast<std::size_t>(r)], expected) << what << ": rank " << r;
      }
      EXPECT_EQ(PartitionTriangles(PETSC_COMM_WORLD, sites), rank) << what << ": a second call";
      // The answer is a function of the triangles alone.
      if (first.empty())
        first = whole;
      else
        EXPECT_EQ(whole, first) << what << " against the first share";
    }
  }
}

struct TPlaced {
  std::int32_t Number = 0;
  std::array<std::int32_t, 6> Nodes{};
};

// Partitions the mesh from contiguous shares and moves the triangles to
// their ranks, as the solver does.
std::vector<TPlaced> PlacedTriangles(const TJob& job) {
  const std::vector<TTriangleSite> sites = SitesOf(job, Shares()[0].second);
  const std::vector<int> rank = PartitionTriangles(PETSC_COMM_WORLD, sites);
  std::vector<TPlaced> mine;
  for (const TTriangleSite& s : sites) {
    TPlaced p{s.Number, {}};
    for (std::size_t c = 0; c < 6; ++c)
      p.Nodes[c] = job.Elements[static_cast<std::size_t>(s.Number)][c];
    mine.push_back(p);
  }
  return SendToRanks(PETSC_COMM_WORLD, mine, rank);
}

std::vector<std::int32_t> NamedBy(const std::vector<TPlaced>& triangles) {
  std::vector<std::int32_t> named;
  for (const TPlaced& t : triangles)
    named.insert(named.end(), t.Nodes.begin(), t.Nodes.end());
  return named;
}

TEST(Partition, RowsAreABijectionWithContiguousOwnedRangesAndTheLowestNamingRankOwns) {
  const int rank = Rank(), ranks = Ranks();
  std::vector<TMesh> meshes = Meshes();
  // A node no triangle names still gets a row, at its home rank.
  TMesh lonely = Grid("4 x 3 with a lonely node", 4, 3, 4.0, 3.0);
  lonely.Job.Nodes.push_back(TJobNode{});
  meshes.push_back(lonely);
  for (const TMesh& mesh : meshes) {
    const std::string& what = mesh.Name;
    const auto nodes = static_cast<std::int32_t>(mesh.Job.Nodes.size());
    const std::vector<TPlaced> placed = PlacedTriangles(mesh.Job);
    const std::vector<std::int32_t> named = NamedBy(placed);
    const TNodeRenumbering rows = RenumberNodes(PETSC_COMM_WORLD, nodes, named);

    std::vector<long long> bounds(2 * static_cast<std::size_t>(ranks));
    long long mine[2] = {rows.FirstRow, rows.EndRow};
    MPI_Allgather(mine, 2, MPI_LONG_LONG, bounds.data(), 2, MPI_LONG_LONG, PETSC_COMM_WORLD);
    EXPECT_EQ(bounds.front(), 0) << what;
    EXPECT_EQ(bounds.back(), nodes) << what;
    for (int r = 1; r < ranks; ++r)
      EXPECT_EQ(bounds[2 * static_cast<std::size_t>(r)],
                bounds[2 * static_cast<std::size_t>(r) - 1])
          << what << ": rank " << r;

    ASSERT_EQ(rows.Number.size(), rows.Row.size()) << what;
    ASSERT_TRUE(std::is_sorted(rows.Number.begin(), rows.Number.end())) << what;
    // Owned nodes in file order take the owned rows in order.
    std::vector<int> ownedBy(static_cast<std::size_t>(nodes), 0), rowOf(ownedBy);
    std::vector<int> rowTaken(static_cast<std::size_t>(nodes), 0);
    long long next = rows.FirstRow;
    for (std::size_t i = 0; i < rows.Number.size(); ++i)
      if (rows.Row[i] >= rows.FirstRow && rows.Row[i] < rows.EndRow) {
        EXPECT_EQ(rows.Row[i], next++) << what << ": node " << rows.Number[i];
        ownedBy[static_cast<std::size_t>(rows.Number[i])] = rank + 1;
        rowOf[static_cast<std::size_t>(rows.Number[i])] = static_cast<int>(rows.Row[i]);
        ++rowTaken[static_cast<std::size_t>(rows.Row[i])];
      }
    EXPECT_EQ(next, rows.EndRow) << what << ": every owned row is a known node's";
    std::vector<int> owners = ownedBy;
    std::transform(owners.begin(), owners.end(), owners.begin(), [](int o) { return o > 0; });
    owners = SumOverRanks(owners);
    ownedBy = SumOverRanks(ownedBy);
    rowOf = SumOverRanks(rowOf);
    rowTaken = SumOverRanks(rowTaken);
    EXPECT_EQ(owners, std::vector<int>(static_cast<std::size_t>(nodes), 1)) << what;
    EXPECT_EQ(rowTaken, std::vector<int>(static_cast<std::size_t>(nodes), 1)) << what;

    // The lowest rank naming a node owns it; a node nobody names, its home.
    std::vector<int> lowest(static_cast<std::size_t>(nodes), ranks);
    for (std::int32_t n : named)
      lowest[static_cast<std::size_t>(n)] = rank;
    MPI_Allreduce(MPI_IN_PLACE, lowest.data(), nodes, MPI_INT, MPI_MIN, PETSC_COMM_WORLD);
    for (std::int32_t n = 0; n < nodes; ++n) {
      const int expected = lowest[static_cast<std::size_t>(n)] < ranks
                               ? lowest[static_cast<std::size_t>(n)]
                               : HomeRankOf(n, nodes, ranks);
      EXPECT_EQ(ownedBy[static_cast<std::size_t>(n)] - 1, expected) << what << ": node " << n;
    }
    // Every rank knows the row of each node it names, the owner's row.
    for (std::int32_t n : named)
      EXPECT_EQ(rows.RowOf(n), rowOf[static_cast<std::size_t>(n)]) << what << ": node " << n;
    EXPECT_EQ(rows.RowOf(nodes), -1) << what;
  }
}

// What a rank receives comes by sending rank, in the order each sent it;
// the renumbering's answers rely on it.
TEST(Partition, ItemsArriveBySenderInTheOrderSent) {
  const int rank = Rank(), ranks = Ranks();
  struct TTagged {
    int From;
    int Sequence;
  };
  std::vector<TTagged> items;
  std::vector<int> to;
  for (int k = 0; k < 5 + 3 * rank; ++k) {
    items.push_back({rank, k});
    to.push_back((7 * k + rank) % ranks);
  }
  const std::vector<TTagged> got = SendToRanks(PETSC_COMM_WORLD, items, to);
  std::vector<TTagged> expected;
  for (int from = 0; from < ranks; ++from)
    for (int k = 0; k < 5 + 3 * from; ++k)
      if ((7 * k + from) % ranks == rank)
        expected.push_back({from, k});
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].From, expected[i].From) << i;
    EXPECT_EQ(got[i].Sequence, expected[i].Sequence) << i;
  }
}

// A number out of range on one rank stops every rank, none left waiting
// in a collective for it.
TEST(Partition, ANodeOutOfRangeOnOneRankIsAnErrorOnAll) {
  const int rank = Rank(), ranks = Ranks();
  for (const std::int32_t bad : {-1, 12}) {
    std::vector<std::int32_t> named{0, 1, 2};
    if (rank + 1 == ranks)
      named.push_back(bad);
    EXPECT_THROW(RenumberNodes(PETSC_COMM_WORLD, 12, named), ESolverError) << bad;
  }
}

TEST(Partition, HomeRanksSplitTheNodesAsEvenlyAsPossibleFirstRanksTakingOneMore) {
  struct TCase {
    std::int64_t Nodes;
    int Ranks;
    std::vector<int> Homes;
  };
  for (const TCase& c : {TCase{7, 3, {0, 0, 0, 1, 1, 2, 2}}, TCase{6, 3, {0, 0, 1, 1, 2, 2}},
                         TCase{2, 3, {0, 1}}, TCase{5, 1, {0, 0, 0, 0, 0}}}) {
    std::vector<int> homes;
    for (std::int64_t n = 0; n < c.Nodes; ++n)
      homes.push_back(HomeRankOf(n, c.Nodes, c.Ranks));
    EXPECT_EQ(homes, c.Homes) << c.Nodes << " nodes on " << c.Ranks << " ranks";
  }
}

// A long thin strip must be cut across, one column of nodes shared per cut;
// cut lengthwise, hundreds of nodes would be.
TEST(Partition, AStripIsCutAcrossItsLength) {
  const int ranks = Ranks();
  struct TCase {
    int Nx, Ny;
    double Width, Height;
    bool Shuffle;
  };
  for (const TCase& c : {TCase{61, 2, 61.0, 2.0, false}, TCase{2, 61, 2.0, 61.0, false},
                         TCase{61, 2, 61.0, 2.0, true}}) {
    TMesh mesh = Grid("strip", c.Nx, c.Ny, c.Width, c.Height);
    if (c.Shuffle)
      mesh = Shuffled(mesh);
    const std::string what =
        std::to_string(c.Nx) + " x " + std::to_string(c.Ny) + (c.Shuffle ? " shuffled" : "");
    const auto nodes = static_cast<std::int32_t>(mesh.Job.Nodes.size());
    const std::vector<TPlaced> placed = PlacedTriangles(mesh.Job);
    const TNodeRenumbering rows = RenumberNodes(PETSC_COMM_WORLD, nodes, NamedBy(placed));
    std::vector<int> named(static_cast<std::size_t>(nodes), 0);
    for (std::int32_t n : rows.Number)
      named[static_cast<std::size_t>(n)] = 1;
    named = SumOverRanks(named);
    const long shared = std::count_if(named.begin(), named.end(), [](int k) { return k > 1; });
    const int across = 2 * std::min(c.Nx, c.Ny) + 1;
    EXPECT_LE(shared, (ranks - 1) * (across + 2)) << what;
    const long ghosts = static_cast<long>(rows.Number.size()) - rows.Owned();
    EXPECT_LE(ghosts, 2 * (across + 2)) << what;
  }
}

} // namespace
} // namespace orvanesolve::testing
