#include "solver/Partition.h"

#include "solver/SolverError.h"

#include <algorithm>
#include <limits>
#include <numeric>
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

// Sorted, repeats dropped, for numbers in [0, 2^31): three counting passes
// of 11 bits each, linear in the six names per triangle that come in.
void SortUnique(std::vector<std::int32_t>& v) {
  std::vector<std::int32_t> other(v.size());
  for (int shift = 0; shift < 33; shift += 11) {
    std::vector<std::size_t> at(2049, 0);
    for (std::int32_t n : v)
      ++at[((static_cast<std::uint32_t>(n) >> shift) & 2047u) + 1];
    for (std::size_t d = 1; d < at.size(); ++d)
      at[d] += at[d - 1];
    for (std::int32_t n : v)
      other[at[(static_cast<std::uint32_t>(n) >> shift) & 2047u]++] = n;
    v.swap(other);
  }
  v.erase(std::unique(v.begin(), v.end()), v.end());
  v.shrink_to_fit();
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

// A triangle as the bisection sorts it: its key (the centroid coordinate
// across the current cut first) and where it came from; 32 bytes.
struct TItem {
  double Along = 0.0;
  double Other = 0.0;
  std::int32_t Number = 0;
  std::int32_t Index = 0; // in the caller's vector
  std::int32_t Part = 0;  // index of its part in the current level
  bool AlongX = true;

  TKey Key() const { return TKey{Along, Other, Number}; }
};

// A set of ranks and the triangles they will share; the part's triangles are
// those at global positions [floor(N First / P), floor(N End / P)) of the
// whole order, so halving the ranks halves the count to within one.
struct TPart {
  int First = 0;
  int End = 0;
  bool ByX = true;
};

// What a rank reports of one part's window in a round of the selection:
// up to kSamples of its keys, evenly spaced, the window's first among them.
constexpr int kSamples = 16;

struct TWindowReport {
  std::int64_t Count = 0;
  std::int32_t Samples = 0;
  TKey Sample[kSamples];
};

// For each part with more than one rank, finds the cut: per rank, the index
// in its sorted range [begin, end) of that part before which the triangles
// go to the lower half, so that `need` triangles in all do. Each round
// every rank samples its window and all count, exactly, how many window
// items lie below each sample; the window then shrinks to the items between
// the two samples around the wanted count, about a sixteenth of it, so a
// million triangles take some six rounds of two collectives each.
std::vector<std::size_t> FindCuts(MPI_Comm comm, const std::vector<TItem>& items,
                                  const std::vector<std::size_t>& begin,
                                  const std::vector<std::size_t>& end,
                                  std::vector<std::int64_t> need) {
  const int ranks = SizeOf(comm);
  const std::size_t parts = begin.size();
  std::vector<std::size_t> lo = begin, hi = end, cut(parts, 0);
  std::vector<bool> done(parts, false);
  std::vector<TWindowReport> mine(parts), all(parts * static_cast<std::size_t>(ranks));
  std::vector<std::vector<TKey>> samples(parts);
  std::vector<std::int64_t> below, belowAll;
  const auto lessKey = [](const TItem& item, const TKey& key) { return item.Key() < key; };
  const auto lowerBound = [&](std::size_t p, const TKey& key) {
    return static_cast<std::size_t>(
        std::lower_bound(items.begin() + static_cast<std::ptrdiff_t>(lo[p]),
                         items.begin() + static_cast<std::ptrdiff_t>(hi[p]), key, lessKey) -
        items.begin());
  };
  for (;;) {
    for (std::size_t p = 0; p < parts; ++p) {
      mine[p] = TWindowReport{};
      const std::size_t count = done[p] ? 0 : hi[p] - lo[p];
      mine[p].Count = static_cast<std::int64_t>(count);
      mine[p].Samples = static_cast<std::int32_t>(std::min<std::size_t>(count, kSamples));
      for (std::int32_t j = 0; j < mine[p].Samples; ++j)
        mine[p].Sample[j] = items[lo[p] + static_cast<std::size_t>(j) * count /
                                              static_cast<std::size_t>(mine[p].Samples)]
                                .Key();
    }
    MPI_Allgather(mine.data(), static_cast<int>(parts * sizeof(TWindowReport)), MPI_BYTE,
                  all.data(), static_cast<int>(parts * sizeof(TWindowReport)), MPI_BYTE, comm);
    below.clear();
    for (std::size_t p = 0; p < parts; ++p) {
      samples[p].clear();
      if (done[p])
        continue;
      std::int64_t window = 0;
      for (int r = 0; r < ranks; ++r) {
        const TWindowReport& w = all[static_cast<std::size_t>(r) * parts + p];
        window += w.Count;
        samples[p].insert(samples[p].end(), w.Sample, w.Sample + w.Samples);
      }
      if (need[p] == 0 || need[p] == window) {
        cut[p] = need[p] == 0 ? lo[p] : hi[p];
        done[p] = true;
        samples[p].clear();
        continue;
      }
      std::sort(samples[p].begin(), samples[p].end());
      for (const TKey& key : samples[p])
        below.push_back(static_cast<std::int64_t>(lowerBound(p, key) - lo[p]));
    }
    if (below.empty())
      break;
    belowAll.assign(below.size(), 0);
    MPI_Allreduce(below.data(), belowAll.data(), static_cast<int>(below.size()), MPI_INT64_T,
                  MPI_SUM, comm);
    std::size_t at = 0;
    for (std::size_t p = 0; p < parts; ++p) {
      const std::vector<TKey>& keys = samples[p];
      if (keys.empty())
        continue;
      // The last sample with at most `need` below it: everything below it
      // goes down; the next sample has more below it, so it and all above
      // go up.
      const std::int64_t* counts = belowAll.data() + at;
      at += keys.size();
      std::size_t i = keys.size();
      while (i > 0 && counts[i - 1] > need[p])
        --i;
      const std::size_t upper = i < keys.size() ? lowerBound(p, keys[i]) : hi[p];
      if (i > 0) {
        lo[p] = lowerBound(p, keys[i - 1]);
        need[p] -= counts[i - 1];
      }
      hi[p] = upper;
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
    items[i].Along = triangles[i].X;
    items[i].Other = triangles[i].Y;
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
      const double x = item.AlongX ? item.Along : item.Other;
      const double y = item.AlongX ? item.Other : item.Along;
      b[0] = std::min(b[0], x);
      b[1] = std::min(b[1], y);
      b[2] = std::min(b[2], -x);
      b[3] = std::min(b[3], -y);
    }
    MPI_Allreduce(box.data(), boxAll.data(), static_cast<int>(box.size()), MPI_DOUBLE, MPI_MIN,
                  comm);
    for (std::size_t p = 0; p < count; ++p) {
      const double* b = &boxAll[4 * p];
      parts[p].ByX = -b[2] - b[0] >= -b[3] - b[1];
    }
    for (TItem& item : items)
      if (item.AlongX != parts[static_cast<std::size_t>(item.Part)].ByX) {
        std::swap(item.Along, item.Other);
        item.AlongX = !item.AlongX;
      }
    std::sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
      return a.Part != b.Part ? a.Part < b.Part : a.Key() < b.Key();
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

TNodeRenumbering RenumberNodes(MPI_Comm comm, std::int32_t nodes, std::vector<std::int32_t> named) {
  const int ranks = SizeOf(comm);
  const int me = RankOf(comm);
  // Every rank learns of a bad number, so that none waits in a collective.
  int bad =
      std::any_of(named.begin(), named.end(), [&](std::int32_t n) { return n < 0 || n >= nodes; })
          ? 1
          : 0;
  int anyBad = 0;
  MPI_Allreduce(&bad, &anyBad, 1, MPI_INT, MPI_MAX, comm);
  if (anyBad != 0)
    throw ESolverError("A triangle names a node outside 1 .. " + std::to_string(nodes));
  std::vector<std::int32_t> asked = std::move(named);
  SortUnique(asked);

  // Each node's owner is decided at its home, from the ranks that name it;
  // sorted numbers are already grouped by home.
  std::vector<int> toHome(static_cast<std::size_t>(ranks), 0);
  for (std::int32_t n : asked)
    ++toHome[static_cast<std::size_t>(HomeRankOf(n, nodes, ranks))];
  const std::vector<int> fromAsker = ReceiveCounts(comm, toHome);
  std::vector<std::int32_t> request(
      static_cast<std::size_t>(std::accumulate(fromAsker.begin(), fromAsker.end(), 0L)));
  ExchangeGrouped(comm, asked.data(), toHome, request.data(), fromAsker, sizeof(std::int32_t));

  const std::int64_t homeFirst = FirstOf(nodes, me, ranks);
  const std::int64_t homeEnd = FirstOf(nodes, me + 1, ranks);
  const auto homeCount = static_cast<std::size_t>(homeEnd - homeFirst);
  constexpr int kNobody = std::numeric_limits<int>::max();
  std::vector<int> owner(homeCount, kNobody);
  {
    std::size_t at = 0;
    for (int source = 0; source < ranks; ++source)
      for (int k = 0; k < fromAsker[static_cast<std::size_t>(source)]; ++k, ++at) {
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
  std::vector<std::int64_t> rows(asked.size());
  ExchangeGrouped(comm, answer.data(), fromAsker, rows.data(), toHome, sizeof(std::int64_t));

  TNodeRenumbering out;
  out.FirstRow = firstRow[static_cast<std::size_t>(me)];
  out.EndRow = firstRow[static_cast<std::size_t>(me) + 1];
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

TGrouping GroupByRank(MPI_Comm comm, const std::vector<int>& to) {
  TGrouping g;
  g.Counts.assign(static_cast<std::size_t>(SizeOf(comm)), 0);
  for (int r : to)
    ++g.Counts[static_cast<std::size_t>(r)];
  std::vector<std::size_t> at(g.Counts.size(), 0);
  for (std::size_t r = 1; r < at.size(); ++r)
    at[r] = at[r - 1] + static_cast<std::size_t>(g.Counts[r - 1]);
  g.Place.resize(to.size());
  for (std::size_t i = 0; i < to.size(); ++i)
    g.Place[i] = at[static_cast<std::size_t>(to[i])]++;
  return g;
}

std::vector<int> ReceiveCounts(MPI_Comm comm, const std::vector<int>& sendCounts) {
  std::vector<int> counts(sendCounts.size(), 0);
  MPI_Alltoall(sendCounts.data(), 1, MPI_INT, counts.data(), 1, MPI_INT, comm);
  return counts;
}

void ExchangeGrouped(MPI_Comm comm, const void* grouped, const std::vector<int>& sendCounts,
                     void* received, const std::vector<int>& receiveCounts, std::size_t itemSize) {
  const std::size_t ranks = sendCounts.size();
  std::vector<int> sendAt(ranks, 0), receiveAt(ranks, 0);
  std::int64_t sent = 0, got = 0;
  for (std::size_t r = 0; r < ranks; ++r) {
    if (sent > std::numeric_limits<int>::max() || got > std::numeric_limits<int>::max())
      throw ESolverError("Too many items for one rank to exchange at once");
    sendAt[r] = static_cast<int>(sent);
    receiveAt[r] = static_cast<int>(got);
    sent += sendCounts[r];
    got += receiveCounts[r];
  }
  // Counted in items, not bytes, so that the int counts of MPI reach further.
  MPI_Datatype item = MPI_DATATYPE_NULL;
  MPI_Type_contiguous(static_cast<int>(itemSize), MPI_BYTE, &item);
  MPI_Type_commit(&item);
  MPI_Alltoallv(grouped, sendCounts.data(), sendAt.data(), item, received, receiveCounts.data(),
                receiveAt.data(), item, comm);
  MPI_Type_free(&item);
}

} // namespace orvanesolve
