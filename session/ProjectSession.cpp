#include "session/ProjectSession.h"

#include "analysis/AnalysisInput.h"
#include "analysis/NodeFixity.h"

namespace orvane::session {

void TProjectSession::Reset() {
  ClearModel(model_);
  SetModelDefaults(model_, 1, 1, 1.0, 1.0, 1.0, 1.0);
  projectOpen_ = false;
  basePath_.clear();
  history_.Clear();
  boundaryConfirmationOwed_ = false;
}

TOpenResult TProjectSession::Open(const std::string& fileName) {
  const std::string base = ProjectBasePathOf(fileName);
  // Nothing was read when the project is missing: the open project, if
  // any, stays the open one.
  if (OpenProject(model_, base) == TOpenResult::ProjectNotExist)
    return TOpenResult::ProjectNotExist;
  basePath_ = base;
  projectOpen_ = true;
  // Another project: what was done to the last one cannot be undone here.
  history_.Clear();
  boundaryConfirmationOwed_ = false;
  return TOpenResult::Opened;
}

void TProjectSession::Save() {
  SaveProject(model_, basePath_);
  history_.MarkSaved();
}

void TProjectSession::SaveAs(const std::string& fileName) {
  const std::string base = ProjectBasePathOf(fileName);
  SaveProject(model_, base);
  history_.MarkSaved();
  // Read back, so that the model is exactly what the new files hold.
  OpenProject(model_, base);
  basePath_ = base;
  projectOpen_ = true;
}

void TProjectSession::BeginChange(const std::string& label, bool forcesBoundaryConfirmation) {
  history_.Record(label, model_);
  boundaryConfirmationOwed_ = forcesBoundaryConfirmation;
}

void TProjectSession::BeginBoundaryChange() {
  if (boundaryConfirmationOwed_) {
    boundaryConfirmationOwed_ = false;
    return;
  }
  BeginChange("Boundary edit");
}

void TProjectSession::Undo() {
  boundaryConfirmationOwed_ = false;
  history_.Undo(model_);
}

void TProjectSession::Redo() {
  boundaryConfirmationOwed_ = false;
  history_.Redo(model_);
}

TAnalysisPaths TProjectSession::WriteAnalysisInput(const std::string& startupDirectory) const {
  const TAnalysisPaths paths = AnalysisPathsUnder(startupDirectory);
  TNodeFixityArray fixity;
  orvane::WriteAnalysisInput(model_, fixity, paths);
  return paths;
}

} // namespace orvane::session
