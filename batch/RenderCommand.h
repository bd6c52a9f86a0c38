#pragma once

#include "BatchCommands.h"

namespace orvane::batch {

// render FILE.poj OUT.png [--level master|element|subelement]
//   [--indexing none|node|piece] [--unshaped] [--coordinate] [--selected N] [--height H]
// Draws the main viewer's scene offscreen, without a display server.
int Render(const TArguments& args, std::ostream& out);

} // namespace orvane::batch
