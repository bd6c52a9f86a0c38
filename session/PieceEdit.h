#pragma once
// The piece editor's apply step: the material number of every grid block,
// and the existing blocks that follow from them.

#include "session/EditVerdict.h"
#include "session/ProjectSession.h"

#include <cstdint>
#include <vector>

namespace orvane::session {

inline constexpr const char* kInvalidPieceInput = "Invalid Input";

// Gives grid block k the material materials[k] (0 makes it not exist) and
// rebuilds the mesh; the verdict forces a boundary edit. A negative number
// is refused with kInvalidPieceInput and a second line naming the first such
// row, and changes nothing. A list that is not
// one number per grid block raises std::out_of_range and changes nothing.
TEditVerdict ApplyBlockMaterials(TProjectSession& session,
                                 const std::vector<std::int32_t>& materials);

} // namespace orvane::session
