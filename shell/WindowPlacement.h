#pragma once
// Where the windows go on the screen and how large they open. The viewers
// open larger on a larger screen, never smaller than they were drawn, and
// wide enough for their titles; the places are chosen within the screen's
// available area so that no window hides another's title bar at start, and
// the editors and the result viewer open beside the viewers, clear of the
// windows already open where the screen has room. A window whose frame the
// window manager has not drawn yet is reckoned with a typical frame.

#include "platform/Form.h"

#include <vector>

namespace orvane::shell {

// The frame a window manager typically adds: a title bar above, a thin
// border on the other sides.
inline constexpr int kTitleAllowance = 30;
inline constexpr int kBorderAllowance = 4;
inline constexpr int kWindowGap = 4;
// The screen the windows' sizes were drawn for: the editors' drawn places
// reach past 1000 pixels across.
inline constexpr int kDrawnForWidth = 1024;
inline constexpr int kDrawnForHeight = 768;

struct TOuterRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
};

// The window with its frame, measured or reckoned.
TOuterRect OuterRectOf(const platform::TForm& form);

// Moves `form` so that all of it lies within `area`, as far as it fits.
void KeepWithin(platform::TForm& form, const platform::TScreenArea& area);

// How much larger than drawn the windows open on `area`: as much as the
// area is larger than the screen they were drawn for, and never less than 1.
double ScreenScale(const platform::TScreenArea& area);

// `form` at its size times `scale`, and no narrower than its title and its
// controls need (a button is as wide as its text in the desktop's font), but
// never larger than `area` with a typical frame. Sizes only grow.
void ScaleToScreen(platform::TForm& form, double scale, const platform::TScreenArea& area);

// The start-up places: the main control window at the top left, the grid
// block viewer under it, the block information under that, and the main
// viewer to the right of the grid block viewer.
void PlaceAtStart(platform::TForm& mainControl, platform::TForm& gridBlockViewer,
                  platform::TForm& blockInfo, platform::TForm& mainViewer,
                  const platform::TScreenArea& area);

// Puts `form` to the right of every visible window of `beside`, its top at
// the top of the first of them. Where a visible window of `stacked` stands
// there, `form` goes beside or under one of them, clear of every visible
// window, or else under a window of `beside`, clear of every one; where the
// area has no such room, it goes where it hides no title bar, moved down by
// a title bar for every visible window of `stacked`; and at the last
// against the right edge of the area.
void PlaceBeside(platform::TForm& form, const std::vector<const platform::TForm*>& beside,
                 const std::vector<const platform::TForm*>& stacked,
                 const platform::TScreenArea& area);

// Where a window manager puts a frame it has not drawn yet depends on how
// the toolkit asked: for a window that exists on the display already it is
// the frame's corner that goes to the place asked for, otherwise the client
// area's. A window placed from a reckoned frame is therefore moved, once
// its frame is known, so that the frame stands at `place`'s corner, and then
// kept within `area`. A window that is never framed (no window manager)
// stays where it is.
void SettleOnceFramed(platform::TForm& form, const TOuterRect& place,
                      const platform::TScreenArea& area);

} // namespace orvane::shell
