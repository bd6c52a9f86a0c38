#pragma once
// What an editor may reach: the model to read, the session's apply steps as
// the only way to change it (so every change is a step of the history), the
// message line, the editing lock and the few window services an edit needs.
// The program builds one and hands it to every editor.

#include "coordination/ShellState.h"
#include "coordination/ToolForm.h"
#include "model/Model.h"
#include "session/BoundaryEdit.h"
#include "session/EditVerdict.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::session {
class TProjectSession;
} // namespace orvane::session

namespace orvane::coordination {
class TWindowCoordinator;
} // namespace orvane::coordination

namespace orvane::editors {

class TEditContext {
public:
  TEditContext(session::TProjectSession& session, coordination::TWindowCoordinator& coordinator,
               coordination::TShellState& state)
      : session_(session), coordinator_(coordinator), state_(state) {}

  const TModel& Model() const;
  bool ProjectOpen() const;

  // The apply steps (session/*Edit.h).
  session::TEditVerdict ApplyDivisions(std::vector<TDivision> x, std::vector<TDivision> y);
  session::TEditVerdict MoveMasterNode(std::int32_t node, double x, double y);
  session::TEditVerdict ApplyBlockMaterials(const std::vector<std::int32_t>& materials);
  session::TEditVerdict ApplyMaterials(std::vector<TMaterial> materials,
                                       std::vector<TStrength> strengths);
  session::TBoundaryVerdict
  ApplyBoundaries(const std::vector<session::TTractionEntry>& tractions,
                  const std::vector<session::TKinematicEntry>& kinematics);

  void SetMessage(const std::string& text);

  // The editing lock, which one editor at a time holds.
  bool EditingLocked() const { return state_.EditingLock; }
  void BeginEditing();
  void EndEditing();
  bool AnalysisMode() const { return state_.AnalysisMode; }
  // Set from a piece or material change until the boundary editor's OK.
  bool BoundaryEditForced() const { return state_.BoundaryEditForced; }
  void EndForcedBoundaryEdit() { state_.BoundaryEditForced = false; }

  // The window services around a confirmed edit.
  void RefreshOthers(coordination::TToolForm& sender);
  void SetWindowsEnabled(bool enabled);
  void ForceBoundaryEdit();
  void HideTool(coordination::TToolWindow window);

private:
  session::TProjectSession& session_;
  coordination::TWindowCoordinator& coordinator_;
  coordination::TShellState& state_;
};

} // namespace orvane::editors
