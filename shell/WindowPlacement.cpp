#include "shell/WindowPlacement.h"

#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace orvane::shell {

namespace {

bool Framed(const platform::TForm& form) {
  return form.FrameHeight() > form.Height();
}

// The width at which every control of the client area lies within it, with
// the margin of the leftmost one on the right as well.
int ContentsFittingWidth(const platform::TForm& form) {
  const QWidget* client = form.ClientWidget();
  int left = client->width();
  int right = 0;
  for (const QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isHidden())
      continue;
    left = std::min(left, child->x());
    right = std::max(right, child->geometry().right() + 1);
  }
  if (right == 0)
    return 0;
  return right + std::max(left, 0) + form.Width() - form.ClientWidth();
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

double ScreenScale(const platform::TScreenArea& area) {
  return std::max(1.0, std::min(static_cast<double>(area.Width) / kDrawnForWidth,
                                static_cast<double>(area.Height) / kDrawnForHeight));
}

void ScaleToScreen(platform::TForm& form, double scale, const platform::TScreenArea& area) {
  const int widest = area.Width - 2 * kBorderAllowance;
  const int highest = area.Height - kTitleAllowance - kBorderAllowance;
  const int width = std::max({static_cast<int>(std::lround(form.Width() * scale)),
                              form.TitleFittingWidth(), ContentsFittingWidth(form)});
  const int height = static_cast<int>(std::lround(form.Height() * scale));
  form.SetBounds(form.Left(), form.Top(), std::max(form.Width(), std::min(width, widest)),
                 std::max(form.Height(), std::min(height, highest)));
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

namespace {

bool Overlap(const TOuterRect& a, const TOuterRect& b) {
  return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

TOuterRect TitleBarOf(const TOuterRect& r) {
  return {r.Left, r.Top, r.Width, kTitleAllowance};
}

bool Inside(const TOuterRect& r, const platform::TScreenArea& area) {
  return r.Left >= area.Left && r.Top >= area.Top && r.Right() <= area.Left + area.Width &&
         r.Bottom() <= area.Top + area.Height;
}

// The first of `places` (outer top left corners), each moved into `area`,
// where `size` lies within `area` and, with `strip` set to TitleBarOf, hides
// no title bar of `open`; with `strip` the whole window, overlaps none of
// them.
std::optional<TOuterRect> FirstFree(const std::vector<TOuterRect>& places, const TOuterRect& size,
                                    const std::vector<TOuterRect>& open,
                                    TOuterRect (*strip)(const TOuterRect&),
                                    const platform::TScreenArea& area, int leftmost) {
  for (const TOuterRect& place : places) {
    const TOuterRect rect{Within(place.Left, size.Width, area.Left, area.Width),
                          Within(place.Top, size.Height, area.Top, area.Height), size.Width,
                          size.Height};
    if (!Inside(rect, area) || rect.Left < leftmost)
      continue;
    if (std::none_of(open.begin(), open.end(),
                     [&](const TOuterRect& other) { return Overlap(strip(other), rect); }))
      return rect;
  }
  return std::nullopt;
}

TOuterRect Whole(const TOuterRect& r) {
  return r;
}

} // namespace

void PlaceBeside(platform::TForm& form, const std::vector<const platform::TForm*>& beside,
                 const std::vector<const platform::TForm*>& stacked,
                 const platform::TScreenArea& area) {
  int left = area.Left;
  int top = area.Top;
  bool first = true;
  std::vector<TOuterRect> open;
  for (const platform::TForm* other : beside) {
    if (!other->Visible())
      continue;
    const TOuterRect rect = OuterRectOf(*other);
    open.push_back(rect);
    left = std::max(left, rect.Right() + kWindowGap);
    if (first)
      top = rect.Top;
    first = false;
  }
  // Beside the viewers first, then beside or under an editor already open
  // there, so that a new editor does not open on top of another.
  std::vector<TOuterRect> places = {{left, top}};
  int stackedShown = 0;
  for (const platform::TForm* other : stacked) {
    if (other == &form || !other->Visible())
      continue;
    ++stackedShown;
    const TOuterRect rect = OuterRectOf(*other);
    open.push_back(rect);
    places.push_back({rect.Right() + kWindowGap, rect.Top});
    places.push_back({rect.Left, rect.Bottom() + kWindowGap});
  }
  // Where the column beside the viewers is full, a place under a viewer
  // that overlaps nothing: three editors of the usual sizes do not fit one
  // above the other beside the viewers on a 1600 x 1200 screen.
  std::vector<TOuterRect> clear(places);
  for (const platform::TForm* other : beside)
    if (other->Visible()) {
      const TOuterRect rect = OuterRectOf(*other);
      clear.push_back({rect.Left, rect.Bottom() + kWindowGap});
    }
  // Where the screen has no room for that, every window already open
  // keeps its title bar in sight: the new one goes down by title bars from
  // beside the viewers, or just under the title bar of one of them.
  const TOuterRect size = OuterRectOf(form);
  for (int step = 0; step <= stackedShown + 1; ++step)
    places.push_back({left, top + step * kTitleAllowance});
  for (const TOuterRect& other : open) {
    const int under = other.Top + kTitleAllowance;
    places.push_back({left, under});
    places.push_back({other.Left + kTitleAllowance, under});
    places.push_back({area.Left + area.Width - size.Width, under});
  }
  // A window that fits beside the viewers is never pushed back over them,
  // as a wide editor opened third would be by a place pressed into the screen.
  const int leftmost = left + size.Width <= area.Left + area.Width ? left : area.Left;
  // A place that overlaps nothing covers no viewer either, wherever it is.
  std::optional<TOuterRect> place = FirstFree(clear, size, open, Whole, area, area.Left);
  if (!place)
    place = FirstFree(places, size, open, TitleBarOf, area, leftmost);
  if (place)
    MoveTo(form, place->Left, place->Top);
  else
    MoveTo(form, left, top + stackedShown * kTitleAllowance);
  KeepWithin(form, area);
}

void SettleOnceFramed(platform::TForm& form, const TOuterRect& place,
                      const platform::TScreenArea& area) {
  // The frame comes with the window manager's answer to the map, some
  // event loop turns later; three seconds is long past any of them.
  constexpr int kInterval = 20;
  constexpr int kTries = 150;
  // A place chosen again replaces the one still waiting for the frame.
  constexpr const char* kName = "SettleOnceFramed";
  for (QTimer* earlier : form.Window()->findChildren<QTimer*>(kName, Qt::FindDirectChildrenOnly)) {
    earlier->stop();
    earlier->setObjectName({});
    earlier->deleteLater();
  }
  auto* timer = new QTimer(form.Window());
  timer->setObjectName(kName);
  timer->setInterval(kInterval);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [&form, timer, place, area, tries] {
    const bool framed = form.Visible() && Framed(form);
    if (!framed && ++*tries < kTries)
      return;
    timer->stop();
    timer->deleteLater();
    if (!framed)
      return;
    if (form.Left() != place.Left || form.Top() != place.Top)
      MoveTo(form, place.Left, place.Top);
    KeepWithin(form, area);
  });
  timer->start();
}

} // namespace orvane::shell
