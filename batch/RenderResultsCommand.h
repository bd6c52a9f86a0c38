#pragma once

#include "BatchCommands.h"

#include "viewers/scene/Scene.h"
#include "viewers/scene/ViewState.h"

#include <cstdint>
#include <string>

namespace orvane::batch {

// render-results WORKDIR OUT.png [--energy] [--indexing none|node|piece] [--height H]
// Draws the result viewer's scene from WORKDIR/in/data.nnd, WORKDIR/in/data.iel
// and WORKDIR/out/data.plr offscreen, without a display server: Pressure
// unless --energy, node numbers unless --indexing says otherwise.
int RenderResults(const TArguments& args, std::ostream& out);

// The scene drawn through the view on an offscreen context of the given
// size, with the viewers' glyph lists and clear colour, as PNG bytes.
std::string DrawScenePng(const viewers::TScene& scene, const viewers::TViewState& view,
                         std::int32_t width, std::int32_t height);

} // namespace orvane::batch
