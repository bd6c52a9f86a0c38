#pragma once
// What the OpenGL viewers share about their frames: the title-bar buttons
// (system menu and minimise, never maximise), and the keys of the zoom items.

#include "platform/Form.h"
#include "platform/Menus.h"

namespace orvane::viewers {

// Gives the form the system menu and the minimise box only. A window
// manager that shows a maximise box anyway (openbox ignores the request to
// leave it out) cannot keep the window maximised: it returns to its normal
// size at once, where the viewer's shape rule holds.
void UseViewerFrame(platform::TForm& form);

// True while the window manager holds the form maximised or full-screen: a
// size asked for then would be refused, and the toolkit would go on
// believing it, so the shape rule waits for the normal size.
bool HeldMaximised(const platform::TForm& form);

// "+" (or "=", the same key unshifted) zooms in, "-" zooms out and "0"
// undoes the zoom, from the main keyboard or the keypad.
void SetZoomShortcuts(platform::TMenuItem& zoomIn, platform::TMenuItem& zoomOut,
                      platform::TMenuItem& unZoom);

} // namespace orvane::viewers
