// The shape and held checks on the ranks' shares say on every rank exactly
// what the checks on the whole job say, or nothing when those pass. The
// jobs lie on a grid of 4 x 3 cells (9 x 7 nodes, numbered from 0 row by row), so
// that at 2 ranks (rows 0-31, 32-62) and 3 ranks (0-20, 21-41, 42-62) the
// parts, their held nodes and the nodes where parts are hinged lie across
// the ranks' ranges; a triangle goes to the rank of its first corner, the
// lower left corner of its cell.

#include "solver/LocalChecks.h"
#include "RankTesting.h"
#include "SolverJob.h"
#include "solver/JobChecks.h"
#include "solver/LocalJob.h"
#include "solver/SolverError.h"

#include <gtest/gtest.h>
#include <petscsys.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace orvanesolve::testing {
namespace {

// Node (i, j) lies at (i, j / 2), so that the hinges' x and y differ.
const TGrid kGrid{4, 3, 8.0, 3.0};

int N(int i, int j) {
  return kGrid.Node(i, j);
}

using TCell = std::pair<int, int>; // (cx, cy)

// The grid's triangles of the given cells (all when empty), in the grid's
// order; every node of the grid, none held.
TSolverInput Job(const std::set<TCell>& cells = {}, double distortion = 0.0) {
  TJob job = GridJob(kGrid);
  if (distortion > 0.0)
    Distort(job, kGrid, distortion, 7, true);
  TSolverInput in;
  for (const TJobNode& n : job.Nodes)
    in.Nodes.push_back({n.X, n.Y, 1, 1});
  for (std::size_t e = 0; e < job.Elements.size(); ++e) {
    const int cell = static_cast<int>(e / 2);
    if (!cells.empty() && cells.count({cell % kGrid.Nx, cell / kGrid.Nx}) == 0)
      continue;
    const auto& el = job.Elements[e];
    in.Elements.push_back({{el[0], el[1], el[2], el[3], el[4], el[5]}, el[6]});
  }
  in.Materials = {{1000.0, 0.3, 0.0, {}}};
  return in;
}

std::set<TCell> Block(int cx0, int cx1, int cy0, int cy1) {
  std::set<TCell> cells;
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      cells.insert({cx, cy});
  return cells;
}

std::set<TCell> operator+(std::set<TCell> a, const std::set<TCell>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

void Hold(TSolverInput& in, int i, int j, bool x, bool y) {
  TNode& n = in.Nodes[static_cast<std::size_t>(N(i, j))];
  n.CodeX = x ? 0 : n.CodeX;
  n.CodeY = y ? 0 : n.CodeY;
}

void HoldRow(TSolverInput& in, int i0, int i1, int j) {
  for (int i = i0; i <= i1; ++i)
    Hold(in, i, j, true, true);
}

TSolverInput HeldAtBase(TSolverInput in) {
  HoldRow(in, 0, kGrid.Columns() - 1, 0);
  return in;
}

// Corners 2 and 3 swapped: the nodes run clockwise.
void Invert(TSolverInput& in, std::size_t e) {
  auto& n = in.Elements[e].Nodes;
  n = {n[0], n[2], n[1], n[5], n[4], n[3]};
}

// The element laid along node row j from column i: no area.
void Flatten(TSolverInput& in, std::size_t e, int i, int j) {
  in.Elements[e].Nodes = {N(i, j), N(i + 2, j), N(i + 4, j), N(i + 1, j), N(i + 3, j), N(i + 2, j)};
}

void Reverse(TSolverInput& in) {
  std::reverse(in.Elements.begin(), in.Elements.end());
}

struct TCase {
  const char* Name;
  std::function<TSolverInput()> Build;
  // The start of the whole job's message, empty when the check passes.
  std::string Shape;
  std::string Held;
};

const std::string kUnheld = "The structure is not held: the part that contains element ";

// Misshapen triangles, 0-based: 13 laid flat along row 3 from node 31, its
// corners on both sides of the 2-rank boundary; 23, the last, on the last
// rank; 3 on rank 0.
const TCase kCases[] = {
    {"NoTriangles",
     [] {
       TSolverInput in = Job();
       in.Elements.clear();
       return in;
     },
     "", ""},
    {"GoodMeshHeldAtItsBase", [] { return HeldAtBase(Job()); }, "", ""},
    {"DistortedMeshHeldAtItsBase", [] { return HeldAtBase(Job({}, 0.3)); }, "", ""},
    {"InvertedOnTheLastRank",
     [] {
       TSolverInput in = HeldAtBase(Job());
       Invert(in, 23);
       return in;
     },
     "Element 24 (corner nodes 43, 61, 63) is inverted (its nodes run clockwise or it folds over).",
     ""},
    {"DegenerateAcrossARankBoundary",
     [] {
       TSolverInput in = HeldAtBase(Job());
       Flatten(in, 13, 4, 3);
       return in;
     },
     "Element 14 (corner nodes 32, 34, 36) is degenerate (it has no area).", ""},
    {"DegenerateBeforeInverted",
     [] {
       TSolverInput in = HeldAtBase(Job());
       Flatten(in, 13, 4, 3);
       Invert(in, 23);
       return in;
     },
     "Element 14 (corner nodes 32, 34, 36) is degenerate", ""},
    {"InvertedBeforeDegenerate",
     [] {
       TSolverInput in = HeldAtBase(Job());
       Invert(in, 3);
       Flatten(in, 13, 4, 3);
       return in;
     },
     "Element 4 (corner nodes 3, 21, 23) is inverted", ""},
    // Element 1 is now the grid's last, on the last rank; rank 0 holds
    // later ones that are misshapen too.
    {"FirstInTheFileOnTheLastRank",
     [] {
       TSolverInput in = HeldAtBase(Job());
       Invert(in, 3);
       Flatten(in, 13, 4, 3);
       Invert(in, 23);
       Reverse(in);
       return in;
     },
     "Element 1 (corner nodes 43, 61, 63) is inverted", ""},
    {"NothingHeld", [] { return Job(); }, "", kUnheld + "1 "},
    {"NothingHeldTheFirstElementOnTheLastRank",
     [] {
       TSolverInput in = Job();
       Reverse(in);
       return in;
     },
     "", kUnheld + "1 "},
    {"RollersAlongTheBaseLetItSlide",
     [] {
       TSolverInput in = Job();
       for (int i = 0; i < kGrid.Columns(); ++i)
         Hold(in, i, 0, false, true);
       return in;
     },
     "", kUnheld + "1 "},
    // Held up and down along the left side, which every rank holds nodes
    // of, and sideways at one node of it: the held directions all pass
    // through that node, about which the mesh can still turn.
    {"HeldDirectionsThroughOnePointLeaveATurn",
     [] {
       TSolverInput in = Job();
       for (int j = 0; j < kGrid.Rows(); ++j)
         Hold(in, 0, j, false, true);
       Hold(in, 0, 3, true, false);
       return in;
     },
     "", kUnheld + "1 "},
    {"HeldSidewaysAtTwoHeightsToo",
     [] {
       TSolverInput in = Job();
       for (int j = 0; j < kGrid.Rows(); ++j)
         Hold(in, 0, j, false, true);
       Hold(in, 0, 1, true, false);
       Hold(in, 0, 5, true, false);
       return in;
     },
     "", ""},
    // Two blocks apart: cells 0-1 and cell 3 of each row.
    {"TwoPartsTheRightOneUnheld",
     [] {
       TSolverInput in = Job(Block(0, 1, 0, 2) + Block(3, 3, 0, 2));
       HoldRow(in, 0, 4, 0);
       return in;
     },
     "", kUnheld + "5 "},
    {"TwoPartsTheLeftOneUnheld",
     [] {
       TSolverInput in = Job(Block(0, 1, 0, 2) + Block(3, 3, 0, 2));
       HoldRow(in, 6, 8, 0);
       return in;
     },
     "", kUnheld + "1 "},
    // Cells 0-1 of rows 0-1 and cells 2-3 of row 2 meet at node 40 only,
    // which rank 1 owns; the upper block lies on ranks 1 and 2 at 3 ranks.
    {"UpperBlockHingedAtOneNodeTurns",
     [] {
       TSolverInput in = Job(Block(0, 1, 0, 1) + Block(2, 3, 2, 2));
       HoldRow(in, 0, 4, 0);
       return in;
     },
     "", kUnheld + "9 "},
    {"UpperBlockHingedAndOnARollerInLineWithTheHinge",
     [] {
       TSolverInput in = Job(Block(0, 1, 0, 1) + Block(2, 3, 2, 2));
       HoldRow(in, 0, 4, 0);
       Hold(in, 8, 4, true, false);
       return in;
     },
     "", kUnheld + "9 "},
    {"UpperBlockHingedAndOnARoller",
     [] {
       TSolverInput in = Job(Block(0, 1, 0, 1) + Block(2, 3, 2, 2));
       HoldRow(in, 0, 4, 0);
       Hold(in, 8, 6, false, true);
       return in;
     },
     "", ""},
    {"LowerBlockHangsFromTheHeldUpperOne",
     [] {
       TSolverInput in = Job(Block(0, 1, 0, 1) + Block(2, 3, 2, 2));
       HoldRow(in, 4, 8, 6);
       return in;
     },
     "", kUnheld + "1 "},
    {"LowerBlockHingedToTheUpperOneAndOnARoller",
     [] {
       TSolverInput in = Job(Block(0, 1, 0, 1) + Block(2, 3, 2, 2));
       HoldRow(in, 4, 8, 6);
       Hold(in, 0, 0, true, false);
       return in;
     },
     "", ""},
    // Cells (1,2) and (2,2) hang from cell (0,1) at node 38 and from cell
    // (3,1) at node 42, which rank 2 owns at 3 ranks without holding any
    // triangle that names it.
    {"HeldOnlyThroughHingesToTwoHeldParts",
     [] {
       TSolverInput in = Job(Block(0, 0, 1, 1) + Block(3, 3, 1, 1) + Block(1, 2, 2, 2));
       HoldRow(in, 0, 2, 2);
       HoldRow(in, 6, 8, 2);
       return in;
     },
     "", ""},
    {"HingedToOneHeldPartOnly",
     [] {
       TSolverInput in = Job(Block(0, 0, 1, 1) + Block(3, 3, 1, 1) + Block(1, 2, 2, 2));
       HoldRow(in, 0, 2, 2);
       return in;
     },
     "", kUnheld + "3 "},
};

TEST(LocalChecks, EveryRankSaysWhatTheWholeJobsCheckSays) {
  int rank = 0, ranks = 1;
  MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
  MPI_Comm_size(PETSC_COMM_WORLD, &ranks);
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TSolverInput whole = c.Build();
    const TLocalJob share = ShareOf(whole, rank, ranks);

    const std::string shape = MessageOf([&] { CheckTriangles(whole); });
    EXPECT_EQ(shape.substr(0, c.Shape.size()), c.Shape);
    EXPECT_EQ(shape.empty(), c.Shape.empty()) << shape;
    EXPECT_EQ(MessageOf([&] { CheckTrianglesOnRanks(share); }), shape);

    const std::string held = MessageOf([&] { CheckHeld(whole); });
    EXPECT_EQ(held.substr(0, c.Held.size()), c.Held);
    EXPECT_EQ(held.empty(), c.Held.empty()) << held;
    EXPECT_EQ(MessageOf([&] { CheckHeldOnRanks(share); }), held);
  }
}

} // namespace
} // namespace orvanesolve::testing
