#pragma once
// The result viewer's colour table: 256 RGBA entries from green through
// yellow to red, built once when the main control window is created.

#include "scene/ResultScene.h"

namespace orvane::viewers {

scene::TColourRamp& ColourRamp();
void BuildColourRamp();

} // namespace orvane::viewers
