// The result file written from the ranks' own rows is, byte for byte, the
// file that one rank writes from the whole job: each row is summed over its
// triangles in the same order, and the pieces come in row order.

#include "solver/ResultOutput.h"
#include "RankTesting.h"
#include "SolverJob.h"
#include "common/TempFolder.h"
#include "solver/LocalJob.h"
#include "solver/NodalResults.h"
#include "solver/PlasticResults.h"
#include "solver/RankExchange.h"
#include "solver/ResultFile.h"
#include "solver/SolverError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orvanesolve::testing {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;

// Builds the whole job from a grid made by GridJob and bent by Distort, copying each node's
// coordinates and codes and each element's six node numbers; the material number follows the
// parity of the first node, so a first node of 4 gives material 1 and 7 gives material 2.
TSolverInput SkewedJob(int nx, int ny) {
  const TGrid g{nx, ny, 5.0, 2.0};
  TJob job = GridJob(g);
  Distort(job, g, 0.35, 3);
  TSolverInput in;
  for (const TJobNode& n : job.Nodes)
    in.Nodes.push_back({n.X, n.Y, n.CodeX, n.CodeY});
  for (const auto& e : job.Elements)
    in.Elements.push_back({{e[0], e[1], e[2], e[3], e[4], e[5]}, 1 + (e[0] % 2)});
  in.Materials = {{1000.0, 0.3, 0.0, {}}, {2500.0, 0.2, 0.0, {}}};
  return in;
}

// A field with all strain components, nothing to cancel.
double U(const TNode& n, int c) {
  // Component 0 is a sine of a skewed coordinate and component 1 a quadratic, so the strains vary
  // over the mesh and differ between triangles.
  return c == 0 ? 1e-3 * std::sin(n.X + 0.3 * n.Y) : 2e-3 * n.X * n.Y - 1e-4 * n.Y * n.Y;
}

// Interleaves the two components node by node (x of node 0, y of node 0, x of node 1, ...), so the
// vector is twice as long as whichever node list it is given, a rank's share or the whole job.
std::vector<double> Field(const std::vector<TNode>& nodes) {
  std::vector<double> u;
  for (const TNode& n : nodes)
    for (int c = 0; c < 2; ++c)
      u.push_back(U(n, c));
  return u;
}

// Three grid shapes, from a single cell to a tall thin one, each run in turn on every rank.
TEST(ResultOutput, TheRanksWriteTheOneRankFileByteForByte) {
  for (const auto& [nx, ny] : {std::pair{1, 1}, std::pair{9, 4}, std::pair{2, 13}}) {
    const TSolverInput whole = SkewedJob(nx, ny);
    // Each rank takes its own part of the whole job; every rank goes through the same steps, since
    // the writes below are made by all ranks together.
    const TLocalJob share = ShareOf(whole, Rank(), Ranks());
    // A fresh folder for each shape; its path comes from rank 0, and its destructor holds every
    // rank at a barrier at the end of each pass, after rank 0 has compared the files.
    TSharedFolder folder;
    WriteResultFileOnRanks(folder.Path() + "/ranks.plr",
                           NodalResults(share, TPlaneMode::Strain, Field(share.Nodes)),
                           kResultColumns);
    // The elasto-plastic columns too, with a different state per point.
    std::vector<TPointState> points(3 * share.Elements.size() + 3 * share.HaloElements.size());
    std::vector<TPointState> wholePoints(3 * whole.Elements.size());
    // The state depends only on the element number and point index, so a triangle gets the same
    // state in a rank's share and in the whole job; element 7, point 2 gives plastic strain {7e-4,
    // -4e-5, 3e-6, 1e-5} and equivalent plastic strain 2.2e-3.
    const auto stateOf = [](std::int32_t element, int p) {
      TPointState s;
      s.PlasticStrain = {1e-4 * element, -2e-5 * p, 3e-6, 1e-5 * (element % 3)};
      s.EquivalentPlasticStrain = 1e-3 * (element % 5) + 1e-4 * p;
      return s;
    };
    // Each touched triangle's states go to its slot `at` in the share, keyed by its number in the
    // whole job, so owned and halo triangles both match the whole-job array.
    ForEachTouchingTriangle(share, [&](const TElement&, std::int32_t number, std::size_t at) {
      for (int p = 0; p < 3; ++p)
        points[3 * at + static_cast<std::size_t>(p)] = stateOf(number, p);
    });
    for (std::size_t e = 0; e < whole.Elements.size(); ++e)
      for (int p = 0; p < 3; ++p)
        wholePoints[3 * e + static_cast<std::size_t>(p)] = stateOf(static_cast<std::int32_t>(e), p);
    WriteResultFileOnRanks(folder.Path() + "/plastic.plr",
                           PlasticNodalResults(share, Field(share.Nodes), points),
                           kPlasticResultColumns);
    // Only rank 0 writes the one-rank references and compares them, after its part in the shared
    // writes above.
    if (Rank() == 0) {
      WriteResultFile(folder.Path() + "/one.plr",
                      NodalResults(whole, TPlaneMode::Strain, Field(whole.Nodes)), kResultColumns);
      WriteResultFile(folder.Path() + "/plastic-one.plr",
                      PlasticNodalResults(whole, Field(whole.Nodes), wholePoints),
                      kPlasticResultColumns);
      EXPECT_EQ(ReadBytes(folder.Path() + "/ranks.plr"), ReadBytes(folder.Path() + "/one.plr"));
      EXPECT_EQ(ReadBytes(folder.Path() + "/plastic.plr"),
                ReadBytes(folder.Path() + "/plastic-one.plr"));
    }
  }
}

TEST(ResultOutput, AFolderThatIsNotThereFailsOnEveryRank) {
  TSharedFolder folder;
  const std::string path = folder.Path() + "/missing/data.plr";
  // Every rank reaches the check below, so the failure must reach each rank, not only the one that
  // opens the file.
  std::string failure;
  try {
    WriteResultFileOnRanks(path, std::vector<double>(8, 1.0), kResultColumns);
  } catch (const ESolverError& e) {
    failure = e.what();
  }
  // rfind from position 0 tests for a prefix: the message must start with the path and a colon,
  // while the platform text after it is left open.
  EXPECT_EQ(failure.rfind("Cannot write the result file " + path + ": ", 0), 0u) << failure;
}

} // namespace
} // namespace orvanesolve::testing
