#include "viewers/ColourRamp.h"

namespace orvane::viewers {

TColourRamp& ColourRamp() {
  static TColourRamp ramp{};
  return ramp;
}

void BuildColourRamp() {
  TColourRamp& ramp = ColourRamp();
  for (int i = 0; i < 256; ++i) {
    auto& entry = ramp[static_cast<std::size_t>(i)];
    if (i < 128) {
      entry = {static_cast<std::uint8_t>(2 * i), 255, 0, 255};
    } else {
      entry = {255, static_cast<std::uint8_t>(2 * (255 - i)), 0, 255};
    }
  }
}

} // namespace orvane::viewers
