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
  TPrimaryData d;
  d.ncol = m.ncol;
  d.nrow = m.nrow;
  d.MaterialCount = m.MaterialCount;
  d.XDivisions = m.XDivisions;
  d.YDivisions = m.YDivisions;
  d.XGridLines = m.XGridLines;
  d.YGridLines = m.YGridLines;
  d.MasterNodes = m.MasterNodes;
  d.GridBlocks = m.GridBlocks;
  d.BlockSpans = m.BlockSpans;
  d.Materials = m.Materials;
  d.Tractions = m.Tractions;
  d.TractionValues = m.TractionValues;
  d.Kinematics = m.Kinematics;
  d.KinematicValues = m.KinematicValues;
  d.ModelDefaults = m.ModelDefaults;
  return d;
}

void RestorePrimaryData(TModel& m, const TPrimaryData& d) {
  m.ncol = d.ncol;
  m.nrow = d.nrow;
  m.MaterialCount = d.MaterialCount;
  m.XDivisions = d.XDivisions;
  m.YDivisions = d.YDivisions;
  m.XGridLines = d.XGridLines;
  m.YGridLines = d.YGridLines;
  m.MasterNodes = d.MasterNodes;
  m.GridBlocks = d.GridBlocks;
  m.BlockSpans = d.BlockSpans;
  m.Materials = d.Materials;
  m.Tractions = d.Tractions;
  m.TractionValues = d.TractionValues;
  m.Kinematics = d.Kinematics;
  m.KinematicValues = d.KinematicValues;
  m.ModelDefaults = d.ModelDefaults;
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
  if (undo_.empty())
    return;
  TStep back = std::move(undo_.back());
  undo_.pop_back();
  TStep forward{back.Label, PrimaryDataOf(m), state_, 0};
  forward.Bytes = FootprintOf(forward.Data) + forward.Label.capacity();
  bytes_ = bytes_ - back.Bytes + forward.Bytes;
  RestorePrimaryData(m, back.Data);
  state_ = back.State;
  redo_.push_back(std::move(forward));
}

void TModelHistory::Redo(TModel& m) {
  if (redo_.empty())
    return;
  TStep forward = std::move(redo_.back());
  redo_.pop_back();
  TStep back{forward.Label, PrimaryDataOf(m), state_, 0};
  back.Bytes = FootprintOf(back.Data) + back.Label.capacity();
  bytes_ = bytes_ - forward.Bytes + back.Bytes;
  RestorePrimaryData(m, forward.Data);
  state_ = forward.State;
  undo_.push_back(std::move(back));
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
