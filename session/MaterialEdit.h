#pragma once
// The material editor's apply step: the whole list of materials with their
// strengths.

#include "model/Model.h"
#include "session/EditVerdict.h"
#include "session/ProjectSession.h"

#include <string>
#include <vector>

namespace orvane::session {

inline constexpr const char* kMaterialsNotPositive =
    "All materials must be real number larger than zero";
inline constexpr const char* kStrengthsOutOfRange = "All strengths must lie within their ranges";

// Replaces the materials by `materials` and their strengths by `strengths`
// (material k + 1 is materials[k] with strengths[k]; a material without a
// strength is elastic) and rebuilds the mesh; the verdict forces a boundary
// edit. The rows are the editor's, so adding, deleting or moving a row
// carries its strength with it. Refused, with the model untouched: a value
// that is not a finite real larger than zero, or a Poisson's ratio of 0.5
// or more (kMaterialsNotPositive, and a second line naming the first such
// row and why); then a strength that StrengthFault refuses
// (kStrengthsOutOfRange, and a second line naming the first such row and
// why); then, since block material numbers are bytes in the existence
// test, a longer list than that, as an opened project would be.
TEditVerdict ApplyMaterials(TProjectSession& session, std::vector<TMaterial> materials,
                            std::vector<TStrength> strengths);

} // namespace orvane::session
