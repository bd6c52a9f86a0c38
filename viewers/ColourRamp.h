#pragma once
// The result viewer's colour table: 256 RGBA entries from green through
// yellow to red, built once when the main control window is created.

#include "viewers/scene/ResultScene.h"

namespace orvane::viewers {

TColourRamp& ColourRamp();
void BuildColourRamp();

} // namespace orvane::viewers
