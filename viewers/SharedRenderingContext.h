#pragma once
// The one rendering-context slot that the OpenGL windows share. Each window's
// context is Qt's and lives as long as its window; the slot records which
// window set up its context for drawing last, so that a window never relies
// on the state of an earlier event.

namespace orvane::viewers {

struct TSharedRenderingContext {
  bool Exists = false;
  // The window that drew last; nothing once released.
  const void* Surface = nullptr;
};

TSharedRenderingContext& SharedRenderingContext();

// Ends the slot's claim, whichever window made it.
void ReleaseRenderingContext();

} // namespace orvane::viewers
