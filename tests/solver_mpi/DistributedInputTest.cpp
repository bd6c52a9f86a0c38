// The job read by rank 0 and placed on the ranks gives every rank a share
// that fits the whole job, and a faulty file the same refusal on every rank.

#include "solver/DistributedInput.h"
#include "RankTesting.h"
#include "SolverJob.h"
#include "common/TempFolder.h"
#include "solver/LocalJob.h"
#include "solver/RankExchange.h"
#include "solver/SolverError.h"
#include "solver/SolverInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

namespace orvanesolve::testing {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;

// Written by rank 0, then read by all.
void Write(const TJob& job, const TSharedFolder& folder,
           const std::function<void(const std::string&)>& edit = {}) {
  if (Rank() == 0) {
    WriteJob(job, folder.Path());
    if (edit)
      edit(folder.Path());
  }
  MPI_Barrier(PETSC_COMM_WORLD);
}

// Skewed, two materials, loaded on top and on the left side, held at the
// base, with two prescribed lines for one node (the last one holds).
TJob LoadedJob(int nx, int ny) {
  const TGrid g{nx, ny, 4.0, 3.0};
  TJob job = GridJob(g);
  Distort(job, g, 0.3, 5);
  job.Materials = {{1000.0, 0.3, 10.0}, {3000.0, 0.2, 20.0}};
  for (std::size_t e = 0; e < job.Elements.size(); e += 3)
    job.Elements[e][6] = 2;
  for (int i = 0; i < g.Columns(); ++i) {
    TJobNode& n = job.Nodes[static_cast<std::size_t>(g.Node(i, 0))];
    n.CodeX = n.CodeY = 0;
    n.HeldY = -0.01 * i;
  }
  LoadBottomOrTop(job, g, g.Rows() - 1, -1, 50.0, 5.0);
  LoadLeftOrRight(job, g, 0, 1, 20.0, 0.0);
  return job;
}

// What every rank knows of the whole placement: each node's row and each
// triangle's rank, from the owners.
struct TPlacement {
  std::vector<std::int64_t> FirstRows; // per rank, then the node count
  std::vector<std::int64_t> RowOf;     // per node number
  std::vector<int> OwnerOf;            // per element number
  std::vector<int> NodeOwners;         // how many ranks own each node
  std::vector<int> ElementOwners;      // how many ranks own each triangle

