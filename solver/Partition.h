#pragma once
// Which rank assembles which triangle, and which rank owns which row, when
// the job runs on several ranks. Every function here is collective over its
// communicator and holds only this rank's share of the mesh plus a few
// numbers per rank: no rank ever sees an array over all nodes or triangles.
//
// The triangles are split by recursive coordinate bisection: the ranks are
// halved, the triangles cut across the longer side of their bounding box at
// the centroid that puts the right number on each side, and so on. Centroids
// that tie along the cut are ordered by the other coordinate and then by
// the triangle's file number, so the answer depends on the triangles alone,
// not on how they were shared out at the start nor on any timing.
//
// Rows: a node belongs to the lowest rank holding a triangle that names it;
// each rank's rows are contiguous and, within the rank, follow the nodes'
// file numbers. The files keep Orvane's numbers throughout.

#include <mpi.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace orvanesolve {

struct TTriangleSite {
  double X = 0.0; // centroid
  double Y = 0.0;
  std::int32_t Number = 0; // 0-based in the element file
};

// Per local triangle, the rank it goes to. Rank r gets
// floor(N (r + 1) / P) - floor(N r / P) of the N triangles. The exact count
// may cut through a column of triangles, which leaves a step in the cut.
std::vector<int> PartitionTriangles(MPI_Comm comm, const std::vector<TTriangleSite>& triangles);

// The rank whose contiguous range of file numbers holds `node` when the
// `nodes` are split as evenly as possible, the first ranks taking one more
// (the split of FirstRowOf in solver/LocalJob): where a node's owner is
// decided.
int HomeRankOf(std::int64_t node, std::int64_t nodes, int ranks);

struct TNodeRenumbering {
  std::int64_t FirstRow = 0; // first owned row
  std::int64_t EndRow = 0;   // one past the last owned row
  // The nodes this rank named, with the nodes no rank named whose home is
  // this rank (they are owned here), in increasing file number, and their rows.
  std::vector<std::int32_t> Number;
  std::vector<std::int64_t> Row;

  std::int64_t Owned() const { return EndRow - FirstRow; }
  // The row of a node in Number; -1 for a node this rank does not know.
  std::int64_t RowOf(std::int32_t number) const;
};

// `named`: the file numbers of the nodes this rank's triangles name (in any
// order, repeats allowed), after the triangles went to their ranks; taken
// by value so that a caller done with the list can move it in. A number
// outside 0 .. nodes - 1 on any rank raises ESolverError on every rank.
TNodeRenumbering RenumberNodes(MPI_Comm comm, std::int32_t nodes, std::vector<std::int32_t> named);

// The all-to-all under SendToRanks: how many items each rank sends this
// one, and the items themselves, grouped by destination and by source.
std::vector<int> ReceiveCounts(MPI_Comm comm, const std::vector<int>& sendCounts);
void ExchangeGrouped(MPI_Comm comm, const void* grouped, const std::vector<int>& sendCounts,
                     void* received, const std::vector<int>& receiveCounts, std::size_t itemSize);

// Items bound for ranks to[i], grouped by destination (in the items' order
// within one): how many go to each rank and each item's place.
struct TGrouping {
  std::vector<int> Counts;
  std::vector<std::size_t> Place;
};
TGrouping GroupByRank(MPI_Comm comm, const std::vector<int>& to);

// Sends items[i] to rank to[i]; returns what this rank received, by sending
// rank and, from one rank, in the order sent. Plain data only.
template <typename T>
std::vector<T> SendToRanks(MPI_Comm comm, const std::vector<T>& items, const std::vector<int>& to) {
  static_assert(std::is_trivially_copyable_v<T>);
  const TGrouping g = GroupByRank(comm, to);
  const std::vector<int>& counts = g.Counts;
  std::vector<T> grouped(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    grouped[g.Place[i]] = items[i];
  const std::vector<int> receive = ReceiveCounts(comm, counts);
  std::size_t total = 0;
  for (int c : receive)
    total += static_cast<std::size_t>(c);
  std::vector<T> out(total);
  ExchangeGrouped(comm, grouped.data(), counts, out.data(), receive, sizeof(T));
  return out;
}

} // namespace orvanesolve
