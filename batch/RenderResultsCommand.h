#pragma once

#include "BatchCommands.h"

namespace orvane::batch {

// render-results WORKDIR OUT.png [--energy] [--quantity NAME]
//     [--indexing none|node|piece] [--legend] [--range MIN MAX] [--deformed [SCALE]]
//     [--contours [N]] [--principal] [--height H]
// Draws the result viewer's scene from WORKDIR/in/data.nnd, WORKDIR/in/data.iel
// and WORKDIR/out/data.plr offscreen, without a display server: Pressure
// unless --energy, node numbers unless --indexing says otherwise; contour
// lines at the legend's values or at N levels, and the principal directions,
// on request.
int RenderResults(const TArguments& args, std::ostream& out);

} // namespace orvane::batch
