#include "session/ModelHistory.h"

#include "model/MeshRebuild.h"

#include <type_traits>
#include <utility>

namespace orvane::session {

namespace {

// The bytes a member holds outside the record itself.
template <class T> std::size_t HeapBytesOf(const T&) {
  // Any other member that owns memory needs a count of its own here.
  static_assert(std::is_trivially_copyable_v<T>, "count the memory this type owns");
  return 0;
}

std::size_t HeapBytesOf(const TBoundary& entry);

template <class T> std::size_t HeapBytesOf(const std::vector<T>& items) {
  std::size_t bytes = items.capacity() * sizeof(T);
  if constexpr (!std::is_trivially_copyable_v<T>)
    for (const T& item : items)
      bytes += HeapBytesOf(item);
  return bytes;
}

std::size_t HeapBytesOf(const TBoundary& entry) {
  // Named whole, so that a member added to an entry does not compile until
  // it is counted here.
  const auto& [startNode, endNode, masterNodes, elementNodes, subElementNodes] = entry;
  return HeapBytesOf(startNode) + HeapBytesOf(endNode) + HeapBytesOf(masterNodes) +
         HeapBytesOf(elementNodes) + HeapBytesOf(subElementNodes);
}

} // namespace

TPrimaryData PrimaryDataOf(const TModel& m) {
  return static_cast<const TPrimaryData&>(m);
}

void RestorePrimaryData(TModel& m, const TPrimaryData& data) {
  static_cast<TPrimaryData&>(m) = data;
  RebuildMesh(m);
}

std::size_t FootprintOf(const TPrimaryData& d) {
  std::size_t bytes = sizeof(TPrimaryData);
  ForEachPrimaryMember(d, [&bytes](const auto& member) { bytes += HeapBytesOf(member); });
  return bytes;
}

void TModelHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  state_ = nextState_++;
  savedState_ = state_;
}

void TModelHistory::Record(const std::string& label, const TModel& before) {
  for (const TStep& step : redo_)
    bytes_ -= step.Bytes;
  redo_.clear();
  TStep step{label, PrimaryDataOf(before), state_, 0};
  step.Bytes = FootprintOf(step.Data) + label.capacity();
  bytes_ += step.Bytes;
  undo_.push_back(std::move(step));
  state_ = nextState_++;
  Trim();
}

std::string TModelHistory::UndoLabel() const {
  return undo_.empty() ? std::string() : undo_.back().Label;
}

std::string TModelHistory::RedoLabel() const {
  return redo_.empty() ? std::string() : redo_.back().Label;
}

void TModelHistory::Undo(TModel& m) {
  Step(undo_, redo_, m);
}

void TModelHistory::Redo(TModel& m) {
  Step(redo_, undo_, m);
}

template <class TFrom, class TTo> void TModelHistory::Step(TFrom& from, TTo& to, TModel& m) {
  if (from.empty())
    return;
  TStep taken = std::move(from.back());
  from.pop_back();
  // The way back to where the model is now.
  TStep back{taken.Label, PrimaryDataOf(m), state_, 0};
  back.Bytes = FootprintOf(back.Data) + back.Label.capacity();
  bytes_ = bytes_ - taken.Bytes + back.Bytes;
  RestorePrimaryData(m, taken.Data);
  state_ = taken.State;
  to.push_back(std::move(back));
}

void TModelHistory::Trim() {
  // The oldest steps go first; the newest stays whatever its size, so the
  // last change can always be taken back.
  while (bytes_ > kByteBudget && undo_.size() > 1) {
    bytes_ -= undo_.front().Bytes;
    undo_.pop_front();
  }
}

} // namespace orvane::session
