#pragma once
// The principal directions over the result: at each triangle's centre two
// crossed strokes along the directions of the major and the minor principal
// stress, each as long as its stress is large, coloured by its sign. The
// stress at the centre comes from the nodes' sx, sy and txy through the
// six-node triangle's shape functions.

#include "analysis/ResultData.h"
#include "scene/Scene.h"
#include "scene/ViewState.h"

#include <vector>

namespace orvane::scene {

// Two colours that stand out from every colour of the green-yellow-red ramp
// and from each other: tension magenta, compression dark blue.
inline constexpr TRgba TensionMarkColour{0.8f, 0.0f, 0.8f, 1.0f};
inline constexpr TRgba CompressionMarkColour{0.0f, 0.0f, 0.55f, 1.0f};
// Over the contour lines, under the numbers.
inline constexpr float PrincipalMarkZ = 0.15f;
// The stroke of the largest stress, as a share of the typical triangle's size
// (the median over the triangles of the square root of twice the area, the
// side of the square two such triangles make).
inline constexpr double kPrincipalMarkShare = 0.4;

// One stroke: its middle, its direction from the x axis in radians, its
// length and the stress it stands for.
struct TPrincipalStroke {
  TViewPoint Centre;
  double Angle = 0.0;
  double Length = 0.0;
  double Stress = 0.0;
};

// Two strokes per triangle, the major stress first; a stress of zero has no
// sign and no length, and gets no stroke. `at` holds where each node is
// drawn; `data` must carry the solver's columns and the elements' node
// numbers must lie in range.
std::vector<TPrincipalStroke> PrincipalStrokes(const TResultData& data,
                                               const std::vector<TViewPoint>& at);

// The strokes as segments: the tension ones, then the compression ones, each
// in its colour, two pixels wide.
TScene PrincipalMarkScene(const std::vector<TPrincipalStroke>& strokes);

} // namespace orvane::scene
