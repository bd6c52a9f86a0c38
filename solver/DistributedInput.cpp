#include "solver/DistributedInput.h"

#include "model/TextReader.h"
#include "solver/Partition.h"
#include "solver/RankExchange.h"
#include "solver/SolverInput.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace orvanesolve {
namespace {

using orvane::TTextReader;

struct TElementRecord {
  TElement Element; // node numbers 0-based in the node file
  std::int32_t Number = 0;
};

struct TTractionRecord {
  std::int32_t IsEdge = 0;
  std::int32_t Sequence = 0; // among the file's edge loads
  TEdgeLoad Edge;
  TPrescribed Held;
};

// A node as its home tells the rank that holds it, with the prescribed line
// that holds for it, if any.
struct TNodeRecord {
  TNode Node;
  std::int32_t Prescribed = 0;
  double X = 0.0;
  double Y = 0.0;
};

// A triangle sent to the halo of a rank that owns one of its rows.
struct THaloRecord {
  TElement Element; // rows
  std::array<std::int32_t, 6> Numbers{};
  std::int32_t Number = 0;
  std::int32_t From = 0;
};

// An edge load sent to a rank that owns one of its rows.
struct TEdgeRecord {
  TEdgeLoad Edge; // rows
  std::array<std::int32_t, 3> Numbers{};
  std::int32_t Sequence = 0;
};

// A node's row, told to the node's home.
struct TPlacedNode {
  std::int32_t Number = 0;
  std::int64_t Row = 0;
};

// What reading leaves on each rank: the records of the nodes whose home it
// is (HomeRankOf over node numbers), of the triangles whose home it is (the
// same split over element numbers), the edge loads whose first node's home
// it is, and the prescribed lines of its home nodes; each in file order.
struct THomeShare {
  std::int64_t FirstNode = 0;
  std::vector<TNode> Nodes;
  std::vector<TElementRecord> Elements;
  std::vector<TTractionRecord> Edges;
  std::vector<TPrescribed> Prescribed;      // node numbers
  std::vector<std::int32_t> LastPrescribed; // per home node, into Prescribed, or -1

