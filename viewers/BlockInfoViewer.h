#pragma once
// The block information window: the text that the grid block viewer writes
// about the selected block. Its one behaviour: its close box tells the
// grid block viewer, whose "Show Block Info" tick must follow.

#include "platform/Controls.h"
#include "platform/Form.h"

#include <functional>

namespace orvane::viewers {

class TBlockInfoViewerForm : public platform::TForm {
public:
  TBlockInfoViewerForm();
  platform::TMemo BlockInfoMemo;
  // The window has been closed by its close box or Close.
  std::function<void()> OnClosed;

protected:
  void FormClose(platform::TCloseAction& action) override;
};

} // namespace orvane::viewers
