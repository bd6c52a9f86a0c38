#pragma once
// One open project and what a person does to it as a whole: open, save,
// save as and writing the analysis input. The windows bind their menus to
// it and show its outcomes; orvane-batch uses it the same way. It knows
// nothing of windows or dialogs: failures raise the model's errors
// (EInOutError, EProjectError) and a missing project is a verdict.

#include "analysis/AnalysisPaths.h"
#include "model/Model.h"
#include "model/ProjectOpen.h"
#include "session/ModelHistory.h"
#include "session/ResultSession.h"

#include <cstdint>
#include <string>

namespace orvane::session {

// Save's refusal when no project is open, which its menu item never offers.
inline constexpr const char* kNoProjectOpen = "No project is open";

// What a project that lacks its material or division files is given: every
// new project, since the wizard writes only those two. A PossionRate of 1
// is no material, so the one material is one that the solver accepts; a
// project whose material file holds other values keeps them.
inline constexpr std::int32_t kNewDefaultMaterial = 1;
inline constexpr std::int32_t kNewDefaultSubDivision = 1;
inline constexpr double kNewElastic = 1.0;
inline constexpr double kNewPossionRate = 0.3;
inline constexpr double kNewUnitWeight = 1.0;
inline constexpr double kNewDefaultLength = 1.0;

class TProjectSession {
public:
  // The session works on `model`, which the program (or a test) owns.
  explicit TProjectSession(TModel& model) : model_(model) { history_.Clear(); }
  TProjectSession(const TProjectSession&) = delete;
  TProjectSession& operator=(const TProjectSession&) = delete;

  TModel& Model() { return model_; }
  const TModel& Model() const { return model_; }

  bool ProjectOpen() const { return projectOpen_; }
  // False while the model differs from the one last opened or saved; undoing
  // back to that model makes it true again.
  bool ProjectSaved() const { return history_.AtSavedState(); }
  // The open project's files less their extensions; empty before any.
  const std::string& BasePath() const { return basePath_; }
  // An open project that has changed since it was last opened or saved:
  // what ending the program would lose.
  bool UnsavedChanges() const { return projectOpen_ && !ProjectSaved(); }

  // The start-up state: the empty model with the start-up defaults and no
  // project open.
  void Reset();
  // Opens the project named by its .poj file (any four-character ending is
  // cut off). A missing project changes nothing and says so; a project that
  // cannot be read raises and also leaves everything as it was.
  TOpenResult Open(const std::string& fileName);
  // Writes the open project's seven files. Without an open project there is
  // no base path to write under: it raises EProjectError and writes nothing.
  void Save();
  // Writes the seven files under the new name (any four-character ending cut
  // off) and reads them back, and the open project then has that name: a
  // later Save writes there. A failure, of the write or of the read back,
  // raises and leaves the base path and the marks as they were, so that the
  // changes still count as unsaved under the old name.
  void SaveAs(const std::string& fileName);
  // Writes the solver's input files under the start-up directory and says
  // where they lie. The results to come belong to the model as it is now.
  TAnalysisPaths WriteAnalysisInput(const std::string& startupDirectory);

  // The result set shown and what is known of the result files on disk.
  TResultSession& Results() { return results_; }
  const TResultSession& Results() const { return results_; }
  // The model's state as the history numbers it (TModelHistory::State).
  std::uint64_t ModelState() const { return history_.State(); }

  // Every change that an editor confirms begins here, before the model
  // changes: the history keeps the model as it is until then. A change that
  // forces the boundaries to be confirmed again makes that confirmation a
  // part of its own step.
  void BeginChange(const std::string& label, bool forcesBoundaryConfirmation = false);
  // The boundary editor's change: a step of its own, or the end of the step
  // that forced it.
  void BeginBoundaryChange();
  // Every change that an editor confirms ends here.
  void MarkChanged() { history_.Touch(); }

  // Undo and redo of the confirmed changes; the derived meshes are rebuilt.
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  // The name of the change that Undo or Redo would take ("Piece edit").
  std::string UndoLabel() const { return history_.UndoLabel(); }
  std::string RedoLabel() const { return history_.RedoLabel(); }
  void Undo();
  void Redo();
  const TModelHistory& History() const { return history_; }

private:
  TModel& model_;
  bool projectOpen_ = false;
  TModelHistory history_;
  bool boundaryConfirmationOwed_ = false;
  std::string basePath_;
  TResultSession results_;
};

} // namespace orvane::session