  std::size_t At(std::int32_t n) const { return static_cast<std::size_t>(n - FirstNode); }
};

void BroadcastText(std::string& text) {
  text = FromRoot(text);
}

void BroadcastRun(TRunDescription& run) {
  std::vector<std::int32_t> counts{run.NodeCount, run.ElementCount, run.MaterialCount};
  BroadcastFromRoot(counts);
  run.NodeCount = counts[0];
  run.ElementCount = counts[1];
  run.MaterialCount = counts[2];
  for (std::string* name :
       {&run.NodeFile, &run.ElementFile, &run.MaterialFile, &run.TractionFile, &run.ResultFile})
    BroadcastText(*name);
}

// Rank 0 reads one file through `read`, which hands records to `rounds`;
// the other ranks receive theirs. A refusal reaches every rank.
template <typename T, typename F> std::vector<T> Distribute(F&& read) {
  TRootRounds<T> rounds;
  if (Rank() == 0) {
    try {
      read(rounds);
    } catch (const std::exception& e) {
      rounds.Fail(e.what());
    }
    rounds.Finish();
  } else {
    rounds.ReceiveAll();
  }
  return std::move(rounds.Mine());
}

// Each distinct rank of `of(item)` over `items` other than `me`, once.
template <std::size_t N, typename F>
int OtherRanks(const std::array<std::int32_t, N>& items, int me, F&& of,
               std::array<int, N>& ranks) {
  int distinct = 0;
  for (std::int32_t item : items) {
    const int r = of(item);
    if (r != me &&
        std::find(ranks.begin(), ranks.begin() + distinct, r) == ranks.begin() + distinct)
      ranks[static_cast<std::size_t>(distinct++)] = r;
  }
  return distinct;
}

// Reads the files on rank 0 in the one-rank order of checks and sends each
// record to its home.
THomeShare ReadHomes(TLocalJob& job) {
  const int ranks = Ranks();
  const TRunDescription& run = job.Run;
  THomeShare home;
  home.FirstNode = FirstRowOf(job.NodeCount, Rank(), ranks);
  home.Nodes = Distribute<TNode>([&](TRootRounds<TNode>& rounds) {
    NamingFile(run.NodeFile, [&] {
      TTextReader r = TTextReader::FromFileStreaming(run.NodeFile);
      CheckRecordCount(r, run.NodeFile, run.NodeCount, "node");
      for (std::int32_t i = 0; i < run.NodeCount; ++i)
        rounds.Send(HomeRankOf(i, job.NodeCount, ranks), ReadNode(r, run.NodeFile, i + 1));
      return 0;
    });
  });

  home.Elements = Distribute<TElementRecord>([&](TRootRounds<TElementRecord>& rounds) {
    NamingFile(run.ElementFile, [&] {
      TTextReader r = TTextReader::FromFileStreaming(run.ElementFile);
      CheckRecordCount(r, run.ElementFile, run.ElementCount, "element");
      for (std::int32_t i = 0; i < run.ElementCount; ++i) {
        TElementRecord record;
        record.Element = ReadElement(r, run.ElementFile, i + 1, run.NodeCount, run.MaterialCount);
        record.Number = i;
        rounds.Send(HomeRankOf(i, job.ElementCount, ranks), record);
      }
      return 0;
    });
  });

  OnRoot([&] { job.Materials = ReadMaterialFile(run.MaterialFile, run.MaterialCount); });
  BroadcastFromRoot(job.Materials);

  const std::vector<TTractionRecord> traction =
      Distribute<TTractionRecord>([&](TRootRounds<TTractionRecord>& rounds) {
        NamingFile(run.TractionFile, [&] {
          TTextReader r = TTextReader::FromFileStreaming(run.TractionFile);
          std::int32_t edges = 0;
          ReadTractionRecords(
              r, run.TractionFile, run.NodeCount,
              [&](const TEdgeLoad& e) {
                TTractionRecord record;
                record.IsEdge = 1;
                record.Sequence = edges++;
                record.Edge = e;
                rounds.Send(HomeRankOf(e.A, job.NodeCount, ranks), record);
              },
              [&](const TPrescribed& p) {
                TTractionRecord record;
                record.Held = p;
                rounds.Send(HomeRankOf(p.Node, job.NodeCount, ranks), record);
              });
          return 0;
        });
      });
  home.LastPrescribed.assign(home.Nodes.size(), -1);
  for (const TTractionRecord& t : traction)
    if (t.IsEdge != 0) {
      home.Edges.push_back(t);
    } else {
      home.LastPrescribed[home.At(t.Held.Node)] = static_cast<std::int32_t>(home.Prescribed.size());
      home.Prescribed.push_back(t.Held);
    }
  return home;
}

// One rank holds the whole job: rows are node numbers.
void PlaceOnOneRank(THomeShare& home, TLocalJob& job) {
  job.FirstRow = 0;
  job.EndRow = job.NodeCount;
  job.Nodes = std::move(home.Nodes);
  job.NodeNumber.resize(job.Nodes.size());
  job.NodeRow.resize(job.Nodes.size());
  for (std::size_t n = 0; n < job.Nodes.size(); ++n) {
    job.NodeNumber[n] = static_cast<std::int32_t>(n);
    job.NodeRow[n] = static_cast<std::int64_t>(n);
  }
  job.HomeRow = job.NodeRow;
  job.Elements.reserve(home.Elements.size());
  job.ElementNumber.reserve(home.Elements.size());
  for (const TElementRecord& r : home.Elements) {
    job.Elements.push_back(r.Element);
    job.ElementNumber.push_back(r.Number);
  }
  home.Elements = {};
  for (const TTractionRecord& t : home.Edges)
    job.EdgeLoads.push_back(t.Edge);
  job.Prescribed = std::move(home.Prescribed);
}

// Several ranks: the triangles are split by place (solver/Partition), each
// node's row goes to the lowest rank whose triangles name it, and every
// rank then gathers its halo, its edge loads and its nodes' records.
void PlaceOnRanks(THomeShare& home, TLocalJob& job) {
  const MPI_Comm comm = PETSC_COMM_WORLD;
  const int me = Rank();
  const int ranks = Ranks();
  const auto homeOf = [&](std::int32_t n) { return HomeRankOf(n, job.NodeCount, ranks); };

  // Where each triangle goes, by its centroid: the corners' places come
  // from their homes.
  std::vector<std::int32_t> corners;
  std::vector<int> cornerHomes;
  corners.reserve(3 * home.Elements.size());
  cornerHomes.reserve(3 * home.Elements.size());
  for (const TElementRecord& r : home.Elements)
    for (std::size_t i = 0; i < 3; ++i) {
      corners.push_back(r.Element.Nodes[i]);
      cornerHomes.push_back(homeOf(r.Element.Nodes[i]));
    }
  using TPlace = std::array<double, 2>;
  const std::vector<TPlace> places = AskOwners<TPlace>(corners, cornerHomes, [&](std::int32_t n) {
    const TNode& node = home.Nodes[home.At(n)];
    return TPlace{node.X, node.Y};
  });
  corners = {};
  cornerHomes = {};
  std::vector<TTriangleSite> sites(home.Elements.size());
  for (std::size_t e = 0; e < sites.size(); ++e) {
    const TPlace* p = &places[3 * e];
    sites[e] = {(p[0][0] + p[1][0] + p[2][0]) / 3.0, (p[0][1] + p[1][1] + p[2][1]) / 3.0,
                home.Elements[e].Number};
  }
  std::vector<TElementRecord> mine =
      SendToRanks(comm, home.Elements, PartitionTriangles(comm, sites));
  home.Elements = {};
  std::sort(mine.begin(), mine.end(),
            [](const TElementRecord& a, const TElementRecord& b) { return a.Number < b.Number; });

  std::vector<std::int32_t> named;
  named.reserve(6 * mine.size());
  for (const TElementRecord& r : mine)
    named.insert(named.end(), r.Element.Nodes.begin(), r.Element.Nodes.end());
  const TNodeRenumbering placed = RenumberNodes(comm, job.Run.NodeCount, std::move(named));
  job.FirstRow = placed.FirstRow;
  job.EndRow = placed.EndRow;
  std::vector<std::int64_t> firstRows(static_cast<std::size_t>(ranks) + 1, job.NodeCount);
  CheckMpi(MPI_Allgather(&job.FirstRow, 1, MPI_INT64_T, firstRows.data(), 1, MPI_INT64_T, comm));
  const auto ownerOf = [&](std::int64_t row) {
    return static_cast<int>(std::upper_bound(firstRows.begin(), firstRows.end() - 1, row) -
                            firstRows.begin()) -
           1;
  };
  const auto owns = [&](std::int64_t row) { return row >= job.FirstRow && row < job.EndRow; };

  // My triangles in rows, and each sent to the halo of every other rank
  // that owns one of its rows. The nodes' numbers go along, for the ghosts.
  std::vector<THaloRecord> outgoing;
  std::vector<int> to;
  job.Elements.reserve(mine.size());
  job.ElementNumber.reserve(mine.size());
  for (const TElementRecord& r : mine) {
    THaloRecord h;
    h.Element = r.Element;
    h.Numbers = r.Element.Nodes;
    h.Number = r.Number;
    h.From = me;
    for (std::int32_t& n : h.Element.Nodes)
      n = static_cast<std::int32_t>(placed.RowOf(n));
    job.Elements.push_back(h.Element);
    job.ElementNumber.push_back(r.Number);
    std::array<int, 6> others{};
    const int count = OtherRanks(h.Element.Nodes, me, ownerOf, others);
    for (int k = 0; k < count; ++k) {
      outgoing.push_back(h);
      to.push_back(others[static_cast<std::size_t>(k)]);
    }
  }
  mine = {};
  std::vector<THaloRecord> halo = SendToRanks(comm, outgoing, to);
  outgoing = {};
  std::sort(halo.begin(), halo.end(),
            [](const THaloRecord& a, const THaloRecord& b) { return a.Number < b.Number; });

  // Each home learns its nodes' rows, so that edge loads find their owners.
  std::vector<TPlacedNode> told;
  std::vector<int> tellTo;
  std::vector<std::int32_t> ownedNumber(static_cast<std::size_t>(job.Owned()));
  for (std::size_t k = 0; k < placed.Number.size(); ++k)
    if (owns(placed.Row[k])) {
      told.push_back({placed.Number[k], placed.Row[k]});
      tellTo.push_back(homeOf(placed.Number[k]));
      ownedNumber[static_cast<std::size_t>(placed.Row[k] - job.FirstRow)] = placed.Number[k];
    }
  std::vector<std::int64_t> rowAtHome(home.Nodes.size(), -1);
  for (const TPlacedNode& p : SendToRanks(comm, told, tellTo))
    rowAtHome[home.At(p.Number)] = p.Row;

  std::vector<std::int32_t> edgeNodes;
  std::vector<int> edgeHomes;
  for (const TTractionRecord& t : home.Edges)
    for (std::int32_t n : {t.Edge.A, t.Edge.M, t.Edge.B}) {
      edgeNodes.push_back(n);
      edgeHomes.push_back(homeOf(n));
    }
  const std::vector<std::int64_t> edgeRows = AskOwners<std::int64_t>(
      edgeNodes, edgeHomes, [&](std::int32_t n) { return rowAtHome[home.At(n)]; });
  std::vector<TEdgeRecord> edgesOut;
  std::vector<int> edgesTo;
  for (std::size_t k = 0; k < home.Edges.size(); ++k) {
    TEdgeRecord e;
    e.Edge = home.Edges[k].Edge;
    e.Numbers = {e.Edge.A, e.Edge.M, e.Edge.B};
    e.Sequence = home.Edges[k].Sequence;
    e.Edge.A = static_cast<std::int32_t>(edgeRows[3 * k]);
    e.Edge.M = static_cast<std::int32_t>(edgeRows[3 * k + 1]);
    e.Edge.B = static_cast<std::int32_t>(edgeRows[3 * k + 2]);
    std::array<int, 3> owners{};
    const int count =
        OtherRanks(std::array<std::int32_t, 3>{e.Edge.A, e.Edge.M, e.Edge.B}, -1, ownerOf, owners);
    for (int c = 0; c < count; ++c) {
      edgesOut.push_back(e);
      edgesTo.push_back(owners[static_cast<std::size_t>(c)]);
    }
  }
  std::vector<TEdgeRecord> edges = SendToRanks(comm, edgesOut, edgesTo);
  job.HomeRow = std::move(rowAtHome);
  std::sort(edges.begin(), edges.end(),
            [](const TEdgeRecord& a, const TEdgeRecord& b) { return a.Sequence < b.Sequence; });

  // The ghosts: rows that local triangles and edges name and another rank
  // owns, with their numbers.
  std::vector<std::pair<std::int64_t, std::int32_t>> ghosts;
  for (std::size_t k = 0; k < placed.Number.size(); ++k)
    if (!owns(placed.Row[k]))
      ghosts.emplace_back(placed.Row[k], placed.Number[k]);
  const auto addGhosts = [&](const auto& rows, const auto& numbers) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!owns(rows[i]))
        ghosts.emplace_back(rows[i], numbers[i]);
  };
  for (const THaloRecord& h : halo) {
    addGhosts(h.Element.Nodes, h.Numbers);
    job.HaloElements.push_back(h.Element);
    job.HaloElementNumber.push_back(h.Number);
    job.HaloOwner.push_back(h.From);
  }
  for (const TEdgeRecord& e : edges) {
    addGhosts(std::array<std::int32_t, 3>{e.Edge.A, e.Edge.M, e.Edge.B}, e.Numbers);
    job.EdgeLoads.push_back(e.Edge);
  }
  std::sort(ghosts.begin(), ghosts.end());
  ghosts.erase(std::unique(ghosts.begin(), ghosts.end()), ghosts.end());

  job.NodeNumber = std::move(ownedNumber);
  job.NodeRow.resize(job.NodeNumber.size());
  for (std::size_t n = 0; n < job.NodeRow.size(); ++n)
    job.NodeRow[n] = job.FirstRow + static_cast<std::int64_t>(n);
  std::vector<std::int32_t> ghostRows;
  for (const auto& [row, number] : ghosts) {
    job.NodeRow.push_back(row);
    job.NodeNumber.push_back(number);
    ghostRows.push_back(static_cast<std::int32_t>(row));
  }
  std::vector<int> homes(job.NodeNumber.size());
  for (std::size_t n = 0; n < homes.size(); ++n)
    homes[n] = homeOf(job.NodeNumber[n]);
  const std::vector<TNodeRecord> found =
      AskOwners<TNodeRecord>(job.NodeNumber, homes, [&](std::int32_t n) {
        const std::size_t at = home.At(n);
        TNodeRecord a;
        a.Node = home.Nodes[at];
        if (const std::int32_t p = home.LastPrescribed[at]; p >= 0) {
          a.Prescribed = 1;
          a.X = home.Prescribed[static_cast<std::size_t>(p)].X;
          a.Y = home.Prescribed[static_cast<std::size_t>(p)].Y;
        }
        return a;
      });
  job.Nodes.resize(found.size());
  for (std::size_t n = 0; n < found.size(); ++n) {
    job.Nodes[n] = found[n].Node;
    if (found[n].Prescribed != 0)
      job.Prescribed.push_back({static_cast<std::int32_t>(n), found[n].X, found[n].Y});
  }
  NumberLocally(job, ghostRows);
}

} // namespace

TLocalJob ReadLocalJob(const std::string& runDescriptionPath) {
  TLocalJob job;
  OnRoot([&] { job.Run = ReadRunDescription(runDescriptionPath); });
  BroadcastRun(job.Run);
  job.NodeCount = job.Run.NodeCount;
  job.ElementCount = job.Run.ElementCount;
  THomeShare home = ReadHomes(job);
  if (Ranks() == 1)
    PlaceOnOneRank(home, job);
  else
    PlaceOnRanks(home, job);
  return job;
}

} // namespace orvanesolve
