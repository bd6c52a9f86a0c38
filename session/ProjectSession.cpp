#include "session/ProjectSession.h"

#include "analysis/AnalysisInput.h"
#include "analysis/NodeFixity.h"

namespace orvane::session {

void TProjectSession::Reset() {
  ClearModel(model_);
  SetModelDefaults(model_, 1, 1, 1.0, 1.0, 1.0, 1.0);
  projectOpen_ = false;
  projectSaved_ = true;
  basePath_.clear();
}

TOpenResult TProjectSession::Open(const std::string& fileName) {
  const std::string base = ProjectBasePathOf(fileName);
  // Nothing was read when the project is missing: the open project, if
  // any, stays the open one.
  if (OpenProject(model_, base) == TOpenResult::ProjectNotExist)
    return TOpenResult::ProjectNotExist;
  basePath_ = base;
  projectOpen_ = true;
  projectSaved_ = true;
  return TOpenResult::Opened;
}

void TProjectSession::Save() {
  SaveProject(model_, basePath_);
  projectSaved_ = true;
}

void TProjectSession::SaveAs(const std::string& fileName) {
  const std::string base = ProjectBasePathOf(fileName);
  SaveProject(model_, base);
  projectSaved_ = true;
  // Read back, so that the model is exactly what the new files hold.
  OpenProject(model_, base);
  basePath_ = base;
  projectOpen_ = true;
}

TAnalysisPaths TProjectSession::WriteAnalysisInput(const std::string& startupDirectory) const {
  const TAnalysisPaths paths = AnalysisPathsUnder(startupDirectory);
  TNodeFixityArray fixity;
  orvane::WriteAnalysisInput(model_, fixity, paths);
  return paths;
}

} // namespace orvane::session