  int RankOfRow(std::int64_t row) const {
    return static_cast<int>(std::upper_bound(FirstRows.begin(), FirstRows.end() - 1, row) -
                            FirstRows.begin()) -
           1;
  }
};

TPlacement PlacementOf(const TLocalJob& job) {
  const MPI_Comm comm = PETSC_COMM_WORLD;
  TPlacement p;
  p.FirstRows.assign(static_cast<std::size_t>(Ranks()) + 1, job.NodeCount);
  MPI_Allgather(&job.FirstRow, 1, MPI_INT64_T, p.FirstRows.data(), 1, MPI_INT64_T, comm);
  p.RowOf.assign(static_cast<std::size_t>(job.NodeCount), -1);
  p.NodeOwners.assign(p.RowOf.size(), 0);
  for (std::int32_t n = 0; n < job.Owned(); ++n) {
    const auto number = static_cast<std::size_t>(job.NodeNumber[static_cast<std::size_t>(n)]);
    p.RowOf[number] = job.NodeRow[static_cast<std::size_t>(n)];
    p.NodeOwners[number] = 1;
  }
  p.OwnerOf.assign(static_cast<std::size_t>(job.ElementCount), -1);
  p.ElementOwners.assign(p.OwnerOf.size(), 0);
  for (std::int32_t e : job.ElementNumber) {
    p.OwnerOf[static_cast<std::size_t>(e)] = Rank();
    p.ElementOwners[static_cast<std::size_t>(e)] = 1;
  }
  const auto reduce = [&](auto& v, MPI_Datatype type, MPI_Op op) {
    MPI_Allreduce(MPI_IN_PLACE, v.data(), static_cast<int>(v.size()), type, op, comm);
  };
  reduce(p.RowOf, MPI_INT64_T, MPI_MAX);
  reduce(p.NodeOwners, MPI_INT, MPI_SUM);
  reduce(p.OwnerOf, MPI_INT, MPI_MAX);
  reduce(p.ElementOwners, MPI_INT, MPI_SUM);
  return p;
}

// The share that the reader gave this rank, against the whole job that
// every rank reads here: rows cover the nodes once, in contiguous ranges;
// triangles are owned once and in even counts; a node's row goes to the
// lowest rank whose triangles name it; the halo, the ghosts, the edge loads
// and the held values are exactly those the owned rows need; every local
// item carries its file numbers back to the whole job's record.
void ExpectShareOfWhole(const TLocalJob& job, const TSolverInput& whole) {
  const int rank = Rank();
  const int ranks = Ranks();
  const TPlacement p = PlacementOf(job);
  ASSERT_EQ(job.NodeCount, static_cast<std::int64_t>(whole.Nodes.size()));
  ASSERT_EQ(job.ElementCount, static_cast<std::int64_t>(whole.Elements.size()));
  EXPECT_EQ(p.FirstRows.front(), 0);
  for (int r = 0; r < ranks; ++r)
    EXPECT_LE(p.FirstRows[static_cast<std::size_t>(r)],
              p.FirstRows[static_cast<std::size_t>(r) + 1]);
  EXPECT_EQ(job.EndRow, p.FirstRows[static_cast<std::size_t>(rank) + 1]);
  EXPECT_EQ(p.NodeOwners, std::vector<int>(whole.Nodes.size(), 1));
  EXPECT_EQ(p.ElementOwners, std::vector<int>(whole.Elements.size(), 1));
  const std::int64_t e = job.ElementCount;
  EXPECT_EQ(static_cast<std::int64_t>(job.Elements.size()),
            e * (rank + 1) / ranks - e * rank / ranks);

  // The lowest rank whose triangles name a node owns it.
  std::vector<int> lowest(whole.Nodes.size(), ranks);
  for (std::size_t el = 0; el < whole.Elements.size(); ++el)
    for (std::int32_t n : whole.Elements[el].Nodes)
      lowest[static_cast<std::size_t>(n)] =
          std::min(lowest[static_cast<std::size_t>(n)], p.OwnerOf[el]);
  for (std::size_t n = 0; n < whole.Nodes.size(); ++n)
    if (lowest[n] < ranks) {
      EXPECT_EQ(p.RankOfRow(p.RowOf[n]), lowest[n]) << "node " << n + 1;
    }

  // Where the file's order meets the rows.
  const std::int64_t homeFirst = FirstRowOf(job.NodeCount, rank, ranks);
  ASSERT_EQ(static_cast<std::int64_t>(job.HomeRow.size()),
            FirstRowOf(job.NodeCount, rank + 1, ranks) - homeFirst);
  for (std::size_t n = 0; n < job.HomeRow.size(); ++n)
    EXPECT_EQ(job.HomeRow[n], p.RowOf[static_cast<std::size_t>(homeFirst) + n]);

  // Local nodes: owned rows in order, then ghosts in increasing rows.
  const auto owns = [&](std::int64_t row) { return row >= job.FirstRow && row < job.EndRow; };
  ASSERT_EQ(job.NodeNumber.size(), job.Nodes.size());
  ASSERT_EQ(job.NodeRow.size(), job.Nodes.size());
  const TSupports mine = LocalSupports(job);
  const TSupports all = SupportsOf(whole.Nodes, whole.Traction.Prescribed);
  for (std::size_t n = 0; n < job.Nodes.size(); ++n) {
    const auto number = static_cast<std::size_t>(job.NodeNumber[n]);
    SCOPED_TRACE("local node " + std::to_string(n));
    EXPECT_EQ(job.NodeRow[n], p.RowOf[number]);
    if (n < static_cast<std::size_t>(job.Owned())) {
      EXPECT_EQ(job.NodeRow[n], job.FirstRow + static_cast<std::int64_t>(n));
    } else {
      EXPECT_FALSE(owns(job.NodeRow[n]));
    }
    if (n > static_cast<std::size_t>(job.Owned())) {
      EXPECT_LT(job.NodeRow[n - 1], job.NodeRow[n]);
    }
    EXPECT_EQ(std::tie(job.Nodes[n].X, job.Nodes[n].Y, job.Nodes[n].CodeX, job.Nodes[n].CodeY),
              std::tie(whole.Nodes[number].X, whole.Nodes[number].Y, whole.Nodes[number].CodeX,
                       whole.Nodes[number].CodeY));
    for (std::size_t d = 0; d < 2; ++d) {
      EXPECT_EQ(mine.Held[2 * n + d], all.Held[2 * number + d]);
      EXPECT_EQ(mine.Value[2 * n + d], all.Value[2 * number + d]);
    }
  }
  const auto numbersOf = [&](const auto& local) {
    std::vector<std::int32_t> out;
    for (std::int32_t n : local)
      out.push_back(job.NodeNumber[static_cast<std::size_t>(n)]);
    return out;
  };
  const auto touchesMine = [&](const auto& numbers) {
    return std::any_of(numbers.begin(), numbers.end(),
                       [&](std::int32_t n) { return owns(p.RowOf[static_cast<std::size_t>(n)]); });
  };

  // Owned triangles and the halo, in file order.
  const auto expectSame = [&](const std::vector<TElement>& local,
                              const std::vector<std::int32_t>& numbers) {
    ASSERT_EQ(local.size(), numbers.size());
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    for (std::size_t k = 0; k < local.size(); ++k) {
      const TElement& w = whole.Elements[static_cast<std::size_t>(numbers[k])];
      const std::vector<std::int32_t> named = numbersOf(local[k].Nodes);
      EXPECT_EQ(named, std::vector<std::int32_t>(w.Nodes.begin(), w.Nodes.end()));
      EXPECT_EQ(local[k].Material, w.Material);
    }
  };
  expectSame(job.Elements, job.ElementNumber);
  expectSame(job.HaloElements, job.HaloElementNumber);
  std::vector<std::int32_t> halo;
  std::vector<int> haloOwners;
  for (std::size_t el = 0; el < whole.Elements.size(); ++el)
    if (p.OwnerOf[el] != rank && touchesMine(whole.Elements[el].Nodes)) {
      halo.push_back(static_cast<std::int32_t>(el));
      haloOwners.push_back(p.OwnerOf[el]);
    }
  EXPECT_EQ(job.HaloElementNumber, halo);
  EXPECT_EQ(job.HaloOwner, haloOwners);

  // The edge loads that name an owned node, in file order.
  std::vector<TEdgeLoad> edges;
  for (const TEdgeLoad& edge : whole.Traction.EdgeLoads)
    if (touchesMine(std::array<std::int32_t, 3>{edge.A, edge.M, edge.B}))
      edges.push_back(edge);
  ASSERT_EQ(job.EdgeLoads.size(), edges.size());
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const TEdgeLoad& a = job.EdgeLoads[k];
    const TEdgeLoad& b = edges[k];
    EXPECT_EQ(numbersOf(std::array<std::int32_t, 3>{a.A, a.M, a.B}),
              (std::vector<std::int32_t>{b.A, b.M, b.B}));
    EXPECT_EQ(std::tie(a.Side, a.Pressure, a.Shear), std::tie(b.Side, b.Pressure, b.Shear));
  }
}

