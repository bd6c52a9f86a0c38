#include "session/BoundaryEdit.h"

#include "model/BoundaryResolution.h"

#include <utility>

namespace orvane::session {

namespace {

template <typename TEntry>
std::optional<TBoundaryEnd> FirstBadEnd(const TModel& m, const TEntry& entry) {
  if (entry.StartNode < 1 || entry.StartNode > m.MasterNodeCount())
    return TBoundaryEnd::Start;
  if (entry.EndNode < 1 || entry.EndNode > m.MasterNodeCount() || entry.EndsTypedAlike)
    return TBoundaryEnd::End;
  return std::nullopt;
}

template <typename TEntry>
std::optional<TBadBoundaryEnd> FirstBadEntry(const TModel& m, const std::vector<TEntry>& entries,
                                             TBoundaryList list) {
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (const auto end = FirstBadEnd(m, entries[k]))
      return TBadBoundaryEnd{.List = list, .Index = k, .End = *end};
  }
  return std::nullopt;
}

template <typename TEntry>
std::vector<TBoundary> Resolved(const TModel& m, const std::vector<TEntry>& entries) {
  std::vector<TBoundary> resolved;
  resolved.reserve(entries.size());
  for (const TEntry& entry : entries) {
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
  std::vector<TValue> values;
  values.reserve(entries.size());
  for (const TEntry& entry : entries)
    values.push_back(entry.Value);
  return values;
}

bool Admissible(std::int32_t verdict) {
  return verdict == 1 || verdict == 2;
}

} // namespace

TBoundaryVerdict ApplyBoundaries(TProjectSession& session,
                                 const std::vector<TTractionEntry>& tractions,
                                 const std::vector<TKinematicEntry>& kinematics) {
  TModel& m = session.Model();
  for (auto bad : {FirstBadEntry(m, tractions, TBoundaryList::Tractions),
                   FirstBadEntry(m, kinematics, TBoundaryList::Kinematics)}) {
    if (bad) {
      TBoundaryVerdict verdict;
      verdict.Refusal = kInvalidBoundaryInput;
      verdict.BadEnd = bad;
      return verdict;
    }
  }
  std::vector<TBoundary> resolvedTractions = Resolved(m, tractions);
  std::vector<TBoundary> resolvedKinematics = Resolved(m, kinematics);
  if (!Admissible(CheckBoundaryEdges(m, resolvedTractions)) ||
      !Admissible(CheckBoundaryEdges(m, resolvedKinematics))) {
    TBoundaryVerdict verdict;
    verdict.Refusal = kInvalidBoundaryExists;
    return verdict;
  }
  session.BeginBoundaryChange();
  m.TractionValues = ValuesOf<TTractionEntry, TTractionValue>(tractions);
  m.Tractions = std::move(resolvedTractions);
  m.KinematicValues = ValuesOf<TKinematicEntry, TKinematicValue>(kinematics);
  m.Kinematics = std::move(resolvedKinematics);
  session.MarkChanged();
  return {};
}

} // namespace orvane::session
