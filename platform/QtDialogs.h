#pragma once
// The dialogs on Qt's modal boxes.

#include "platform/Dialogs.h"

class QString;

namespace orvane::platform {

class TQtDialogs : public IDialogs {
public:
  void ShowMessage(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  TConfirmAnswer ConfirmYesNoCancel(const std::string& text) override;
  TConfirmAnswer ConfirmYesNo(const std::string& text) override;
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::optional<std::string> ExecuteOpenDialog(const TFileDialogSpec& spec) override;
  std::optional<std::string> ExecuteSaveDialog(const TFileDialogSpec& spec) override;
};

// "Project File(*.poj)|*.poj|All(*.*)|*.*" as a Qt name filter list:
// "Project File(*.poj) (*.poj);;All(*.*) (*)".
QString QtNameFilters(const std::string& filter);

} // namespace orvane::platform