TEST(DistributedInput, EveryRankGetsItsPlaceInTheWholeJob) {
  for (const auto& [nx, ny] :
       {std::pair{1, 1}, std::pair{6, 4}, std::pair{3, 9}, std::pair{12, 2}}) {
    TSharedFolder folder;
    TJob job = LoadedJob(nx, ny);
    // A second line for the first held node, at the end: the last line
    // holds, also on the ranks that hold the node as a ghost.
    Write(job, folder, [&](const std::string& f) {
      std::string tr = ReadBytes(f + "/data.tr0");
      const std::size_t firstEnd = tr.find("\r\n");
      std::istringstream counts(tr.substr(0, firstEnd));
      int edges = 0, held = 0;
      counts >> edges >> held;
      tr = std::to_string(edges) + " " + std::to_string(held + 1) + tr.substr(firstEnd) +
           "1 0.75 -0.25\r\n";
      WriteBytes(f + "/data.tr0", tr);
    });
    const std::string in = folder.Path() + "/in.txt";
    SCOPED_TRACE(std::to_string(nx) + " x " + std::to_string(ny));
    ExpectShareOfWhole(ReadLocalJob(in), ReadSolverInput(in));
  }
}

// On one rank the reader's share is the whole job as read at once.
TEST(DistributedInput, OneRankHoldsTheWholeJob) {
  if (Ranks() != 1)
    GTEST_SKIP() << "one rank only";
  TSharedFolder folder;
  Write(LoadedJob(4, 3), folder);
  const std::string in = folder.Path() + "/in.txt";
  const TLocalJob read = ReadLocalJob(in);
  const TLocalJob taken = ShareOf(ReadSolverInput(in), 0, 1);
  EXPECT_EQ(read.NodeNumber, taken.NodeNumber);
  EXPECT_EQ(read.NodeRow, taken.NodeRow);
  EXPECT_EQ(read.ElementNumber, taken.ElementNumber);
  ASSERT_EQ(read.Elements.size(), taken.Elements.size());
  for (std::size_t e = 0; e < read.Elements.size(); ++e)
    EXPECT_EQ(read.Elements[e].Nodes, taken.Elements[e].Nodes);
  EXPECT_TRUE(read.HaloElements.empty());
  ExpectShareOfWhole(read, ReadSolverInput(in));
}

