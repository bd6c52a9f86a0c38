#pragma once
// The material editor's apply step: the whole list of materials.

#include "model/Model.h"
#include "session/EditVerdict.h"
#include "session/ProjectSession.h"

#include <vector>

namespace orvane::session {

// Replaces the materials by `materials` (material k + 1 is materials[k]) and
// rebuilds the mesh; the verdict forces a boundary edit. Block material
// numbers are bytes in the existence test: a list longer than that is
// refused as an opened project would be, with the model untouched.
TEditVerdict ApplyMaterials(TProjectSession& session, std::vector<TMaterial> materials);

} // namespace orvane::session
