/*
 * Checks and applies the boundary editor's two lists in two stages. First each entry's typed
 * values are checked, tractions before kinematic entries, stopping at the first faulty row. Then
 * each list is resolved along the grid and judged as a whole for its edges. Only when every check
 * passes are the four model vectors replaced, between the session's BeginBoundaryChange and
 * MarkChanged. A refusal is a heading followed by one row line; the verdict also reports the row,
 * and for an end fault the end as well.
 */
#include "session/BoundaryEdit.h"

#include "model/BoundaryResolution.h"

#include <string>
#include <type_traits>
#include <utility>

namespace orvane::session {

namespace {

std::string RowLine(std::size_t index, const std::string& why) {
  // Rows are shown counting from 1, and the leading newline makes this the refusal's second line.
  return "\nRow " + std::to_string(index + 1) + ": " + why;
}

std::string NoMasterNode(const char* end, std::int32_t node, std::int32_t count) {
  return std::string(end) + " " + std::to_string(node) + " is no master node (1 to " +
         std::to_string(count) + ")";
}

// The first fault of an entry's typed values, as the second line gives it;
// empty when there is none.
template <typename TEntry>
std::string FirstBadValue(const TModel& m, const TEntry& entry, std::optional<TBoundaryEnd>& end) {
  // The faults are checked in order: start node, end node, ends typed alike, then codes. `end` is
  // set only for the first three, and ends typed alike are charged to the end node.
  const std::int32_t count = m.MasterNodeCount();
  if (entry.StartNode < 1 || entry.StartNode > count) {
    end = TBoundaryEnd::Start;
    return NoMasterNode("StartNode", entry.StartNode, count);
  }
  if (entry.EndNode < 1 || entry.EndNode > count) {
    end = TBoundaryEnd::End;
    return NoMasterNode("EndNode", entry.EndNode, count);
  }
  if (entry.EndsTypedAlike) {
    end = TBoundaryEnd::End;
    return "StartNode and EndNode are the same node";
  }
  if constexpr (std::is_same_v<TEntry, TKinematicEntry>) {
    // This applies only to kinematic entries, and iu is checked before iv. For example, iv 2 gives
    // "iv is 2; a code is 0 (held) or 1 (free)". `end` stays unset, so the verdict has no BadEnd.
    for (const auto& [name, code] : {std::pair{"iu", entry.Value.iu}, {"iv", entry.Value.iv}}) {
      if (code != 0 && code != 1)
        return std::string(name) + " is " + std::to_string(code) +
               "; a code is 0 (held) or 1 (free)";
    }
  }
  return {};
}

template <typename TEntry>
std::optional<TBoundaryVerdict> FirstBadEntry(const TModel& m, const std::vector<TEntry>& entries,
                                              TBoundaryList list) {
  for (std::size_t k = 0; k < entries.size(); ++k) {
    std::optional<TBoundaryEnd> end;
    const std::string why = FirstBadValue(m, entries[k], end);
    if (why.empty())
      continue;
    TBoundaryVerdict verdict;
    // `k` is the entry's 0-based row index, which serves both the text and the reported row.
    verdict.Refusal = kInvalidBoundaryInput + RowLine(k, why);
    if (end)
      verdict.BadEnd = TBadBoundaryEnd{.List = list, .Index = k, .End = *end};
    verdict.Row = TBoundaryRow{.List = list, .Index = k};
    return verdict;
  }
  return std::nullopt;
}

std::string EdgeFault(const TBoundaryEdgeJudgement& j) {
  const std::string a = std::to_string(j.EdgeStart);
  const std::string b = std::to_string(j.EdgeEnd);
  switch (j.Fault) {
  case TBoundaryFault::NotOnOneLine:
    return "nodes " + a + " and " + b + " are not on one master grid line";
  case TBoundaryFault::SingleNode:
    return "nodes " + a + " and " + b + " are one node, so the entry has no edge";
  case TBoundaryFault::NoBlockBeside:
    return "the edge from node " + a + " to node " + b + " has no existing block beside it";
  case TBoundaryFault::AcrossTheGrid:
    return "the edge from node " + a + " to node " + b +
           " crosses the grid from one side of its border to the other";
  case TBoundaryFault::None:
    break;
  }
  return {};
}

std::optional<TBoundaryVerdict> EdgeRefusal(const TModel& m, const std::vector<TBoundary>& resolved,
                                            TBoundaryList list) {
  const TBoundaryEdgeJudgement j = JudgeBoundaryEdges(m, resolved);
  // Verdict values 1 and 2 accept the list. Any other value refuses it, naming the row given by
  // j.Entry.
  if (j.Verdict == 1 || j.Verdict == 2)
    return std::nullopt;
  TBoundaryVerdict verdict;
  verdict.Refusal = kInvalidBoundaryExists + RowLine(j.Entry, EdgeFault(j));
  verdict.Row = TBoundaryRow{.List = list, .Index = j.Entry};
  return verdict;
}

template <typename TEntry>
std::vector<TBoundary> Resolved(const TModel& m, const std::vector<TEntry>& entries) {
  std::vector<TBoundary> resolved;
  resolved.reserve(entries.size());
  for (const TEntry& entry : entries) {
    // Only the two end nodes are copied before ResolveBoundaryEntry. There is one resolved
    // boundary per entry, kept in order, so a judged index is also the typed row.
    TBoundary boundary;
    boundary.StartNode = entry.StartNode;
    boundary.EndNode = entry.EndNode;
    ResolveBoundaryEntry(m, boundary);
    resolved.push_back(std::move(boundary));
  }
  return resolved;
}

template <typename TEntry, typename TValue>
std::vector<TValue> ValuesOf(const std::vector<TEntry>& entries) {
  // The values stay in entry order, parallel to the resolved boundaries.
  std::vector<TValue> values;
  values.reserve(entries.size());
  for (const TEntry& entry : entries)
    values.push_back(entry.Value);
  return values;
}

} // namespace

TBoundaryVerdict ApplyBoundaries(TProjectSession& session,
                                 const std::vector<TTractionEntry>& tractions,
                                 const std::vector<TKinematicEntry>& kinematics) {
  TModel& m = session.Model();
  if (auto bad = FirstBadEntry(m, tractions, TBoundaryList::Tractions))
    return *bad;
  if (auto bad = FirstBadEntry(m, kinematics, TBoundaryList::Kinematics))
    return *bad;
  // Both lists are resolved before either is judged, and a traction edge fault is reported before
  // any kinematic one.
  std::vector<TBoundary> resolvedTractions = Resolved(m, tractions);
  std::vector<TBoundary> resolvedKinematics = Resolved(m, kinematics);
  if (auto bad = EdgeRefusal(m, resolvedTractions, TBoundaryList::Tractions))
    return *bad;
  if (auto bad = EdgeRefusal(m, resolvedKinematics, TBoundaryList::Kinematics))
    return *bad;
  // Nothing in the model changes before this point, so every refusal leaves it as it was.
  // BeginBoundaryChange precedes the writes and MarkChanged follows them.
  session.BeginBoundaryChange();
  m.TractionValues = ValuesOf<TTractionEntry, TTractionValue>(tractions);
  m.Tractions = std::move(resolvedTractions);
  m.KinematicValues = ValuesOf<TKinematicEntry, TKinematicValue>(kinematics);
  m.Kinematics = std::move(resolvedKinematics);
  session.MarkChanged();
  // An empty verdict is the accepted result.
  return {};
}

} // namespace orvane::session
