#include "session/ModelHistory.h"

#include "model/MeshRebuild.h"

#include <utility>

namespace orvane::session {

namespace {

template <class T> std::size_t BytesOf(const std::vector<T>& items) {
  return items.capacity() * sizeof(T);
}

std::size_t BytesOf(const std::vector<TBoundary>& entries) {
  std::size_t bytes = entries.capacity() * sizeof(TBoundary);
  for (const TBoundary& entry : entries)
    bytes += BytesOf(entry.MasterNodeList) + BytesOf(entry.ElementNodeList) +
             BytesOf(entry.SubElementNodeList);
  return bytes;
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
  return sizeof(TPrimaryData) + BytesOf(d.XDivisions) + BytesOf(d.YDivisions) +
         BytesOf(d.XGridLines) + BytesOf(d.YGridLines) + BytesOf(d.MasterNodes) +
         BytesOf(d.GridBlocks) + BytesOf(d.BlockSpans) + BytesOf(d.Materials) +
         BytesOf(d.Tractions) + BytesOf(d.TractionValues) + BytesOf(d.Kinematics) +
         BytesOf(d.KinematicValues);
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
