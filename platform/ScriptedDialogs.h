#pragma once
// A dialogs double for tests: records every box that would have been shown,
// and answers the questions from a script given beforehand, in order.

#include "platform/Dialogs.h"

#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace orvane::platform {

enum class TDialogKind { Message, Information, Confirm, Input, OpenFile, SaveFile };

struct TDialogRecord {
  TDialogKind Kind;
  std::string Caption;  // the input box's caption; a file dialog's default extension
  std::string Text;     // the message, the question or the prompt; the filter of a file dialog
  bool Answered = true; // false when the script had no answer of this kind ready
};

class TScriptedDialogs : public IDialogs {
public:
  // Answers, taken in the order given by the questions as they come.
  void AnswerConfirm(TConfirmAnswer answer) { script_.emplace_back(answer); }
  void AnswerInput(std::string text) { script_.emplace_back(TInput{std::move(text)}); }
  // A file name, or std::nullopt for a cancelled dialog.
  void AnswerFile(std::optional<std::string> name) { script_.emplace_back(TFile{std::move(name)}); }

  const std::vector<TDialogRecord>& Shown() const { return shown_; }
  // The texts of every box shown, in order.
  std::vector<std::string> Texts() const;
  std::size_t UnansweredCount() const;
  bool ScriptUsedUp() const { return script_.empty(); }
  void Clear();

  void ShowMessage(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  // Without a scripted answer: Cancel.
  TConfirmAnswer ConfirmYesNoCancel(const std::string& text) override;
  // Without a scripted answer: the default text, as Cancel gives.
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  // Without a scripted answer: cancelled.
  std::optional<std::string> ExecuteOpenDialog(const TFileDialogSpec& spec) override;
  std::optional<std::string> ExecuteSaveDialog(const TFileDialogSpec& spec) override;

private:
  struct TInput {
    std::string Text;
  };
  struct TFile {
    std::optional<std::string> Name;
  };
  using TAnswer = std::variant<TConfirmAnswer, TInput, TFile>;

  template <class T> const T* Next();
  std::optional<std::string> FileAnswer(TDialogKind kind, const TFileDialogSpec& spec);

  std::deque<TAnswer> script_;
  std::vector<TDialogRecord> shown_;
  TAnswer current_{TConfirmAnswer::Cancel};
};

} // namespace orvane::platform
