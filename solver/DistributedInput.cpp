#include "solver/DistributedInput.h"

#include "model/TextReader.h"
#include "solver/Partition.h"
#include "solver/RankExchange.h"
#include "solver/SolverInput.h"

#include <algorithm>
#include <array>
#include <optional>

namespace orvanesolve {
namespace {

using orvane::TTextReader;

struct TElementRecord {
  TElement Element; // node numbers 0-based in the node file
  std::int32_t Number = 0;
  std::int32_t Owned = 0; // 1: this rank owns its first corner; 0: the halo
};

struct TTractionRecord {
  std::int32_t IsEdge = 0;
  TEdgeLoad Edge;
  TPrescribed Held;
};

// A node as its owner tells a rank that holds it as a ghost, with the
// prescribed line that holds for it, if any.
struct TGhostRecord {
  TNode Node;
  std::int32_t Prescribed = 0;
  double X = 0.0;
  double Y = 0.0;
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

// Each distinct owner of `nodes`, once.
template <std::size_t N>
int Owners(const std::array<std::int32_t, N>& nodes, std::int64_t count, int ranks,
           std::array<int, N>& owners) {
  int distinct = 0;
  for (std::int32_t n : nodes) {
    const int owner = HomeRankOf(n, count, ranks);
    if (std::find(owners.begin(), owners.begin() + distinct, owner) == owners.begin() + distinct)
      owners[static_cast<std::size_t>(distinct++)] = owner;
  }
  return distinct;
}

} // namespace

TLocalJob ReadLocalJob(const std::string& runDescriptionPath) {
  const int rank = Rank();
  const int ranks = Ranks();
  TLocalJob job;
  OnRoot([&] { job.Run = ReadRunDescription(runDescriptionPath); });
  BroadcastRun(job.Run);
  const TRunDescription& run = job.Run;
  job.NodeCount = run.NodeCount;
  job.ElementCount = run.ElementCount;
  job.FirstRow = FirstRowOf(job.NodeCount, rank, ranks);
  job.EndRow = FirstRowOf(job.NodeCount, rank + 1, ranks);

  job.Nodes = Distribute<TNode>([&](TRootRounds<TNode>& rounds) {
    NamingFile(run.NodeFile, [&] {
      TTextReader r = TTextReader::FromFileStreaming(run.NodeFile);
      CheckRecordCount(r, run.NodeFile, run.NodeCount, "node");
      for (std::int32_t i = 0; i < run.NodeCount; ++i)
        rounds.Send(HomeRankOf(i, job.NodeCount, ranks), ReadNode(r, run.NodeFile, i + 1));
      return 0;
    });
  });

  const std::vector<TElementRecord> elements =
      Distribute<TElementRecord>([&](TRootRounds<TElementRecord>& rounds) {
        NamingFile(run.ElementFile, [&] {
          TTextReader r = TTextReader::FromFileStreaming(run.ElementFile);
          CheckRecordCount(r, run.ElementFile, run.ElementCount, "element");
          std::array<int, 6> owners{};
          for (std::int32_t i = 0; i < run.ElementCount; ++i) {
            TElementRecord record;
            record.Element =
                ReadElement(r, run.ElementFile, i + 1, run.NodeCount, run.MaterialCount);
            record.Number = i;
            const int distinct = Owners(record.Element.Nodes, job.NodeCount, ranks, owners);
            for (int k = 0; k < distinct; ++k) {
              record.Owned = k == 0 ? 1 : 0;
              rounds.Send(owners[static_cast<std::size_t>(k)], record);
            }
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
          std::array<int, 3> owners{};
          ReadTractionRecords(
              r, run.TractionFile, run.NodeCount,
              [&](const TEdgeLoad& e) {
                TTractionRecord record;
                record.IsEdge = 1;
                record.Edge = e;
                const int distinct = Owners(std::array<std::int32_t, 3>{e.A, e.M, e.B},
                                            job.NodeCount, ranks, owners);
                for (int k = 0; k < distinct; ++k)
                  rounds.Send(owners[static_cast<std::size_t>(k)], record);
              },
              [&](const TPrescribed& p) {
                TTractionRecord record;
                record.Held = p;
                rounds.Send(HomeRankOf(p.Node, job.NodeCount, ranks), record);
              });
          return 0;
        });
      });

  // The nodes that local triangles and edges name and another rank owns.
  const auto owns = [&](std::int32_t n) { return n >= job.FirstRow && n < job.EndRow; };
  std::vector<std::int32_t> ghosts;
  const auto addGhosts = [&](auto nodesOf) {
    for (std::int32_t n : nodesOf)
      if (!owns(n))
        ghosts.push_back(n);
  };
  for (const TElementRecord& e : elements) {
    (e.Owned != 0 ? job.Elements : job.HaloElements).push_back(e.Element);
    (e.Owned != 0 ? job.ElementNumber : job.HaloElementNumber).push_back(e.Number);
    addGhosts(e.Element.Nodes);
  }
  std::vector<std::int32_t> lastPrescribed(static_cast<std::size_t>(job.Owned()), -1);
  for (const TTractionRecord& t : traction)
    if (t.IsEdge != 0) {
      job.EdgeLoads.push_back(t.Edge);
      addGhosts(std::array<std::int32_t, 3>{t.Edge.A, t.Edge.M, t.Edge.B});
    } else {
      lastPrescribed[static_cast<std::size_t>(t.Held.Node - job.FirstRow)] =
          static_cast<std::int32_t>(job.Prescribed.size());
      job.Prescribed.push_back(t.Held);
    }
  std::sort(ghosts.begin(), ghosts.end());
  ghosts.erase(std::unique(ghosts.begin(), ghosts.end()), ghosts.end());

  std::vector<int> owners(ghosts.size());
  for (std::size_t g = 0; g < ghosts.size(); ++g)
    owners[g] = HomeRankOf(ghosts[g], job.NodeCount, ranks);
  const std::vector<TGhostRecord> found =
      AskOwners<TGhostRecord>(ghosts, owners, [&](std::int32_t n) {
        const auto local = static_cast<std::size_t>(n - job.FirstRow);
        TGhostRecord a;
        a.Node = job.Nodes[local];
        if (const std::int32_t p = lastPrescribed[local]; p >= 0) {
          a.Prescribed = 1;
          a.X = job.Prescribed[static_cast<std::size_t>(p)].X;
          a.Y = job.Prescribed[static_cast<std::size_t>(p)].Y;
        }
        return a;
      });
  for (std::int64_t n = job.FirstRow; n < job.EndRow; ++n) {
    job.NodeNumber.push_back(static_cast<std::int32_t>(n));
    job.NodeRow.push_back(n);
  }
  const auto local = [&](std::int32_t n) { return LocalIndex(job, ghosts, n); };
  for (TPrescribed& p : job.Prescribed)
    p.Node = local(p.Node);
  for (std::size_t g = 0; g < ghosts.size(); ++g) {
    job.Nodes.push_back(found[g].Node);
    job.NodeNumber.push_back(ghosts[g]);
    job.NodeRow.push_back(ghosts[g]);
    if (found[g].Prescribed != 0)
      job.Prescribed.push_back({local(ghosts[g]), found[g].X, found[g].Y});
  }
  NumberLocally(job, ghosts);
  return job;
}

} // namespace orvanesolve
