#include "viewers/ColourRamp.h"

namespace orvane::viewers {

using namespace scene;

TColourRamp& ColourRamp() {
  static TColourRamp ramp{};
  return ramp;
}

// The table itself lives with the result scene, which orvane-batch draws
// without the windows.
void BuildColourRamp() {
  ColourRamp() = MakeColourRamp();
}

} // namespace orvane::viewers
