#pragma once
// Keeping labels readable: where two labels would run into each other on the
// screen ("1101112" from the nodes 110, 111 and 12), the later one is left
// out rather than drawn over the earlier one. Zooming in makes room, and the
// labels left out come back.

#include "scene/Scene.h"
#include "scene/ViewState.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane::scene {

// How the scene's model units meet the screen: device pixels per unit in x
// and y, and the whole factor the glyphs are drawn at. Zero pixels per unit
// (nothing known of the screen) keeps every label.
struct TLabelRoom {
  double pixelsPerUnitX = 0.0;
  double pixelsPerUnitY = 0.0;
  int scale = 1;
  // The view rectangle, where known: a label anchored outside it is never
  // drawn (OpenGL drops a raster position outside the view), so it neither
  // stays nor keeps a label on the screen out.
  double viewLeft = 0.0, viewRight = 0.0, viewBottom = 0.0, viewTop = 0.0;
};

// A rectangle in model units that labels keep clear of: a mark drawn over
// the labels, or a text that must stay whole.
struct TClearArea {
  double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
};

// The room of a view drawn over a client area of this many device pixels.
TLabelRoom LabelRoom(const TViewState& v, double deviceWidth, double deviceHeight, int scale);
// The same for any orthographic rectangle.
TLabelRoom LabelRoom(double viewWidth, double viewHeight, double deviceWidth, double deviceHeight,
                     int scale);

// The box that the rule below gives a label, in model units; empty (all
// zero) without a known room.
TClearArea LabelArea(const TLabelOp& label, const TLabelRoom& room);

// The rule below, one label at a time, for a builder that would rather not
// make the text of a label that will not stay: each label asked about is
// kept or left out at once, in the order asked.
class TLabelPlacer {
public:
  explicit TLabelPlacer(const TLabelRoom& room, std::span<const TClearArea> keepClear = {});
  // Whether a label of `glyphs` drawn glyphs anchored at (x, y) stays; one
  // that stays keeps later ones clear of its box.
  bool Keep(float x, float y, std::size_t glyphs);
  bool Keep(const TLabelOp& label);

  struct TBox {
    double left, bottom, right, top;
    bool Meets(const TBox& o) const {
      return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
  };

private:
  static bool InReach(double x, double y);
  static std::pair<std::int64_t, std::int64_t> Cells(double a, double b);
  void Remember(const TBox& box);
  bool MeetsKept(const TBox& box) const;

  TLabelRoom room_;
  bool known_ = false;
  bool culls_ = false;
  double scale_ = 1.0;
  std::vector<TBox> kept_;
  // Boxes filed in square cells, so a label is compared only with its
  // neighbours.
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
};

// Removes every label whose box, with a blank's width to its right and a
// pixel row above and below, meets one of the areas to keep clear or the box
// of a label kept before it; the scene's order decides which of two labels
// stays. Labels anchored outside a known view rectangle are removed too.
void SkipOverlappingLabels(TScene& scene, const TLabelRoom& room,
                           std::span<const TClearArea> keepClear = {});

} // namespace orvane::scene
