#pragma once
// The value under the mouse: the point's model coordinates from the pixel,
// the triangle that holds it, the shown quantity there through the six-node
// triangle's quadratic shape functions, and the nearest node. Plain
// arithmetic, so that it is tested without a window.

#include "analysis/ResultData.h"
#include "scene/ViewState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::scene {

struct TProbe {
  double X = 0.0;
  double Y = 0.0;
  // The first element, in file order, that holds the point; 0 outside the mesh.
  std::int32_t Element = 0;
  double Value = 0.0;
  // The nearest node, the lowest number among equally near ones; 0 without nodes.
  std::int32_t NearestNode = 0;
  TViewPoint NodePoint;
  double NodeValue = 0.0;
  bool Inside() const { return Element > 0; }
};

// The model point under a client pixel (y grows downward) of a picture of
// the given size showing the view rectangle.
TViewPoint PixelToModel(const TViewState& v, std::int32_t clientWidth, std::int32_t clientHeight,
                        std::int32_t px, std::int32_t py);

// `at` holds where each node is drawn (deformed or not), `values` the shown
// quantity at each node; the elements' node numbers must lie in range.
TProbe ProbeResult(const std::vector<TResultElement>& elements, const std::vector<TViewPoint>& at,
                   const std::vector<double>& values, TViewPoint point);

// One line for the user: "x 1.25, y 0.5: 0.3125 (element 3); nearest node 12
// at (1, 0.5): 0.3", or "x 9, y 9: outside the mesh".
std::string ProbeText(const TProbe& probe);

} // namespace orvane::scene
