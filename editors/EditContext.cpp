/*
 * Passes each editor request on to one of two collaborators, adding nothing of its own. Model
 * reads and the apply steps go to the project session. The message line, the editing lock and the
 * window services go to the window coordinator. The context keeps no state beyond these
 * references, so it costs nothing to copy the calls through it.
 */
#include "editors/EditContext.h"

#include "coordination/Coordinator.h"
#include "session/DivisionEdit.h"
#include "session/MaterialEdit.h"
#include "session/NodeEdit.h"
#include "session/PieceEdit.h"
#include "session/ProjectSession.h"

#include <utility>

namespace orvane::editors {

const TModel& TEditContext::Model() const {
  // std::as_const makes the call pick the session's const Model(), so an editor can only read the
  // model through this path.
  return std::as_const(session_).Model();
}

bool TEditContext::ProjectOpen() const {
  return session_.ProjectOpen();
}

session::TEditVerdict TEditContext::ApplyDivisions(std::vector<TDivision> x,
                                                   std::vector<TDivision> y) {
  // The division lists are moved on rather than copied, since the editor has no further use for
  // what it read from its grids.
  return session::ApplyDivisions(session_, std::move(x), std::move(y));
}

session::TEditVerdict TEditContext::MoveMasterNode(std::int32_t node, double x, double y) {
  return session::MoveMasterNode(session_, node, x, y);
}

session::TEditVerdict
TEditContext::ApplyBlockMaterials(const std::vector<std::int32_t>& materials) {
  return session::ApplyBlockMaterials(session_, materials);
}

session::TEditVerdict TEditContext::ApplyMaterials(std::vector<TMaterial> materials,
                                                   std::vector<TStrength> strengths) {
  return session::ApplyMaterials(session_, std::move(materials), std::move(strengths));
}

session::TBoundaryVerdict
TEditContext::ApplyBoundaries(const std::vector<session::TTractionEntry>& tractions,
                              const std::vector<session::TKinematicEntry>& kinematics) {
  return session::ApplyBoundaries(session_, tractions, kinematics);
}

void TEditContext::SetMessage(const std::string& text) {
  coordinator_.SetMessage(text);
}

void TEditContext::BeginEditing() {
  coordinator_.BeginEditing();
}

void TEditContext::EndEditing() {
  coordinator_.EndEditing();
}

void TEditContext::RefreshOthers(coordination::TToolForm& sender) {
  // The sender goes on as a pointer, the coordinator's way of knowing which window made the
  // confirmed edit.
  coordinator_.RefreshViewers(&sender);
}

void TEditContext::SetWindowsEnabled(bool enabled) {
  coordinator_.SetWindowsEnabled(enabled);
}

// Starts the forced boundary edit; the flag it sets stays until the boundary editor's OK calls
// EndForcedBoundaryEdit.
void TEditContext::ForceBoundaryEdit() {
  coordinator_.ForceBoundaryEdit();
}

void TEditContext::HideTool(coordination::TToolWindow window) {
  coordinator_.HideTool(window);
}

} // namespace orvane::editors
