// Each rank's share of a whole job: every triangle and every row lands on
// exactly one rank, and a share holds every node its triangles and edges
// name, with the files' numbers kept.

#include "solver/LocalJob.h"
#include "SolverJob.h"
#include "solver/SolverInput.h"

#include <gtest/gtest.h>
#include <petscsys.h>

#include <numeric>

namespace orvanesolve::testing {
namespace {

TSolverInput WholeJob(int nx, int ny) {
  const TGrid g{nx, ny, 3.0, 2.0};
  const TJob job = GridJob(g);
  TSolverInput in;
  for (const TJobNode& n : job.Nodes)
    in.Nodes.push_back({n.X, n.Y, n.CodeX, n.CodeY});
  for (const auto& e : job.Elements)
    in.Elements.push_back({{e[0], e[1], e[2], e[3], e[4], e[5]}, e[6]});
  in.Materials = {{1000.0, 0.3, 0.0, {}}};
  // Loads and prescribed values on the top side, whose nodes the last rank owns.
  const int top = g.Rows() - 1;
  for (int i = 0; i + 2 < g.Columns(); i += 2)
    in.Traction.EdgeLoads.push_back(
        {g.Node(i + 2, top), g.Node(i + 1, top), g.Node(i, top), 1, 5.0, 0.0});
  in.Traction.Prescribed.push_back({g.Node(0, top), 0.25, -0.5});
  in.Traction.Prescribed.push_back({g.Node(0, top), 0.5, -1.0});
  in.Nodes[static_cast<std::size_t>(g.Node(0, top))].CodeX = 0;
  return in;
}

TEST(LocalJob, SharesCoverTheJobOnce) {
  int rank = 0, ranks = 1;
  MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
  MPI_Comm_size(PETSC_COMM_WORLD, &ranks);
  for (const auto& [nx, ny] : {std::pair{1, 1}, std::pair{4, 3}, std::pair{7, 2}}) {
    const TSolverInput whole = WholeJob(nx, ny);
    const TLocalJob share = ShareOf(whole, rank, ranks);
    long counts[2] = {static_cast<long>(share.Elements.size()), share.EndRow - share.FirstRow};
    long totals[2] = {0, 0};
    MPI_Allreduce(counts, totals, 2, MPI_LONG, MPI_SUM, PETSC_COMM_WORLD);
    EXPECT_EQ(totals[0], static_cast<long>(whole.Elements.size()));
    EXPECT_EQ(totals[1], static_cast<long>(whole.Nodes.size()));
    for (std::size_t e = 0; e < share.Elements.size(); ++e) {
      const TElement& original = whole.Elements[static_cast<std::size_t>(share.ElementNumber[e])];
      for (int i = 0; i < 6; ++i) {
        const auto local = static_cast<std::size_t>(share.Elements[e].Nodes[i]);
        EXPECT_EQ(share.NodeNumber[local], original.Nodes[i]);
        EXPECT_EQ(share.Nodes[local].X, whole.Nodes[static_cast<std::size_t>(original.Nodes[i])].X);
      }
    }
    const TSupports supports = LocalSupports(share);
    for (std::size_t n = 0; n < share.Nodes.size(); ++n)
      if (share.NodeNumber[n] == whole.Traction.Prescribed.back().Node) {
        EXPECT_EQ(supports.Value[2 * n], 0.5) << "the last prescribed line holds";
      }
  }
}

} // namespace
} // namespace orvanesolve::testing
