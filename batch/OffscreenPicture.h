#pragma once
// The viewers' drawing done offscreen on OSMesa, for the commands that write
// pictures without a display server.

#include "scene/Scene.h"
#include "scene/ViewState.h"

#include <cstdint>
#include <string>

namespace orvane::batch {

// The scene drawn through the view on an offscreen context of the given
// size, with the viewers' glyph lists and clear colour, as PNG bytes.
// `command` names the command in the error texts; `labelHalo` draws the
// labels with a rim of the background colour, as the windows that ask for
// it do.
std::string DrawScenePng(const scene::TScene& scene, const scene::TViewState& view,
                         std::int32_t width, std::int32_t height, const std::string& command,
                         bool labelHalo = false);

// Writes the bytes to `path`, replacing what was there.
void WritePicture(const std::string& path, const std::string& png, const std::string& command);

} // namespace orvane::batch
