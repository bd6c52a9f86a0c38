/*
 * Holds one process-wide slot, created on first use, and clears it; releasing an empty slot
 * changes nothing.
 */
#include "viewers/SharedRenderingContext.h"

namespace orvane::viewers {

TSharedRenderingContext& SharedRenderingContext() {
  static TSharedRenderingContext slot;
  return slot;
}

void ReleaseRenderingContext() {
  TSharedRenderingContext& slot = SharedRenderingContext();
  if (slot.Exists) {
    slot.Exists = false;
    slot.Surface = nullptr;
  }
}

} // namespace orvane::viewers
