#pragma once
// The block information window: the text that the grid block viewer writes
// about the selected block. It has no behaviour of its own.

#include "platform/Controls.h"
#include "platform/Form.h"

namespace orvane::viewers {

class TBlockInfoViewerForm : public platform::TForm {
public:
  TBlockInfoViewerForm();
  platform::TMemo BlockInfoMemo;
};

} // namespace orvane::viewers
