#include "viewers/ViewNavigation.h"

#include "model/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "viewers/GlView.h"
#include "viewers/ViewerFrame.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace orvane::viewers {

double AskPositiveReal(const std::string& caption, const std::string& prompt, double current,
                       const std::string& complaint) {
  platform::IDialogs& dialogs = platform::Application().Dialogs();
  for (;;) {
    const std::string answer = dialogs.InputBox(caption, prompt, FormatGeneral(current));
    double value = 0.0;
    if (ParseReal(answer, value) && value > 0.0)
      return value;
    dialogs.ShowMessage(complaint);
  }
}

TViewNavigation::TViewNavigation(platform::TForm& form, scene::TViewState& view,
                                 std::function<void()> redraw, std::function<void()> refit)
    : form_(form), view_(view), redraw_(std::move(redraw)), refit_(std::move(refit)) {}

void TViewNavigation::ZoomIn() {
  scene::ZoomIn(view_);
  redraw_();
}

void TViewNavigation::ZoomOut() {
  scene::ZoomOut(view_);
  redraw_();
}

void TViewNavigation::UnZoom() {
  refit_();
}

void TViewNavigation::ChangeXYUnitScaleRatio() {
  view_.XYUnitScaleRatio =
      AskPositiveReal("XYUnitScaleRatio Editor", "New XYUnitScaleRatio: ", view_.XYUnitScaleRatio,
                      kRatioNotPositive);
  refit_();
}

void TViewNavigation::MouseDown(platform::TMouseButton button, int x, int y) {
  scene::DragPress(view_, button == platform::TMouseButton::mbLeft, x, y);
}

bool TViewNavigation::MouseUp(bool projectOpen, int x, int y) {
  if (!scene::DragRelease(view_, projectOpen, x, y, form_.ClientWidth(), form_.ClientHeight()))
    return false;
  redraw_();
  return true;
}

void TViewNavigation::KeepShape(bool resync) {
  if (HeldMaximised(form_))
    return;
  // A model of extreme proportions would ask for a window wider than the
  // screen, which OpenGL refuses; the drawing is squeezed sideways instead.
  const std::int32_t width =
      ScreenBoundClientWidth(form_, scene::MatchClientWidth(view_, form_.ClientHeight()));
  // A width asked for while the user held the frame is ignored by the
  // window manager, and the toolkit goes on believing the window has it: the
  // right of the drawing is then cut off. Asking for the same width again
  // would be taken as no change, so another width is asked for first.
  if (resync && form_.ClientWidth() == width)
    form_.SetClientWidth(width + 1);
  form_.SetClientWidth(width);
  // A window that grows to the right from near the screen's edge would put
  // its new part, and its close box, out of reach.
  const platform::TScreenArea area = platform::AvailableScreenArea();
  const int overhang = form_.Left() + form_.Width() - (area.Left + area.Width);
  if (area.Width > 0 && overhang > 0)
    form_.SetLeft(std::max(area.Left, form_.Left() - overhang));
}

// While the user drags the frame the window manager decides the size, and
// the width asked for during the drag may not be the one the window ends
// with: once the drag is over the shape rule is applied again.
bool TViewNavigation::EndSizeMove(bool showing) {
  if (!showing || HeldMaximised(form_))
    return false;
  KeepShape(true);
  return true;
}

} // namespace orvane::viewers
