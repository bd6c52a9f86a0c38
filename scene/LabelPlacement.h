#pragma once
// Keeping labels readable: where two labels would run into each other on the
// screen ("1101112" from the nodes 110, 111 and 12), the later one is left
// out rather than drawn over the earlier one. Zooming in makes room, and the
// labels left out come back.

#include "scene/Scene.h"
#include "scene/ViewState.h"

namespace orvane::scene {

// How the scene's model units meet the screen: device pixels per unit in x
// and y, and the whole factor the glyphs are drawn at. Zero pixels per unit
// (nothing known of the screen) keeps every label.
struct TLabelRoom {
  double pixelsPerUnitX = 0.0;
  double pixelsPerUnitY = 0.0;
  int scale = 1;
};

// The room of a view drawn over a client area of this many device pixels.
TLabelRoom LabelRoom(const TViewState& v, double deviceWidth, double deviceHeight, int scale);
// The same for any orthographic rectangle.
TLabelRoom LabelRoom(double viewWidth, double viewHeight, double deviceWidth, double deviceHeight,
                     int scale);

// Removes every label whose box, with a blank's width to its right and a
// pixel row above and below, meets the box of a label kept before it; the
// scene's order decides which of two labels stays.
void SkipOverlappingLabels(TScene& scene, const TLabelRoom& room);

} // namespace orvane::scene
