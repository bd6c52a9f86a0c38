#pragma once
// The one rendering-context slot that the OpenGL windows share.

namespace orvane::viewers {

struct TSharedRenderingContext {
  bool Exists = false;
};

TSharedRenderingContext& SharedRenderingContext();

} // namespace orvane::viewers
