// The job read by rank 0 and sent out record by record gives every rank the
// share that it would take from the whole job, and a faulty file the same
// refusal on every rank.

#include "solver/DistributedInput.h"
#include "RankTesting.h"
#include "SolverJob.h"
#include "common/TempFolder.h"
#include "solver/LocalJob.h"
#include "solver/RankExchange.h"
#include "solver/SolverError.h"
#include "solver/SolverInput.h"

#include <gtest/gtest.h>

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

void ExpectSameShare(const TLocalJob& read, const TLocalJob& taken) {
  EXPECT_EQ(read.FirstRow, taken.FirstRow);
  EXPECT_EQ(read.EndRow, taken.EndRow);
  EXPECT_EQ(read.NodeCount, taken.NodeCount);
  EXPECT_EQ(read.ElementCount, taken.ElementCount);
  EXPECT_EQ(read.Run.ResultFile, taken.Run.ResultFile);
  ASSERT_EQ(read.Materials.size(), taken.Materials.size());
  for (std::size_t m = 0; m < read.Materials.size(); ++m) {
    EXPECT_EQ(read.Materials[m].Elastic, taken.Materials[m].Elastic);
    EXPECT_EQ(read.Materials[m].UnitWeight, taken.Materials[m].UnitWeight);
  }
  EXPECT_EQ(read.NodeNumber, taken.NodeNumber);
  EXPECT_EQ(read.NodeRow, taken.NodeRow);
  ASSERT_EQ(read.Nodes.size(), taken.Nodes.size());
  for (std::size_t n = 0; n < read.Nodes.size(); ++n) {
    EXPECT_EQ(read.Nodes[n].X, taken.Nodes[n].X);
    EXPECT_EQ(read.Nodes[n].Y, taken.Nodes[n].Y);
    EXPECT_EQ(read.Nodes[n].CodeX, taken.Nodes[n].CodeX);
    EXPECT_EQ(read.Nodes[n].CodeY, taken.Nodes[n].CodeY);
  }
  const auto sameElements = [](const std::vector<TElement>& a, const std::vector<TElement>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t e = 0; e < a.size(); ++e) {
      EXPECT_EQ(a[e].Nodes, b[e].Nodes);
      EXPECT_EQ(a[e].Material, b[e].Material);
    }
  };
  sameElements(read.Elements, taken.Elements);
  sameElements(read.HaloElements, taken.HaloElements);
  EXPECT_EQ(read.ElementNumber, taken.ElementNumber);
  EXPECT_EQ(read.HaloElementNumber, taken.HaloElementNumber);
  ASSERT_EQ(read.EdgeLoads.size(), taken.EdgeLoads.size());
  for (std::size_t k = 0; k < read.EdgeLoads.size(); ++k) {
    const TEdgeLoad& a = read.EdgeLoads[k];
    const TEdgeLoad& b = taken.EdgeLoads[k];
    EXPECT_EQ(std::tie(a.A, a.M, a.B, a.Side, a.Pressure, a.Shear),
              std::tie(b.A, b.M, b.B, b.Side, b.Pressure, b.Shear));
  }
  const TSupports a = LocalSupports(read);
  const TSupports b = LocalSupports(taken);
  EXPECT_EQ(a.Held, b.Held);
  EXPECT_EQ(a.Value, b.Value);
}

TEST(DistributedInput, EveryRankGetsTheShareOfTheWholeJob) {
  for (const auto& [nx, ny] : {std::pair{1, 1}, std::pair{6, 4}, std::pair{3, 9}}) {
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
    const TLocalJob read = ReadLocalJob(in);
    const TLocalJob taken = ShareOf(ReadSolverInput(in), Rank(), Ranks());
    SCOPED_TRACE(std::to_string(nx) + " x " + std::to_string(ny));
    ExpectSameShare(read, taken);
  }
}

TEST(DistributedInput, FewerNodesThanRanks) {
  TSharedFolder folder;
  TJob job;
  job.Nodes = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
  job.Elements = {{0, 1, 2, 3, 4, 5, 1}};
  Write(job, folder);
  const std::string in = folder.Path() + "/in.txt";
  ExpectSameShare(ReadLocalJob(in), ShareOf(ReadSolverInput(in), Rank(), Ranks()));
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
