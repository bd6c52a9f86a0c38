#include "solver/LocalChecks.h"

#include "analysis/HeldCheck.h"
#include "analysis/TriangleShape.h"
#include "analysis/UnionFind.h"
#include "solver/JobChecks.h"
#include "solver/RankExchange.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <numeric>
#include <type_traits>
#include <utility>

namespace orvanesolve {
namespace {

using orvane::TUnionFind;

using TWords = std::vector<std::int64_t>;

struct TComm {
  MPI_Comm Comm = PETSC_COMM_WORLD;
  int Rank = 0;
  int Size = 1;
  std::vector<std::int64_t> FirstRows; // per rank
  explicit TComm(const TLocalJob& job) {
    CheckMpi(MPI_Comm_rank(Comm, &Rank));
    CheckMpi(MPI_Comm_size(Comm, &Size));
    FirstRows.resize(static_cast<std::size_t>(Size));
    CheckMpi(MPI_Allgather(&job.FirstRow, 1, MPI_INT64_T, FirstRows.data(), 1, MPI_INT64_T, Comm));
  }
  // The last rank whose range starts at or before the row: ranks with an
  // empty range share their start with the next one.
  int OwnerOf(std::int64_t row) const {
    return static_cast<int>(std::upper_bound(FirstRows.begin(), FirstRows.end(), row) -
                            FirstRows.begin()) -
           1;
  }
};

int Count(std::size_t n) {
  return static_cast<int>(n);
}

std::vector<int> Offsets(const std::vector<int>& counts) {
  std::vector<int> offsets(counts.size(), 0);
  for (std::size_t r = 1; r < counts.size(); ++r)
    offsets[r] = offsets[r - 1] + counts[r - 1];
  return offsets;
}

// Each rank's words to every other rank; what the others sent to this one,
// in rank order.
TWords Exchange(const TComm& c, const std::vector<TWords>& out) {
  std::vector<int> sendCounts(static_cast<std::size_t>(c.Size)), recvCounts(sendCounts.size());
  TWords flat;
  for (std::size_t r = 0; r < out.size(); ++r) {
    sendCounts[r] = Count(out[r].size());
    flat.insert(flat.end(), out[r].begin(), out[r].end());
  }
  CheckMpi(MPI_Alltoall(sendCounts.data(), 1, MPI_INT, recvCounts.data(), 1, MPI_INT, c.Comm));
  const std::vector<int> sendAt = Offsets(sendCounts), recvAt = Offsets(recvCounts);
  TWords in(static_cast<std::size_t>(recvAt.back() + recvCounts.back()));
  CheckMpi(MPI_Alltoallv(flat.data(), sendCounts.data(), sendAt.data(), MPI_INT64_T, in.data(),
                         recvCounts.data(), recvAt.data(), MPI_INT64_T, c.Comm));
  return in;
}

// Every rank's values one after the other on rank 0 (nothing elsewhere).
template <typename T> std::vector<T> GatherOnRoot(const TComm& c, const std::vector<T>& mine) {
  const MPI_Datatype type = std::is_same_v<T, double> ? MPI_DOUBLE : MPI_INT64_T;
  const int count = Count(mine.size());
  std::vector<int> counts(static_cast<std::size_t>(c.Size));
  CheckMpi(MPI_Gather(&count, 1, MPI_INT, counts.data(), 1, MPI_INT, 0, c.Comm));
  const std::vector<int> at = Offsets(counts);
  std::vector<T> all(c.Rank == 0 ? static_cast<std::size_t>(at.back() + counts.back()) : 0);
  CheckMpi(
      MPI_Gatherv(mine.data(), count, type, all.data(), counts.data(), at.data(), type, 0, c.Comm));
  return all;
}

std::size_t Index(std::int64_t i) {
  return static_cast<std::size_t>(i);
}

bool Owns(const TLocalJob& job, std::int64_t row) {
  return row >= job.FirstRow && row < job.EndRow;
}

// Each rank's triangles joined through common mid-side nodes it holds:
// pieces of parts, numbered over all ranks (rank 0's first) in the order of
// their first triangles on each rank.
struct TPieces {
  std::vector<std::int64_t> PieceOf;      // per local element, the global piece number
  std::vector<std::int64_t> FirstElement; // per local piece, the file number of its first triangle
  std::int64_t Offset = 0;                // the global number of the first local piece
};

TPieces LocalPieces(const TComm& c, const TLocalJob& job) {
  const std::size_t ne = job.Elements.size();
  TUnionFind joined(ne);
  std::vector<std::int64_t> firstAtMid(job.Nodes.size(), -1);
  for (std::size_t e = 0; e < ne; ++e)
    for (std::size_t i = 3; i < 6; ++i) {
      auto& first = firstAtMid[Index(job.Elements[e].Nodes[i])];
      if (first < 0)
        first = static_cast<std::int64_t>(e);
      else
        joined.Join(Index(first), e);
    }
  TPieces pieces;
  pieces.PieceOf.resize(ne);
  std::vector<std::int64_t> pieceOfRoot(ne, -1);
  for (std::size_t e = 0; e < ne; ++e) {
    const std::size_t root = joined.Find(e);
    if (pieceOfRoot[root] < 0) {
      pieceOfRoot[root] = static_cast<std::int64_t>(pieces.FirstElement.size());
      pieces.FirstElement.push_back(job.ElementNumber[e]);
    }
    pieces.PieceOf[e] = pieceOfRoot[root];
  }
  const auto mine = static_cast<std::int64_t>(pieces.FirstElement.size());
  CheckMpi(MPI_Exscan(&mine, &pieces.Offset, 1, MPI_INT64_T, MPI_SUM, c.Comm));
  if (c.Rank == 0)
    pieces.Offset = 0; // MPI_Exscan leaves rank 0's result undefined
  for (std::int64_t& p : pieces.PieceOf)
    p += pieces.Offset;
  return pieces;
}

// Pairs of pieces (of different ranks) that name a common mid-side node:
// each rank tells the owner of a ghost mid-side node which of its pieces
// names it, and the owner pairs them with the first piece that names it.
TWords CrossRankJoins(const TComm& c, const TLocalJob& job, const TPieces& pieces) {
  std::vector<TWords> out(static_cast<std::size_t>(c.Size));
  std::vector<std::int64_t> atMid(Index(job.Owned()), -1); // per owned row, a piece naming it
  for (std::size_t e = 0; e < job.Elements.size(); ++e)
    for (std::size_t i = 3; i < 6; ++i) {
      const std::int64_t row = job.NodeRow[Index(job.Elements[e].Nodes[i])];
      if (Owns(job, row)) {
        if (atMid[Index(row - job.FirstRow)] < 0)
          atMid[Index(row - job.FirstRow)] = pieces.PieceOf[e];
      } else {
        TWords& to = out[Index(c.OwnerOf(row))];
        to.push_back(row);
        to.push_back(pieces.PieceOf[e]);
      }
    }
  const TWords in = Exchange(c, out);
  TWords joins;
  for (std::size_t k = 0; k + 1 < in.size(); k += 2) {
    std::int64_t& first = atMid[Index(in[k] - job.FirstRow)];
    if (first < 0)
      first = in[k + 1];
    else if (first != in[k + 1]) {
      joins.push_back(first);
      joins.push_back(in[k + 1]);
    }
  }
  return joins;
}

// Parts numbered over the whole job, in the order of their pieces rather
// than of their first triangles: the decision does not depend on how the
// parts are numbered.
struct TParts {
  std::vector<std::size_t> PartOf; // per local element
  std::size_t Count = 0;
  TWords FirstElement; // per part, on rank 0 only
};

TParts FindParts(const TComm& c, const TLocalJob& job) {
  const TPieces pieces = LocalPieces(c, job);
  const TWords joins = GatherOnRoot(c, CrossRankJoins(c, job, pieces));
  const TWords firstElements = GatherOnRoot(c, pieces.FirstElement);
  TWords partOfPiece; // on rank 0, per global piece
  TParts parts;
  if (c.Rank == 0) {
    TUnionFind joined(firstElements.size());
    for (std::size_t k = 0; k + 1 < joins.size(); k += 2)
      joined.Join(Index(joins[k]), Index(joins[k + 1]));
    std::vector<std::int64_t> first(firstElements.size(), LLONG_MAX); // per root
    for (std::size_t p = 0; p < firstElements.size(); ++p) {
      std::int64_t& f = first[joined.Find(p)];
      f = std::min(f, firstElements[p]);
    }
    std::vector<std::int64_t> partOfRoot(firstElements.size(), -1);
    for (std::size_t p = 0; p < firstElements.size(); ++p)
      if (joined.Find(p) == p) {
        partOfRoot[p] = static_cast<std::int64_t>(parts.FirstElement.size());
        parts.FirstElement.push_back(first[p]);
      }
    partOfPiece.resize(firstElements.size());
    for (std::size_t p = 0; p < firstElements.size(); ++p)
      partOfPiece[p] = partOfRoot[joined.Find(p)];
  }
  auto count = static_cast<std::int64_t>(parts.FirstElement.size());
  CheckMpi(MPI_Bcast(&count, 1, MPI_INT64_T, 0, c.Comm));
  parts.Count = Index(count);

  const int mine = Count(pieces.FirstElement.size());
  std::vector<int> counts(static_cast<std::size_t>(c.Size));
  CheckMpi(MPI_Gather(&mine, 1, MPI_INT, counts.data(), 1, MPI_INT, 0, c.Comm));
  const std::vector<int> at = Offsets(counts);
  TWords myParts(pieces.FirstElement.size());
  CheckMpi(MPI_Scatterv(partOfPiece.data(), counts.data(), at.data(), MPI_INT64_T, myParts.data(),
                        mine, MPI_INT64_T, 0, c.Comm));
  parts.PartOf.resize(job.Elements.size());
  for (std::size_t e = 0; e < parts.PartOf.size(); ++e)
    parts.PartOf[e] = Index(myParts[Index(pieces.PieceOf[e] - pieces.Offset)]);
  return parts;
}

// The nodes that elements of several parts name, found by each node's owner
// from what every rank tells it, keyed by the node's file number so that
// the sums over hinges run in the same order as on one process.
std::vector<orvane::TPartGraph::THinge> FindHinges(const TComm& c, const TLocalJob& job,
                                                   const std::vector<std::size_t>& partOf) {
  constexpr std::int64_t kNone = -1, kMany = -2;
  // Per local node, the one part whose elements name it here, or many.
  std::vector<std::int64_t> nodePart(job.Nodes.size(), kNone);
  for (std::size_t e = 0; e < job.Elements.size(); ++e)
    for (const std::int32_t n : job.Elements[e].Nodes) {
      std::int64_t& p = nodePart[Index(n)];
      const auto part = static_cast<std::int64_t>(partOf[e]);
      p = p == kNone || p == part ? part : kMany;
    }
  // The parts of the nodes that many parts name here, and of every ghost
  // for its owner.
  const auto partsNaming = [&](const std::vector<unsigned char>& wanted) {
    std::vector<std::pair<std::int64_t, std::int64_t>> named; // (row, part)
    for (std::size_t e = 0; e < job.Elements.size(); ++e)
      for (const std::int32_t n : job.Elements[e].Nodes)
        if (wanted[Index(n)])
          named.emplace_back(job.NodeRow[Index(n)], static_cast<std::int64_t>(partOf[e]));
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    return named;
  };
  std::vector<unsigned char> many(job.Nodes.size(), 0);
  for (std::size_t n = 0; n < job.Nodes.size(); ++n)
    many[n] = nodePart[n] == kMany;
  std::vector<TWords> out(static_cast<std::size_t>(c.Size));
  const auto tell = [&](std::int64_t row, std::int64_t part) {
    TWords& to = out[Index(c.OwnerOf(row))];
    to.push_back(row);
    to.push_back(part);
  };
  std::vector<std::pair<std::int64_t, std::int64_t>> shared = partsNaming(many);
  for (const auto& [row, part] : shared)
    if (!Owns(job, row))
      tell(row, part);
  for (std::size_t n = Index(job.Owned()); n < job.Nodes.size(); ++n)
    if (nodePart[n] >= 0)
      tell(job.NodeRow[n], nodePart[n]);
  const TWords in = Exchange(c, out);
  // What other ranks name meets what this rank names at the owned nodes.
  for (std::size_t k = 0; k + 1 < in.size(); k += 2) {
    const std::size_t n = Index(in[k] - job.FirstRow);
    if (nodePart[n] != in[k + 1]) {
      if (nodePart[n] >= 0)
        shared.emplace_back(in[k], nodePart[n]);
      nodePart[n] = nodePart[n] == kNone ? in[k + 1] : kMany;
      shared.emplace_back(in[k], in[k + 1]);
    }
  }
  std::sort(shared.begin(), shared.end());
  shared.erase(std::unique(shared.begin(), shared.end()), shared.end());
  std::vector<orvane::TPartGraph::THinge> hinges;
  for (const auto& [row, part] : shared) {
    if (!Owns(job, row) || nodePart[Index(row - job.FirstRow)] != kMany)
      continue;
    const std::size_t local = Index(row - job.FirstRow);
    hinges.push_back({job.NodeNumber[local], Index(part), job.Nodes[local].X, job.Nodes[local].Y});
  }
  return hinges;
}

// Each part's whole box on every rank (min and max are exact in any order).
std::vector<orvane::TPartBox> PartBoxes(const TComm& c, const TLocalJob& job,
                                        const std::vector<std::size_t>& partOf, std::size_t parts) {
  std::vector<orvane::TPartBox> local(parts);
  for (std::size_t e = 0; e < job.Elements.size(); ++e)
    for (const std::int32_t n : job.Elements[e].Nodes)
      local[partOf[e]].Add(job.Nodes[Index(n)].X, job.Nodes[Index(n)].Y);
  std::vector<double> lows(4 * parts), all(4 * parts);
  for (std::size_t p = 0; p < parts; ++p) {
    lows[4 * p] = local[p].MinX;
    lows[4 * p + 1] = local[p].MinY;
    lows[4 * p + 2] = -local[p].MaxX;
    lows[4 * p + 3] = -local[p].MaxY;
  }
  CheckMpi(MPI_Allreduce(lows.data(), all.data(), Count(all.size()), MPI_DOUBLE, MPI_MIN, c.Comm));
  std::vector<orvane::TPartBox> boxes(parts);
  for (std::size_t p = 0; p < parts; ++p) {
    boxes[p].MinX = all[4 * p];
    boxes[p].MinY = all[4 * p + 1];
    boxes[p].MaxX = -all[4 * p + 2];
    boxes[p].MaxY = -all[4 * p + 3];
  }
  return boxes;
}

// What each part's own held directions hold, summed on rank 0. A node
// counts once for each element of its part that names it, as on one
// process, and every element is on one rank; but the ranks' partial sums
// add up in another order than one process's, so a Gram may differ from
// the serial one in its last bits. Only a part whose held directions all
// but line up (a rank test at its threshold) could be judged otherwise.
std::vector<orvane::THeldGram> OwnSupports(const TComm& c, const TLocalJob& job,
                                           const std::vector<std::size_t>& partOf,
                                           const std::vector<orvane::TPartBox>& boxes) {
  std::vector<orvane::THeldGram> local(boxes.size());
  for (std::size_t e = 0; e < job.Elements.size(); ++e) {
    const std::size_t p = partOf[e];
    for (const std::int32_t n : job.Elements[e].Nodes) {
      const TNode& node = job.Nodes[Index(n)];
      boxes[p].AddHeld(local[p], node.X, node.Y, node.CodeX == 0, node.CodeY == 0);
    }
  }
  std::vector<double> mine(9 * boxes.size()), sum(c.Rank == 0 ? mine.size() : 0);
  for (std::size_t p = 0; p < boxes.size(); ++p)
    std::copy(local[p].G.begin(), local[p].G.end(),
              mine.begin() + static_cast<std::ptrdiff_t>(9 * p));
  CheckMpi(MPI_Reduce(mine.data(), sum.data(), Count(mine.size()), MPI_DOUBLE, MPI_SUM, 0, c.Comm));
  std::vector<orvane::THeldGram> own(c.Rank == 0 ? boxes.size() : 0);
  for (std::size_t p = 0; p < own.size(); ++p)
    std::copy(sum.begin() + static_cast<std::ptrdiff_t>(9 * p),
              sum.begin() + static_cast<std::ptrdiff_t>(9 * p + 9), own[p].G.begin());
  return own;
}

} // namespace

void CheckMaterialsOnRanks(const TLocalJob& job, TPlaneMode mode) {
  std::vector<unsigned char> used(job.Materials.size(), 0);
  for (const TElement& e : job.Elements)
    used[static_cast<std::size_t>(e.Material - 1)] = 1;
  CheckMpi(MPI_Allreduce(MPI_IN_PLACE, used.data(), Count(used.size()), MPI_UNSIGNED_CHAR, MPI_MAX,
                         PETSC_COMM_WORLD));
  CheckMaterials(job.Materials, used, mode);
}

void CheckTrianglesOnRanks(const TLocalJob& job) {
  const TComm c(job);
  const auto found = orvane::FirstMisshapenElement(CheckMeshOf(job.Nodes, job.Elements, {}));
  // The first in the file wins, whatever its fault, as on one process.
  struct {
    int Element;
    int Rank;
  } mine{found ? job.ElementNumber[found->Element] : INT_MAX, c.Rank}, first{};
  CheckMpi(MPI_Allreduce(&mine, &first, 1, MPI_2INT, MPI_MINLOC, c.Comm));
  if (first.Element == INT_MAX)
    return;
  std::int64_t words[4] = {0, 0, 0, 0}; // corner nodes, then the fault
  if (c.Rank == first.Rank) {
    for (std::size_t i = 0; i < 3; ++i)
      words[i] = job.NodeNumber[Index(job.Elements[found->Element].Nodes[i])];
    words[3] = static_cast<std::int64_t>(found->Fault);
  }
  CheckMpi(MPI_Bcast(words, 4, MPI_INT64_T, first.Rank, c.Comm));
  throw ESolverError(MisshapenTriangleMessage(first.Element, {words[0], words[1], words[2]},
                                              static_cast<orvane::TShapeFault>(words[3])));
}

void CheckHeldOnRanks(const TLocalJob& job) {
  const TComm c(job);
  const TParts parts = FindParts(c, job);
  const std::vector<orvane::TPartBox> boxes = PartBoxes(c, job, parts.PartOf, parts.Count);
  const std::vector<orvane::THeldGram> own = OwnSupports(c, job, parts.PartOf, boxes);
  const std::vector<orvane::TPartGraph::THinge> mine = FindHinges(c, job, parts.PartOf);
  TWords hingeWords;
  std::vector<double> hingePlaces;
  for (const auto& h : mine) {
    hingeWords.insert(hingeWords.end(), {h.Node, static_cast<std::int64_t>(h.Part)});
    hingePlaces.insert(hingePlaces.end(), {h.X, h.Y});
  }
  hingeWords = GatherOnRoot(c, hingeWords);
  hingePlaces = GatherOnRoot(c, hingePlaces);

  std::int64_t verdict = -1; // the unheld part's first element, or none
  if (c.Rank == 0) {
    orvane::TPartGraph graph;
    graph.Parts.resize(parts.Count);
    for (std::size_t p = 0; p < parts.Count; ++p)
      graph.Parts[p] = {Index(parts.FirstElement[p]), boxes[p], own[p]};
    for (std::size_t k = 0; k + 1 < hingeWords.size(); k += 2)
      graph.Hinges.push_back(
          {hingeWords[k], Index(hingeWords[k + 1]), hingePlaces[k], hingePlaces[k + 1]});
    if (const auto found = orvane::FirstUnheldPart(graph))
      verdict = static_cast<std::int64_t>(found->FirstElement);
  }
  CheckMpi(MPI_Bcast(&verdict, 1, MPI_INT64_T, 0, c.Comm));
  if (verdict >= 0)
    throw ESolverError(UnheldPartMessage(verdict));
}

} // namespace orvanesolve
