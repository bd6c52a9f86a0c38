#pragma once

#include "BatchCommands.h"

namespace orvane::batch {

// render-results WORKDIR OUT.png [--energy] [--indexing none|node|piece] [--height H]
// Draws the result viewer's scene from WORKDIR/in/data.nnd, WORKDIR/in/data.iel
// and WORKDIR/out/data.plr offscreen, without a display server: Pressure
// unless --energy, node numbers unless --indexing says otherwise.
int RenderResults(const TArguments& args, std::ostream& out);

} // namespace orvane::batch
