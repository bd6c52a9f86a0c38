#pragma once
// What an editor's apply step decided: either the change was made (the model
// changed, rebuilt and marked unsaved) or it was refused with the text the
// window shows, and then the model is exactly as it was.

#include <string>

namespace orvane::session {

struct TEditVerdict {
  // Empty when the change was made.
  std::string Refusal;
  // The changed blocks or materials may leave boundary entries beside no
  // existing block: the boundaries must be confirmed again before anything
  // else is edited.
  bool ForcesBoundaryEdit = false;

  bool Applied() const { return Refusal.empty(); }
};

} // namespace orvane::session
