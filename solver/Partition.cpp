#include "solver/Partition.h"

#include "solver/SolverError.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

namespace orvanesolve {

namespace {

int RankOf(MPI_Comm comm) {
  int rank = 0;
  MPI_Comm_rank(comm, &rank);
  return rank;
}

int SizeOf(MPI_Comm comm) {
  int ranks = 1;
  MPI_Comm_size(comm, &ranks);
  return ranks;
}

std::int64_t FirstOf(std::int64_t count, int rank, int ranks) {
  const std::int64_t base = count / ranks;
  const std::int64_t extra = count % ranks;
  return rank * base + std::min<std::int64_t>(rank, extra);
}

// Items already grouped by destination, sendCounts[r] of them for rank r;
// returns the received items grouped by source and how many came from each.
struct TExchanged {
  std::vector<unsigned char> Bytes;
  std::vector<int> Counts;
};

TExchanged Exchange(MPI_Comm comm, const unsigned char* grouped, std::size_t itemSize,
                    const std::vector<int>& sendCounts) {
  const int ranks = SizeOf(comm);
  TExchanged got;
  got.Counts.assign(static_cast<std::size_t>(ranks), 0);
  MPI_Alltoall(sendCounts.data(), 1, MPI_INT, got.Counts.data(), 1, MPI_INT, comm);
  std::vector<int> sendAt(static_cast<std::size_t>(ranks), 0), receiveAt(sendAt);
  std::int64_t received = 0, sent = 0;
  for (int r = 0; r < ranks; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (sent > std::numeric_limits<int>::max() || received > std::numeric_limits<int>::max())
      throw ESolverError("Too many items for one rank to exchange at once");
    sendAt[i] = static_cast<int>(sent);
    receiveAt[i] = static_cast<int>(received);
    sent += sendCounts[i];
    received += got.Counts[i];
  }
  got.Bytes.resize(static_cast<std::size_t>(received) * itemSize);
  // Counted in items, not bytes, so that the int counts of MPI reach further.
  MPI_Datatype item = MPI_DATATYPE_NULL;
  MPI_Type_contiguous(static_cast<int>(itemSize), MPI_BYTE, &item);
  MPI_Type_commit(&item);
  MPI_Alltoallv(grouped, sendCounts.data(), sendAt.data(), item, got.Bytes.data(),
                got.Counts.data(), receiveAt.data(), item, comm);
  MPI_Type_free(&item);
  return got;
}

// The order of centroids along a cut: the coordinate across it, then the
// other one, then the file number, so that no two triangles tie.
struct TKey {
  double Along = 0.0;
  double Other = 0.0;
  std::int32_t Number = 0;
};

bool operator<(const TKey& a, const TKey& b) {
  return std::tie(a.Along, a.Other, a.Number) < std::tie(b.Along, b.Other, b.Number);
}

bool operator==(const TKey& a, const TKey& b) {
  return !(a < b) && !(b < a);
}

struct TItem {
  TKey Key;
  double X = 0.0;
  double Y = 0.0;
  std::int32_t Number = 0;
  std::int32_t Index = 0; // in the caller's vector
  int Part = 0;           // index of its part in the current level
};

// A set of ranks and the triangles they will share; the part's triangles are
// those at global positions [floor(N First / P), floor(N End / P)) of the
// whole order, so halving the ranks halves the count to within one.
struct TPart {
  int First = 0;
  int End = 0;
  bool ByX = true;
};

// What a rank reports of one part's window in a round of the selection.
struct TWindowReport {
  TKey Median;
  std::int64_t Count = 0;
};

// For each part with more than one rank, finds the cut: per rank, the index
// in its sorted range [begin, end) of that part before which the triangles
// go to the lower half, so that `need` triangles in all do. The pivot of a
// round is the median of the ranks' window medians weighted by their
// counts, which drops at least a quarter of the window each round.
std::vector<std::size_t> FindCuts(MPI_Comm comm, const std::vector<TItem>& items,
                                  const std::vector<std::size_t>& begin,
                                  const std::vector<std::size_t>& end,
                                  std::vector<std::int64_t> need) {
  const int ranks = SizeOf(comm);
  const std::size_t parts = begin.size();
  std::vector<std::size_t> lo = begin, hi = end, cut(parts, 0);
  std::vector<bool> done(parts, false);
  std::vector<TWindowReport> mine(parts), all(parts * static_cast<std::size_t>(ranks));
  std::vector<std::int64_t> below(parts), belowAll(parts);
  std::vector<TKey> pivot(parts);
  const auto lessKey = [](const TItem& item, const TKey& key) { return item.Key < key; };
  for (;;) {
    for (std::size_t p = 0; p < parts; ++p) {
      mine[p] = TWindowReport{};
      if (!done[p] && hi[p] > lo[p]) {
        mine[p].Count = static_cast<std::int64_t>(hi[p] - lo[p]);
        mine[p].Median = items[lo[p] + (hi[p] - lo[p]) / 2].Key;
      }
    }
    MPI_Allgather(mine.data(), static_cast<int>(parts * sizeof(TWindowReport)), MPI_BYTE,
                  all.data(), static_cast<int>(parts * sizeof(TWindowReport)), MPI_BYTE, comm);
    bool any = false;
    for (std::size_t p = 0; p < parts; ++p) {
      if (done[p])
        continue;
      std::vector<TWindowReport> reports;
      std::int64_t window = 0;
      for (int r = 0; r < ranks; ++r) {
        const TWindowReport& w = all[static_cast<std::size_t>(r) * parts + p];
        if (w.Count > 0) {
          reports.push_back(w);
          window += w.Count;
        }
      }
      if (need[p] == 0 || need[p] == window) {
        cut[p] = need[p] == 0 ? lo[p] : hi[p];
        done[p] = true;
        continue;
      }
      std::sort(reports.begin(), reports.end(),
                [](const TWindowReport& a, const TWindowReport& b) { return a.Median < b.Median; });
      std::int64_t weight = 0;
      for (const TWindowReport& w : reports) {
        weight += w.Count;
        if (2 * weight >= window) {
          pivot[p] = w.Median;
          break;
        }
      }
      any = true;
    }
    if (!any)
      break;
    for (std::size_t p = 0; p < parts; ++p) {
      below[p] = 0;
      if (done[p])
        continue;
      const auto at =
          std::lower_bound(items.begin() + static_cast<std::ptrdiff_t>(lo[p]),
                           items.begin() + static_cast<std::ptrdiff_t>(hi[p]), pivot[p], lessKey);
      below[p] = (at - items.begin()) - static_cast<std::ptrdiff_t>(lo[p]);
    }
    MPI_Allreduce(below.data(), belowAll.data(), static_cast<int>(parts), MPI_INT64_T, MPI_SUM,
                  comm);
    for (std::size_t p = 0; p < parts; ++p) {
      if (done[p])
        continue;
      const std::size_t at = lo[p] + static_cast<std::size_t>(below[p]);
      if (belowAll[p] == need[p]) {
        cut[p] = at;
        done[p] = true;
      } else if (belowAll[p] < need[p]) {
        // The pivot is some rank's item and no other item equals it: it
        // goes down with everything below it.
        lo[p] = at < hi[p] && items[at].Key == pivot[p] ? at + 1 : at;
        need[p] -= belowAll[p] + 1;
      } else {
        hi[p] = at;
      }
    }
  }
  return cut;
}

} // namespace

int HomeRankOf(std::int64_t node, std::int64_t nodes, int ranks) {
  const std::int64_t base = nodes / ranks;
  const std::int64_t extra = nodes % ranks;
  const std::int64_t bigger = extra * (base + 1);
  if (node < bigger)
    return static_cast<int>(node / (base + 1));
  return static_cast<int>(extra + (node - bigger) / base);
}

std::vector<int> PartitionTriangles(MPI_Comm comm, const std::vector<TTriangleSite>& triangles) {
  const int ranks = SizeOf(comm);
  std::vector<TItem> items(triangles.size());
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    items[i].X = triangles[i].X;
    items[i].Y = triangles[i].Y;
    items[i].Number = triangles[i].Number;
    items[i].Index = static_cast<std::int32_t>(i);
  }
  std::int64_t local = static_cast<std::int64_t>(triangles.size()), total = 0;
  MPI_Allreduce(&local, &total, 1, MPI_INT64_T, MPI_SUM, comm);
  const auto position = [&](int rank) { return total * rank / ranks; };

