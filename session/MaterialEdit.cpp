#include "session/MaterialEdit.h"

#include "model/InOutError.h"
#include "model/MeshRebuild.h"
#include "model/ProjectChecks.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace orvane::session {

TEditVerdict ApplyMaterials(TProjectSession& session, std::vector<TMaterial> materials) {
  TModel trial;
  // Counted so that no list length wraps round into an allowed count.
  trial.MaterialCount = static_cast<std::int32_t>(
      std::min<std::size_t>(materials.size(), std::numeric_limits<std::int32_t>::max()));
  try {
    CheckMaterials(trial, "Materials");
  } catch (const EProjectError& e) {
    return {.Refusal = e.what(), .ForcesBoundaryEdit = false};
  }
  TModel& m = session.Model();
  session.BeginChange("Material edit", true);
  m.MaterialCount = trial.MaterialCount;
  m.Materials = std::move(materials);
  RebuildMesh(m);
  session.MarkChanged();
  return {.Refusal = "", .ForcesBoundaryEdit = true};
}

} // namespace orvane::session
