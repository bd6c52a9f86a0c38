#pragma once
// One rank's share of the job. The rank owns a contiguous range of block
// rows (nodes) of the distributed system and a set of triangles, each
// triangle owned by one rank; it holds those triangles, the other ranks'
// triangles that touch its rows (the halo), the nodes all of them touch and
// the owned nodes, and nothing of the rest of the mesh. Node and element
// numbers of the files stay with every local item, so that messages and the
// result file use Orvane's numbering whatever the distribution; rows need
// not follow node numbers (solver/DistributedInput places them).
//
// Local node indices: the owned nodes first, rows FirstRow .. EndRow - 1 in
// order, then the ghosts (nodes of local triangles or loaded edges that
// another rank owns) in increasing row order.

#include "solver/JobChecks.h"
#include "solver/SolverInput.h"

#include <cstdint>
#include <vector>

namespace orvanesolve {

struct TLocalJob {
  TRunDescription Run;
  std::vector<TMaterial> Materials; // the whole list, on every rank
  std::int64_t NodeCount = 0;       // of the whole job
  std::int64_t ElementCount = 0;
  std::int64_t FirstRow = 0; // first owned block row
  std::int64_t EndRow = 0;   // one past the last owned block row
  std::vector<TNode> Nodes;
  std::vector<std::int32_t> NodeNumber; // per local node, 0-based in the node file
  std::vector<std::int64_t> NodeRow;    // per local node, its block row
  // The rows of the nodes whose numbers fall in this rank's even share of
  // the node numbers (FirstRowOf), in number order: where the file's order
  // meets the rows.
  std::vector<std::int64_t> HomeRow;
  std::vector<TElement> Elements;          // node indices local; in element-file order
  std::vector<std::int32_t> ElementNumber; // per local element, 0-based in the element file
  // The other ranks' triangles that name an owned node. A rank sums its own
  // rows over every triangle that touches them, in the element file's order,
  // so that its stiffness, loads and nodal averages are the one-rank sums
  // bit for bit and nothing crosses ranks during assembly.
  std::vector<TElement> HaloElements;
  std::vector<std::int32_t> HaloElementNumber;
  std::vector<int> HaloOwner; // the rank that owns each halo triangle
  // The edge loads that name an owned node, node indices local, in the
  // traction file's order; each rank adds them to its own rows.
  std::vector<TEdgeLoad> EdgeLoads;
  // The prescribed lines for local nodes, node indices local, in the
  // traction file's order; where a node has several, the last holds (the
  // distributed reader keeps only that one).
  std::vector<TPrescribed> Prescribed;

  std::int32_t Owned() const { return static_cast<std::int32_t>(EndRow - FirstRow); }
};

// Calls f(element, file number, index) for the owned and the halo
// triangles together, in the element file's order; `index` counts the owned
// triangles first, then the halo ones (Elements.size() + halo index).
template <typename F> void ForEachTouchingTriangle(const TLocalJob& job, F&& f) {
  const std::size_t owned = job.Elements.size();
  std::size_t a = 0, b = 0;
  while (a < owned || b < job.HaloElements.size()) {
    if (b == job.HaloElements.size() ||
        (a < owned && job.ElementNumber[a] < job.HaloElementNumber[b])) {
      f(job.Elements[a], job.ElementNumber[a], a);
      ++a;
    } else {
      f(job.HaloElements[b], job.HaloElementNumber[b], owned + b);
      ++b;
    }
  }
}

// Which rank owns which rows: n nodes split as evenly as possible, the
// first ranks taking one more.
std::int64_t FirstRowOf(std::int64_t nodes, int rank, int ranks);

// This rank's share of a job that every rank has read whole, split the
// simplest way: rows by node number, a triangle to the rank that owns its
// first corner (and to the halo of every other rank that owns one of its
// nodes), an edge load to every rank that owns one of its nodes. On one
// rank it is the job the reader gives.
TLocalJob ShareOf(const TSolverInput& whole, int rank, int ranks);

// The local index of the node in row `n`, owned or one of `ghosts` (rows,
// sorted); and every triangle's and edge's nodes turned from rows into
// local indices.
std::int32_t LocalIndex(const TLocalJob& job, const std::vector<std::int32_t>& ghosts,
                        std::int32_t n);
void NumberLocally(TLocalJob& job, const std::vector<std::int32_t>& ghosts);

// Held directions and their values per local degree of freedom.
TSupports LocalSupports(const TLocalJob& job);

} // namespace orvanesolve
