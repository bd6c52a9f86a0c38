#include "session/ProjectSession.h"

#include "analysis/AnalysisInput.h"
#include "model/InOutError.h"

namespace orvane::session {

void TProjectSession::Reset() {
  ClearModel(model_);
  SetModelDefaults(model_, kNewDefaultMaterial, kNewDefaultSubDivision, kNewElastic,
                   kNewPossionRate, kNewUnitWeight, kNewDefaultLength);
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
  // The empty base path would scatter seven files named only by their
  // extensions into the current directory.
  if (!projectOpen_)
    throw EProjectError(kNoProjectOpen);
  SaveProject(model_, basePath_);
  history_.MarkSaved();
}

void TProjectSession::SaveAs(const std::string& fileName) {
  const std::string base = ProjectBasePathOf(fileName);
  if (base.empty())
    throw EInOutError(kInvalidFilename, fileName);
  SaveProject(model_, base);
  // Read back, so that the model is exactly what the new files hold. Only
  // then is the new name the open project's: had the model been marked
  // saved before, a refused read back would leave it marked saved under the
  // old name, whose files do not hold it.
  if (OpenProject(model_, base) == TOpenResult::ProjectNotExist)
    throw EInOutError(kFileNotFound, base + ".poj");
  basePath_ = base;
  projectOpen_ = true;
  history_.MarkSaved();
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

TAnalysisPaths TProjectSession::WriteAnalysisInput(const std::string& startupDirectory) {
  const TAnalysisPaths paths = AnalysisPathsUnder(startupDirectory);
  // A write that fails half way leaves input that no state of the model had.
  results_.InputWriting();
  orvane::WriteAnalysisInput(model_, paths);
  results_.InputWritten(history_.State());
  return paths;
}

} // namespace orvane::session
