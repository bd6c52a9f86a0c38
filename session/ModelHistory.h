#pragma once
// Undo and redo of confirmed model changes. Each step keeps the primary data
// of the model as it was before the change (and, once undone, as it was
// after), never the derived meshes: those are rebuilt on the way back, which
// gives the same arrays, because RebuildMesh is a function of the primary
// data. The boundary entries are kept whole, with their resolved node
// lists, since they are resolved against the mesh of their own time.

#include "model/Model.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace orvane::session {

// What a step stores of the model.
using TPrimaryData = TModelPrimaryData;

TPrimaryData PrimaryDataOf(const TModel& m);
// Puts the primary data back and rebuilds the derived meshes from it.
void RestorePrimaryData(TModel& m, const TPrimaryData& data);
// The bytes a step's copy occupies, for the memory budget.
std::size_t FootprintOf(const TPrimaryData& data);

class TModelHistory {
public:
  // The history keeps every step while they fit in this many bytes, and
  // always the newest one.
  static constexpr std::size_t kByteBudget = std::size_t{256} << 20;

  // A new start: nothing to undo or redo, and the model as it is now is the
  // saved state.
  void Clear();
  // Before a confirmed change named `label` ("Piece edit"): keeps `before`,
  // the model as it is until the change, and forgets what could be redone.
  void Record(const std::string& label, const TModel& before);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The label of the step that Undo or Redo would take; empty when none.
  std::string UndoLabel() const;
  std::string RedoLabel() const;

  // Takes the model back one step, or forward again; nothing when there is
  // no such step.
  void Undo(TModel& m);
  void Redo(TModel& m);

  // The model has changed without a step of its own (a change that joins
  // the previous step): it is a state of its own.
  void Touch() { state_ = nextState_++; }
  // The model as it is now has been saved (or opened).
  void MarkSaved() { savedState_ = state_; }
  // Whether the model is, step for step, the one last saved: an edit and
  // its undo come back to it.
  bool AtSavedState() const { return savedState_ == state_; }
  // The number of the model's state as it is now: never given to another
  // state while the history lives, and given back by an undo or redo.
  std::uint64_t State() const { return state_; }

  std::size_t StepCount() const { return undo_.size(); }
  std::size_t BytesHeld() const { return bytes_; }

private:
  struct TStep {
    std::string Label;
    TPrimaryData Data;
    // The state that this step's data is.
    std::uint64_t State = 0;
    std::size_t Bytes = 0;
  };
  void Trim();
  // Takes the newest step of `from` and keeps the way back in `to`.
  template <class TFrom, class TTo> void Step(TFrom& from, TTo& to, TModel& m);

  std::deque<TStep> undo_;
  std::vector<TStep> redo_;
  std::size_t bytes_ = 0;
  // Every state of the model gets its own number; an undone step gets its
  // old number back.
  std::uint64_t state_ = 0;
  std::uint64_t nextState_ = 1;
  // Nothing matches once the saved state has been dropped or overwritten.
  std::uint64_t savedState_ = 0;
};

} // namespace orvane::session
