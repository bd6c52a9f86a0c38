#include "viewers/SharedRenderingContext.h"

namespace orvane::viewers {

TSharedRenderingContext& SharedRenderingContext() {
  static TSharedRenderingContext context;
  return context;
}

} // namespace orvane::viewers