TEST(DistributedInput, FewerNodesThanRanks) {
  TSharedFolder folder;
  TJob job;
  job.Nodes = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
  job.Elements = {{0, 1, 2, 3, 4, 5, 1}};
  Write(job, folder);
  const std::string in = folder.Path() + "/in.txt";
  ExpectShareOfWhole(ReadLocalJob(in), ReadSolverInput(in));
}

// Nodes that no triangle names still get a row, at their home.
TEST(DistributedInput, NodesNoTriangleNamesAreOwned) {
  TSharedFolder folder;
  TJob job = LoadedJob(4, 2);
  for (int k = 0; k < 5; ++k)
    job.Nodes.push_back({10.0 + k, -3.0, 0, 1});
  Write(job, folder);
  const std::string in = folder.Path() + "/in.txt";
  ExpectShareOfWhole(ReadLocalJob(in), ReadSolverInput(in));
}

TEST(DistributedInput, AFaultyFileIsRefusedAlikeOnEveryRank) {
  const std::vector<std::pair<std::string, std::string>> edits{
      {"data.nnd", "1.5 0 1 7\r\n"},             // the last node's code
      {"data.iel", "99 "},                       // a node beyond the count, at the end
      {"data.tr0", "1  5.00000000000000E+0001"}, // a side that is not one
      {"in.txt", ""},                            // nothing named
  };
  for (const auto& [file, text] : edits) {
    SCOPED_TRACE(file);
    TSharedFolder folder;
    Write(LoadedJob(3, 2), folder, [&, f = file, t = text](const std::string& at) {
      std::string bytes = ReadBytes(at + "/" + f);
      if (t.empty())
        bytes = "3 1 2 6 0 1\r\n";
      else if (f == "data.nnd")
        bytes = bytes.substr(0, bytes.rfind("\r\n", bytes.size() - 3) + 2) + t;
      else if (f == "data.iel")
        bytes = t + bytes;
      else
        bytes.replace(bytes.find(t), 1, "3");
      WriteBytes(at + "/" + f, bytes);
    });
    const std::string in = folder.Path() + "/in.txt";
    const std::string whole = MessageOf([&] { ReadSolverInput(in); });
    EXPECT_NE(whole, "");
    EXPECT_EQ(MessageOf([&] { ReadLocalJob(in); }), whole);
  }
}

} // namespace
} // namespace orvanesolve::testing