  std::vector<TPart> parts{TPart{0, ranks, true}};
  for (;;) {
    if (std::all_of(parts.begin(), parts.end(),
                    [](const TPart& p) { return p.End - p.First == 1; }))
      break;
    const std::size_t count = parts.size();
    // Bounding boxes as minima of (x, y, -x, -y).
    const double huge = std::numeric_limits<double>::max();
    std::vector<double> box(4 * count, huge), boxAll(4 * count);
    for (const TItem& item : items) {
      double* b = &box[4 * static_cast<std::size_t>(item.Part)];
      b[0] = std::min(b[0], item.X);
      b[1] = std::min(b[1], item.Y);
      b[2] = std::min(b[2], -item.X);
      b[3] = std::min(b[3], -item.Y);
    }
    MPI_Allreduce(box.data(), boxAll.data(), static_cast<int>(box.size()), MPI_DOUBLE, MPI_MIN,
                  comm);
    for (std::size_t p = 0; p < count; ++p) {
      const double* b = &boxAll[4 * p];
      parts[p].ByX = -b[2] - b[0] >= -b[3] - b[1];
    }
    for (TItem& item : items) {
      const bool byX = parts[static_cast<std::size_t>(item.Part)].ByX;
      item.Key = byX ? TKey{item.X, item.Y, item.Number} : TKey{item.Y, item.X, item.Number};
    }
    std::sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
      return a.Part != b.Part ? a.Part < b.Part : a.Key < b.Key;
    });
    std::vector<std::size_t> begin(count, 0), end(count, 0);
    {
      std::size_t at = 0;
      for (std::size_t p = 0; p < count; ++p) {
        begin[p] = at;
        while (at < items.size() && items[at].Part == static_cast<int>(p))
          ++at;
        end[p] = at;
      }
    }
    std::vector<std::int64_t> need(count, 0);
    for (std::size_t p = 0; p < count; ++p) {
      const TPart& part = parts[p];
      const int middle = part.First + (part.End - part.First) / 2;
      need[p] = part.End - part.First > 1 ? position(middle) - position(part.First) : 0;
    }
    const std::vector<std::size_t> cut = FindCuts(comm, items, begin, end, need);

    std::vector<TPart> next;
    std::vector<int> lower(count), upper(count);
    for (std::size_t p = 0; p < count; ++p) {
      const TPart& part = parts[p];
      if (part.End - part.First == 1) {
        lower[p] = upper[p] = static_cast<int>(next.size());
        next.push_back(part);
        continue;
      }
      const int middle = part.First + (part.End - part.First) / 2;
      lower[p] = static_cast<int>(next.size());
      next.push_back(TPart{part.First, middle, true});
      upper[p] = static_cast<int>(next.size());
      next.push_back(TPart{middle, part.End, true});
    }
    for (std::size_t p = 0; p < count; ++p)
      for (std::size_t i = begin[p]; i < end[p]; ++i)
        items[i].Part = i < cut[p] ? lower[p] : upper[p];
    parts = std::move(next);
  }
  std::vector<int> rank(triangles.size(), 0);
  for (const TItem& item : items)
    rank[static_cast<std::size_t>(item.Index)] = parts[static_cast<std::size_t>(item.Part)].First;
  return rank;
}

