#pragma once
// What the viewers that fit a model view to their window share: zoom, drag
// pan, UnZoom, the XYUnitScaleRatio editor and the shape rule, with the
// shape asked for again when a move or resize of the frame ends.

#include "platform/Form.h"
#include "scene/ViewState.h"

#include <functional>
#include <string>

namespace orvane::viewers {

inline constexpr const char* kRatioNotPositive =
    "The XYUnitScaleRatio must be a number greater than 0";

// Asks with an input box until the answer reads as a number greater than 0,
// showing `complaint` after each answer that does not. Cancel gives back
// `current`, which is such a number, so Cancel always ends the asking.
double AskPositiveReal(const std::string& caption, const std::string& prompt, double current,
                       const std::string& complaint);

class TViewNavigation {
public:
  // `redraw` draws the view as it now is; `refit` reads the drawing's data
  // again and fits the view to it, where UnZoom and a new ratio end.
  TViewNavigation(platform::TForm& form, scene::TViewState& view, std::function<void()> redraw,
                  std::function<void()> refit);

  void ZoomIn();
  void ZoomOut();
  void UnZoom();
  // Asks until the answer is a positive number (AskPositiveReal); Cancel
  // gives back the current ratio.
  void ChangeXYUnitScaleRatio();

  // A left press starts a drag; its release pans the view by the distance
  // the pointer moved and redraws. True when the view moved.
  void MouseDown(platform::TMouseButton button, int x, int y);
  bool MouseUp(bool projectOpen, int x, int y);

  // The client width that the shape rule gives the client height, no wider
  // than the screen. With `resync` it is asked for even where the toolkit
  // believes the window has it already. Nothing is asked for while the
  // window manager holds the window maximised.
  void KeepShape(bool resync);
  // When a move or resize of the frame ends: the shape again, asked for
  // anew. False, with nothing done, where the viewer shows nothing or is
  // held maximised; the caller then has nothing to redraw.
  bool EndSizeMove(bool showing);

private:
  platform::TForm& form_;
  scene::TViewState& view_;
  std::function<void()> redraw_;
  std::function<void()> refit_;
};

} // namespace orvane::viewers
