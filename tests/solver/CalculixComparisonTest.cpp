// The same mesh, material, supports and loads solved by CalculiX (CPE6, the
// loads given as consistent nodal forces): displacements agree to 1e-6 of
// the largest one. CalculiX prints seven significant digits, so this is
// about as close as its output can show.

#include "Calculix.h"
#include "SolverJob.h"
#include "common/TempFolder.h"
#include "solver/EdgeLoad.h"
#include "solver/Triangle6.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace orvanesolve::testing {
namespace {

using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;

// Forces per degree of freedom of the weight and the edge loads.
std::vector<double> NodalForces(const TJob& job) {
  // EdgeForces reads the nodes as TNode, so the job's nodes and their codes are copied once for
  // every edge.
  std::vector<TNode> nodes;
  for (const TJobNode& n : job.Nodes)
    nodes.push_back({n.X, n.Y, n.CodeX, n.CodeY});
  // f holds two entries per node: index 2*node is x and 2*node+1 is y, with 0-based node numbers.
  std::vector<double> f(2 * nodes.size(), 0.0);
  for (const auto& e : job.Elements) {
    TTriangle6 t;
    // Entries 0 to 5 of an element are 0-based node indices; entry 6 is its 1-based material
    // number.
    for (int k = 0; k < 6; ++k) {
      t.X[static_cast<std::size_t>(k)] =
          nodes[static_cast<std::size_t>(e[static_cast<std::size_t>(k)])].X;
      t.Y[static_cast<std::size_t>(k)] =
          nodes[static_cast<std::size_t>(e[static_cast<std::size_t>(k)])].Y;
    }
    TElementVector fe{};
    BodyForce(t, job.Materials[static_cast<std::size_t>(e[6] - 1)].UnitWeight, fe);
    // k / 2 picks the node and k % 2 the direction: k = 5 goes to node e[2], in y.
    for (std::size_t k = 0; k < 12; ++k)
      f[2 * static_cast<std::size_t>(e[k / 2]) + k % 2] += fe[k];
  }
  for (const TJobEdge& edge : job.Edges) {
    const auto fe =
        EdgeForces({edge.A, edge.M, edge.B, edge.Side, edge.Pressure, edge.Shear}, nodes);
    const int at[3] = {edge.A, edge.M, edge.B};
    for (std::size_t k = 0; k < 6; ++k)
      f[2 * static_cast<std::size_t>(at[k / 2]) + k % 2] += fe[k];
  }
  return f;
}

// Nodes and elements are written 1-based; each material gets its own element set, elastic data and
// section, and the weight reaches CalculiX only through the nodal forces below.
std::string CalculixInput(const TJob& job) {
  std::ostringstream in;
  in.precision(15);
  in << "*NODE, NSET=NALL\n";
  for (std::size_t n = 0; n < job.Nodes.size(); ++n)
    in << n + 1 << ", " << job.Nodes[n].X << ", " << job.Nodes[n].Y << "\n";
  for (std::size_t m = 0; m < job.Materials.size(); ++m) {
    in << "*ELEMENT, TYPE=CPE6, ELSET=E" << m + 1 << "\n";
    for (std::size_t e = 0; e < job.Elements.size(); ++e)
      if (job.Elements[e][6] == static_cast<int>(m + 1)) {
        in << e + 1;
        for (std::size_t k = 0; k < 6; ++k)
          in << ", " << job.Elements[e][k] + 1;
        in << "\n";
      }
    in << "*MATERIAL, NAME=M" << m + 1 << "\n*ELASTIC\n"
       << job.Materials[m].Elastic << ", " << job.Materials[m].PossionRate
       << "\n*SOLID SECTION, ELSET=E" << m + 1 << ", MATERIAL=M" << m + 1 << "\n1.\n";
  }
  in << "*BOUNDARY\n";
  for (std::size_t n = 0; n < job.Nodes.size(); ++n) {
    if (job.Nodes[n].CodeX == 0)
      in << n + 1 << ", 1, 1, " << job.Nodes[n].HeldX << "\n";
    if (job.Nodes[n].CodeY == 0)
      in << n + 1 << ", 2, 2, " << job.Nodes[n].HeldY << "\n";
  }
  in << "*STEP\n*STATIC\n*CLOAD\n";
  // The same consistent forces are given to both programs, so only the solution is compared, not
  // how each one integrates loads.
  const std::vector<double> f = NodalForces(job);
  const double largest = *std::max_element(
      f.begin(), f.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
  in.precision(13);
  in << std::scientific;
  // Forces below 1e-13 of the largest are left out; with a largest force of 100, any force of size
  // 1e-11 or less is dropped.
  for (std::size_t d = 0; d < f.size(); ++d)
    if (std::abs(f[d]) > 1e-13 * std::abs(largest))
      in << d / 2 + 1 << ", " << d % 2 + 1 << ", " << f[d] << "\n";
  in << "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
  return in.str();
}

TEST(Calculix, DisplacementsAgreeOnASkewedBlockOfTwoMaterials) {
  const std::string ccx = Calculix();
  if (ccx.empty())
    GTEST_SKIP() << "ccx (calculix-ccx) not installed";
  const TGrid g{6, 4, 3.0, 2.0};
  TJob job = GridJob(g);
  Distort(job, g, 0.3, 5, true);
  job.Materials = {{2.0e4, 0.3, 18.0}, {6.0e4, 0.2, 25.0}};
  // Elements 0, 5, 10 and so on get the second material.
  for (std::size_t e = 0; e < job.Elements.size(); ++e)
    if (e % 5 == 0)
      job.Elements[e][6] = 2;
  // The bottom row is held in both directions.
  for (int i = 0; i < g.Columns(); ++i) {
    TJobNode& n = job.Nodes[static_cast<std::size_t>(g.Node(i, 0))];
    n.CodeX = n.CodeY = 0;
  }
  // The comma operator keeps both assignments inside the loop; row 0 is already held, and a node
  // at y = 1 is pushed by 2e-3.
  for (int j = 1; j < g.Rows(); ++j) // the left side pushed in by a prescribed displacement
    job.Nodes[static_cast<std::size_t>(g.Node(0, j))]
        .CodeX = 0,
    job.Nodes[static_cast<std::size_t>(g.Node(0, j))].HeldX =
        2e-3 * job.Nodes[static_cast<std::size_t>(g.Node(0, j))].Y;
  LoadBottomOrTop(job, g, g.Rows() - 1, -1, 80.0, 30.0);
  LoadLeftOrRight(job, g, g.Columns() - 1, 1, 40.0, -10.0);

  TTempFolder folder;
  WriteJob(job, folder.Path());
  const TResult ours = RunSolver(folder.Path());
  ASSERT_EQ(ours.Process.status, 0) << ours.Process.out << ours.Process.err;
  WriteBytes(folder / "job.inp", CalculixInput(job));
  // Run in the folder with "-i job", CalculiX reads job.inp and writes job.dat beside it.
  const auto theirs = orvane::testing::RunProcess(ccx, {"-i", "job"}, folder.Path());
  ASSERT_EQ(theirs.status, 0) << theirs.out;
  const auto u = CalculixDisplacements(folder / "job.dat", job.Nodes.size());
  ASSERT_EQ(u.size(), job.Nodes.size());
  // Both tolerances use the largest of our u and v, taken from columns 2 and 3.
  double scale = 0.0;
  for (const auto& row : ours.Rows)
    scale = std::max({scale, std::abs(row[2]), std::abs(row[3])});
  // CalculiX's node numbers are 1-based, hence node - 1 into our rows.
  for (const auto& [node, value] : u)
    for (std::size_t k = 0; k < 2; ++k)
      EXPECT_LE(std::abs(ours.Rows[node - 1][2 + k] - value[k]), 1e-6 * scale)
          << (k == 0 ? "u" : "v") << " at node " << node << ": " << ours.Rows[node - 1][2 + k]
          << " ccx " << value[k];
}

} // namespace
} // namespace orvanesolve::testing