std::int64_t TNodeRenumbering::RowOf(std::int32_t number) const {
  const auto at = std::lower_bound(Number.begin(), Number.end(), number);
  if (at == Number.end() || *at != number)
    return -1;
  return Row[static_cast<std::size_t>(at - Number.begin())];
}

TNodeRenumbering RenumberNodes(MPI_Comm comm, std::int32_t nodes,
                               const std::vector<std::int32_t>& named) {
  const int ranks = SizeOf(comm);
  const int me = RankOf(comm);
  std::vector<std::int32_t> asked = named;
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  // Every rank learns of a bad number, so that none waits in a collective.
  int bad = !asked.empty() && (asked.front() < 0 || asked.back() >= nodes) ? 1 : 0, anyBad = 0;
  MPI_Allreduce(&bad, &anyBad, 1, MPI_INT, MPI_MAX, comm);
  if (anyBad != 0)
    throw ESolverError("A triangle names a node outside 1 .. " + std::to_string(nodes));

  // Each node's owner is decided at its home, from the ranks that name it;
  // sorted numbers are already grouped by home.
  std::vector<int> toHome(static_cast<std::size_t>(ranks), 0);
  for (std::int32_t n : asked)
    ++toHome[static_cast<std::size_t>(HomeRankOf(n, nodes, ranks))];
  const TExchanged requests = Exchange(comm, reinterpret_cast<const unsigned char*>(asked.data()),
                                       sizeof(std::int32_t), toHome);
  std::vector<std::int32_t> request(requests.Bytes.size() / sizeof(std::int32_t));
  if (!request.empty())
    std::memcpy(request.data(), requests.Bytes.data(), requests.Bytes.size());

  const std::int64_t homeFirst = FirstOf(nodes, me, ranks);
  const std::int64_t homeEnd = FirstOf(nodes, me + 1, ranks);
  const auto homeCount = static_cast<std::size_t>(homeEnd - homeFirst);
  constexpr int kNobody = std::numeric_limits<int>::max();
  std::vector<int> owner(homeCount, kNobody);
  {
    std::size_t at = 0;
    for (int source = 0; source < ranks; ++source)
      for (int k = 0; k < requests.Counts[static_cast<std::size_t>(source)]; ++k, ++at) {
        int& o = owner[static_cast<std::size_t>(request[at] - homeFirst)];
        o = std::min(o, source);
      }
  }
  std::vector<std::int32_t> orphans;
  std::vector<std::int64_t> owns(static_cast<std::size_t>(ranks), 0);
  for (std::size_t i = 0; i < homeCount; ++i) {
    if (owner[i] == kNobody) {
      owner[i] = me;
      orphans.push_back(static_cast<std::int32_t>(homeFirst + static_cast<std::int64_t>(i)));
    }
    ++owns[static_cast<std::size_t>(owner[i])];
  }
  // A rank's rows run over the homes in order, so its rows at this home
  // start after those it owns at the lower homes.
  std::vector<std::int64_t> ownedTotal(owns.size()), before(owns.size(), 0);
  MPI_Allreduce(owns.data(), ownedTotal.data(), ranks, MPI_INT64_T, MPI_SUM, comm);
  MPI_Exscan(owns.data(), before.data(), ranks, MPI_INT64_T, MPI_SUM, comm);
  if (me == 0)
    std::fill(before.begin(), before.end(), 0);
  std::vector<std::int64_t> firstRow(owns.size() + 1, 0);
  for (std::size_t r = 0; r < owns.size(); ++r)
    firstRow[r + 1] = firstRow[r] + ownedTotal[r];
  std::vector<std::int64_t> row(homeCount);
  for (std::size_t i = 0; i < homeCount; ++i) {
    const auto o = static_cast<std::size_t>(owner[i]);
    row[i] = firstRow[o] + before[o]++;
  }

  std::vector<std::int64_t> answer(request.size());
  for (std::size_t k = 0; k < request.size(); ++k)
    answer[k] = row[static_cast<std::size_t>(request[k] - homeFirst)];
  const TExchanged answers = Exchange(comm, reinterpret_cast<const unsigned char*>(answer.data()),
                                      sizeof(std::int64_t), requests.Counts);

  TNodeRenumbering out;
  out.FirstRow = firstRow[static_cast<std::size_t>(me)];
  out.EndRow = firstRow[static_cast<std::size_t>(me) + 1];
  std::vector<std::int64_t> rows(asked.size());
  if (!rows.empty())
    std::memcpy(rows.data(), answers.Bytes.data(), answers.Bytes.size());
  // Orphans are in no request of this rank, so the two sorted lists merge.
  out.Number.reserve(asked.size() + orphans.size());
  out.Row.reserve(asked.size() + orphans.size());
  std::size_t a = 0, o = 0;
  while (a < asked.size() || o < orphans.size()) {
    if (o == orphans.size() || (a < asked.size() && asked[a] < orphans[o])) {
      out.Number.push_back(asked[a]);
      out.Row.push_back(rows[a++]);
    } else {
      out.Number.push_back(orphans[o]);
      out.Row.push_back(row[static_cast<std::size_t>(orphans[o++] - homeFirst)]);
    }
  }
  return out;
}

std::vector<unsigned char> SendBytesToRanks(MPI_Comm comm, const std::vector<unsigned char>& bytes,
                                            std::size_t itemSize, const std::vector<int>& to) {
  const int ranks = SizeOf(comm);
  std::vector<int> counts(static_cast<std::size_t>(ranks), 0);
  for (int r : to)
    ++counts[static_cast<std::size_t>(r)];
  std::vector<std::size_t> at(static_cast<std::size_t>(ranks), 0);
  for (std::size_t r = 1; r < at.size(); ++r)
    at[r] = at[r - 1] + static_cast<std::size_t>(counts[r - 1]);
  std::vector<unsigned char> grouped(bytes.size());
  for (std::size_t i = 0; i < to.size(); ++i)
    std::memcpy(grouped.data() + itemSize * at[static_cast<std::size_t>(to[i])]++,
                bytes.data() + itemSize * i, itemSize);
  return Exchange(comm, grouped.data(), itemSize, counts).Bytes;
}

} // namespace orvanesolve
