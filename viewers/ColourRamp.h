#pragma once
// The result viewer's colour table: 256 RGBA entries from green through
// yellow to red, built once when the main control window is created.

#include <array>
#include <cstdint>

namespace orvane::viewers {

using TColourRamp = std::array<std::array<std::uint8_t, 4>, 256>;

TColourRamp& ColourRamp();
void BuildColourRamp();

} // namespace orvane::viewers
