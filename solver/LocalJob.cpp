/*
 * Splits a job every rank has read whole into one rank's share. FirstRowOf fixes the owned rows,
 * and ShareOf picks the owned and halo triangles, the loaded edges and the ghost nodes. It lays
 * out the owned nodes before the sorted ghosts, and NumberLocally and LocalIndex rely on that
 * layout to turn row numbers into local indices.
 */
#include "solver/LocalJob.h"

#include <algorithm>
#include <array>

namespace orvanesolve {

// The first nodes % ranks ranks each take one extra row; for 10 nodes on 3 ranks, base 3 and extra
// 1 give first rows 0, 4 and 7, and an end of 10.
std::int64_t FirstRowOf(std::int64_t nodes, int rank, int ranks) {
  const std::int64_t base = nodes / ranks;
  const std::int64_t extra = nodes % ranks;
  return rank * base + std::min<std::int64_t>(rank, extra);
}

TLocalJob ShareOf(const TSolverInput& whole, int rank, int ranks) {
  TLocalJob job;
  job.Run = whole.Run;
  job.Materials = whole.Materials;
  const auto nodes = static_cast<std::int64_t>(whole.Nodes.size());
  job.FirstRow = FirstRowOf(nodes, rank, ranks);
  job.EndRow = FirstRowOf(nodes, rank + 1, ranks);
  job.NodeCount = nodes;
  job.ElementCount = static_cast<std::int64_t>(whole.Elements.size());
  const auto owns = [&](std::int32_t n) { return n >= job.FirstRow && n < job.EndRow; };
  const auto ownerOf = [&](std::int32_t n) {
    int r = 0;
    while (n >= FirstRowOf(nodes, r + 1, ranks))
      ++r;
    return r;
  };
  std::vector<std::int32_t> ghosts;
  const auto touches = [&](auto nodesOf) {
    for (std::int32_t n : nodesOf)
      if (owns(n))
        return true;
    return false;
  };
  const auto addGhosts = [&](auto nodesOf) {
    for (std::int32_t n : nodesOf)
      if (!owns(n))
        ghosts.push_back(n);
  };
  // A triangle belongs to the owner of its first corner. Another rank's triangle joins the halo
  // when any of its nodes is owned, and every other triangle adds no ghosts.
  for (std::size_t e = 0; e < whole.Elements.size(); ++e) {
    const TElement& el = whole.Elements[e];
    if (owns(el.Nodes[0])) {
      job.Elements.push_back(el);
      job.ElementNumber.push_back(static_cast<std::int32_t>(e));
    } else if (touches(el.Nodes)) {
      job.HaloElements.push_back(el);
      job.HaloElementNumber.push_back(static_cast<std::int32_t>(e));
      job.HaloOwner.push_back(ownerOf(el.Nodes[0]));
    } else {
      continue;
    }
    addGhosts(el.Nodes);
  }
  for (const TEdgeLoad& edge : whole.Traction.EdgeLoads) {
    const std::array<std::int32_t, 3> at{edge.A, edge.M, edge.B};
    if (touches(at)) {
      job.EdgeLoads.push_back(edge);
      addGhosts(at);
    }
  }
  // A shared node is pushed once per triangle, and LocalIndex's lower_bound and the binary_search
  // below both need the ghosts sorted and unique.
  std::sort(ghosts.begin(), ghosts.end());
  ghosts.erase(std::unique(ghosts.begin(), ghosts.end()), ghosts.end());

  const auto add = [&](std::int32_t n) {
    job.Nodes.push_back(whole.Nodes[static_cast<std::size_t>(n)]);
    job.NodeNumber.push_back(n);
    job.NodeRow.push_back(n);
  };
  for (std::int64_t n = job.FirstRow; n < job.EndRow; ++n)
    add(static_cast<std::int32_t>(n));
  // Taken before the ghosts are added, so HomeRow holds only the owned rows.
  job.HomeRow.assign(job.NodeRow.begin(), job.NodeRow.end());
  for (std::int32_t n : ghosts)
    add(n);
  const auto local = [&](std::int32_t n) { return LocalIndex(job, ghosts, n); };
  NumberLocally(job, ghosts);
  for (const TPrescribed& p : whole.Traction.Prescribed)
    if (owns(p.Node) || std::binary_search(ghosts.begin(), ghosts.end(), p.Node)) {
      TPrescribed mine = p;
      mine.Node = local(p.Node);
      job.Prescribed.push_back(mine);
    }
  return job;
}

std::int32_t LocalIndex(const TLocalJob& job, const std::vector<std::int32_t>& ghosts,
                        std::int32_t n) {
  // Owned rows map to 0 .. Owned() - 1 and ghosts come after them; with rows 4..6 owned and ghosts
  // {2, 9}, row 9 becomes 3 + 1 = 4.
  if (n >= job.FirstRow && n < job.EndRow)
    return static_cast<std::int32_t>(n - job.FirstRow);
  const auto at = std::lower_bound(ghosts.begin(), ghosts.end(), n);
  return job.Owned() + static_cast<std::int32_t>(at - ghosts.begin());
}

void NumberLocally(TLocalJob& job, const std::vector<std::int32_t>& ghosts) {
  const auto local = [&](std::int32_t n) { return LocalIndex(job, ghosts, n); };
  for (auto* list : {&job.Elements, &job.HaloElements})
    for (TElement& el : *list)
      for (std::int32_t& n : el.Nodes)
        n = local(n);
  for (TEdgeLoad& edge : job.EdgeLoads) {
    edge.A = local(edge.A);
    edge.M = local(edge.M);
    edge.B = local(edge.B);
  }
}

TSupports LocalSupports(const TLocalJob& job) {
  return SupportsOf(job.Nodes, job.Prescribed);
}

} // namespace orvanesolve
