#pragma once
// The one way the program talks to the user in modal boxes. Logic calls this
// interface and never a toolkit box directly, so tests answer from a script
// instead of hanging in a modal loop.

#include <optional>
#include <string>

namespace orvane::platform {

enum class TConfirmAnswer { Yes, No, Cancel };

struct TFileDialogSpec {
  std::string DefaultExt; // appended, without its dot, to a name typed without extension
  std::string Filter;     // "Description|pattern|Description|pattern"
};

class IDialogs {
public:
  virtual ~IDialogs() = default;
  // A plain box with the text and an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // The information box: information icon and an OK button.
  virtual void ShowInformation(const std::string& text) = 0;
  // Yes, No and Cancel; a box closed without a choice answers Cancel.
  virtual TConfirmAnswer ConfirmYesNoCancel(const std::string& text) = 0;
  // Yes and No only; a box closed without a choice answers No. Where no
  // such box is at hand, the three-button question stands in, Cancel as No.
  virtual TConfirmAnswer ConfirmYesNo(const std::string& text) {
    const TConfirmAnswer answer = ConfirmYesNoCancel(text);
    return answer == TConfirmAnswer::Yes ? answer : TConfirmAnswer::No;
  }
  // The text typed; Cancel gives back the default text.
  virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                               const std::string& defaultText) = 0;
  // The confirmed file name, or nothing when the dialog was cancelled. The
  // open dialog also takes names of files that do not exist yet.
  virtual std::optional<std::string> ExecuteOpenDialog(const TFileDialogSpec& spec) = 0;
  virtual std::optional<std::string> ExecuteSaveDialog(const TFileDialogSpec& spec) = 0;
};

} // namespace orvane::platform
