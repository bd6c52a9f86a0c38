// The same job on one and two MPI ranks, factorized and iterated: the
// results agree to 1e-8 of each column's scale, also for a material close
// to incompressible, with nodes that no triangle uses, and with the
// preconditioner chosen from the options database.

#include "SolverJob.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orvanesolve::testing {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;

// A skewed block of two materials, held at its base, pushed sideways at a
// prescribed displacement on its left, loaded on top and by its weight.
TJob MixedJob(double possionRate, int unused = 0) {
  const TGrid g{10, 8, 5.0, 4.0};
  TJob job = GridJob(g);
  Distort(job, g, 0.3, 11, true);
  job.Materials = {{3.0e4, possionRate, 18.0}, {9.0e4, 0.25, 24.0}};
  for (std::size_t e = 0; e < job.Elements.size(); ++e)
    if ((e / 2) % 3 == 0)
      job.Elements[e][6] = 2;
  for (int i = 0; i < g.Columns(); ++i) {
    TJobNode& n = job.Nodes[static_cast<std::size_t>(g.Node(i, 0))];
    n.CodeX = n.CodeY = 0;
  }
  for (int j = 1; j < g.Rows(); ++j) {
    TJobNode& n = job.Nodes[static_cast<std::size_t>(g.Node(0, j))];
    n.CodeX = 0;
    n.HeldX = 1e-3 * n.Y;
  }
  LoadBottomOrTop(job, g, g.Rows() - 1, -1, 120.0, 35.0);
  // Appended last, the last rank owns them; one held, one at rest.
  for (int k = 0; k < unused; ++k)
    job.Nodes.push_back({-2.0 - k, 1.0, k == 0 ? 0 : 1, 1, 0.125, 0.0});
  return job;
}

using TRows = std::vector<std::array<double, 8>>;

// Largest difference per column, over the column kind's scale.
double Mismatch(const TRows& a, const TRows& b) {
  std::array<double, 8> scale{}, diff{};
  for (std::size_t n = 0; n < a.size(); ++n)
    for (std::size_t k = 0; k < 8; ++k) {
      scale[k] = std::max(scale[k], std::abs(a[n][k]));
      diff[k] = std::max(diff[k], std::abs(a[n][k] - b[n][k]));
    }
  const double displacement = std::max(scale[2], scale[3]);
  const double stress = std::max({scale[0], scale[4], scale[5], scale[6], scale[7]});
  double worst = diff[1] / scale[1];
  for (std::size_t k : {2u, 3u})
    worst = std::max(worst, diff[k] / displacement);
  for (std::size_t k : {0u, 4u, 5u, 6u, 7u})
    worst = std::max(worst, diff[k] / stress);
  return worst;
}

struct TWay {
  std::vector<std::string> Args;
  int Ranks;
};

std::string Joined(const std::vector<std::string>& args) {
  std::string all;
  for (const std::string& a : args)
    all += (all.empty() ? "" : " ") + a;
  return all;
}

void ExpectAgreement(double possionRate, const std::vector<TWay>& ways, int unused = 0) {
  TTempFolder folder;
  const TJob job = MixedJob(possionRate, unused);
  WriteJob(job, folder.Path());
  const TResult reference = RunSolver(folder.Path(), {"--direct"}, 1);
  ASSERT_EQ(reference.Process.status, 0) << reference.Process.out << reference.Process.err;
  ASSERT_EQ(reference.Rows.size(), job.Nodes.size());
  for (const TWay& way : ways) {
    const TResult r = RunSolver(folder.Path(), way.Args, way.Ranks);
    ASSERT_EQ(r.Process.status, 0)
        << Joined(way.Args) << " on " << way.Ranks << ": " << r.Process.out << r.Process.err;
    ASSERT_EQ(r.Rows.size(), job.Nodes.size());
    EXPECT_LE(Mismatch(reference.Rows, r.Rows), 1e-8)
        << Joined(way.Args) << " on " << way.Ranks << " ranks";
  }
}

TEST(Engines, OneAndTwoRanksDirectAndIterativeAgree) {
  ExpectAgreement(0.3, {{{"--direct"}, 2}, {{"--iterative"}, 1}, {{"--iterative"}, 2}});
}

// The factorization on two ranks gives the one-rank file byte for byte,
// every time: the ranks assemble the same K and f, the factor is made on one
// of them, and the ranks' rows are the one-rank rows.
TEST(Engines, TheDirectResultFileIsTheSameOnOneAndTwoRanks) {
  TTempFolder folder;
  WriteJob(MixedJob(0.3), folder.Path());
  ASSERT_EQ(RunSolver(folder.Path(), {"--direct"}, 1).Process.status, 0);
  const std::string one = ReadBytes(folder / "data.plr");
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(RunSolver(folder.Path(), {"--direct"}, 2).Process.status, 0);
    EXPECT_EQ(ReadBytes(folder / "data.plr"), one) << "run " << run;
  }
}

TEST(Engines, IterationKeepsUpWithFactorizationNearlyIncompressible) {
  ExpectAgreement(0.499, {{{"--iterative"}, 1}});
}

// The two-level preconditioner is the default; the single algebraic
// multigrid stays one option away.
TEST(Engines, PreconditionersFromTheOptionsDatabaseAgree) {
  ExpectAgreement(0.3, {{{"--iterative", "-pc_type", "gamg"}, 1},
                        {{"--iterative", "-pc_type", "gamg"}, 2},
                        {{"--iterative", "-mg_levels_pc_type", "sor"}, 2}});
}

// A node that no triangle uses is a coarse node on its own.
TEST(Engines, NodesOutsideEveryTriangleIterate) {
  ExpectAgreement(0.3, {{{"--iterative"}, 1}, {{"--iterative"}, 2}}, 2);
}

} // namespace
} // namespace orvanesolve::testing
