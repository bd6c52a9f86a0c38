#include "shell/WindowPlacement.h"

#include <algorithm>

namespace orvane::shell {

namespace {

bool Framed(const platform::TForm& form) {
  return form.FrameHeight() > form.Height();
}

} // namespace

TOuterRect OuterRectOf(const platform::TForm& form) {
  if (Framed(form))
    return {form.Left(), form.Top(), form.FrameWidth(), form.FrameHeight()};
  // A window manager puts the frame around the place asked for.
  return {form.Left() - kBorderAllowance, form.Top() - kTitleAllowance,
          form.Width() + 2 * kBorderAllowance, form.Height() + kTitleAllowance + kBorderAllowance};
}

namespace {

// Moves the window's frame, measured or reckoned, to `left`, `top`.
void MoveTo(platform::TForm& form, int left, int top) {
  if (Framed(form))
    form.SetBounds(left, top, form.Width(), form.Height());
  else
    form.SetBounds(left + kBorderAllowance, top + kTitleAllowance, form.Width(), form.Height());
}

int Within(int value, int size, int start, int length) {
  return std::max(start, std::min(value, start + length - size));
}

} // namespace

void KeepWithin(platform::TForm& form, const platform::TScreenArea& area) {
  const TOuterRect outer = OuterRectOf(form);
  MoveTo(form, Within(outer.Left, outer.Width, area.Left, area.Width),
         Within(outer.Top, outer.Height, area.Top, area.Height));
}

void PlaceAtStart(platform::TForm& mainControl, platform::TForm& gridBlockViewer,
                  platform::TForm& blockInfo, platform::TForm& mainViewer,
                  const platform::TScreenArea& area) {
  // At the top left, one pixel down, as the main control window always
  // stood; a window manager keeps its title bar on the screen.
  mainControl.SetBounds(area.Left, area.Top + 1, mainControl.Width(), mainControl.Height());
  const TOuterRect main = OuterRectOf(mainControl);
  const int mainBottom = std::max(main.Bottom(), area.Top + 1 + main.Height);
  MoveTo(gridBlockViewer, area.Left, mainBottom + kWindowGap);
  MoveTo(blockInfo, area.Left, OuterRectOf(gridBlockViewer).Bottom() + kWindowGap);
  const TOuterRect grid = OuterRectOf(gridBlockViewer);
  MoveTo(mainViewer, grid.Right() + kWindowGap, grid.Top);
  for (platform::TForm* form : {&gridBlockViewer, &blockInfo, &mainViewer})
    KeepWithin(*form, area);
}

void PlaceBeside(platform::TForm& form, const std::vector<const platform::TForm*>& beside,
                 const std::vector<const platform::TForm*>& stacked,
                 const platform::TScreenArea& area) {
  int left = area.Left;
  int top = area.Top;
  bool first = true;
  for (const platform::TForm* other : beside) {
    if (!other->Visible())
      continue;
    const TOuterRect rect = OuterRectOf(*other);
    left = std::max(left, rect.Right() + kWindowGap);
    if (first)
      top = rect.Top;
    first = false;
  }
  // Every window already open there keeps its title bar in sight.
  for (const platform::TForm* other : stacked) {
    if (other != &form && other->Visible())
      top += kTitleAllowance;
  }
  MoveTo(form, left, top);
  KeepWithin(form, area);
}

} // namespace orvane::shell
