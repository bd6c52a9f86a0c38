#pragma once
// The node editor's apply step: new shaped coordinates of one master node.

#include "session/EditVerdict.h"
#include "session/ProjectSession.h"

#include <cstdint>

namespace orvane::session {

// Moves master node `node` (1-based) to (x, y) and rebuilds the mesh. Any
// coordinates are taken, even ones that fold a block over; a number that
// names no master node raises std::out_of_range and changes nothing.
TEditVerdict MoveMasterNode(TProjectSession& session, std::int32_t node, double x, double y);

} // namespace orvane::session
