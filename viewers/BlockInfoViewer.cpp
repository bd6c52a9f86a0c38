/*
 * Sets up the block information window's caption, bounds and a memo anchored on all four sides so
 * it grows with the window, and on closing calls OnClosed when one is set.
 */
#include "viewers/BlockInfoViewer.h"

namespace orvane::viewers {

TBlockInfoViewerForm::TBlockInfoViewerForm()
    : platform::TForm("BlockInfoViewerForm"), BlockInfoMemo(*this, "BlockInfoMemo") {
  SetCaption("BlockInfoViewer");
  SetBounds(2, 250, 180, 176);
  SetBorderIcons(platform::biMinimize | platform::biMaximize);
  SetVisibleAtStart(true);
  BlockInfoMemo.SetBounds(0, 0, 171, 145);
  BlockInfoMemo.SetAnchors(platform::akLeft | platform::akTop | platform::akRight |
                           platform::akBottom);
}

void TBlockInfoViewerForm::FormClose(platform::TCloseAction& action) {
  (void)action;
  if (OnClosed)
    OnClosed();
}

} // namespace orvane::viewers
