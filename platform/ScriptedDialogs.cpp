/*
 * Implements the dialogs interface for tests. Each question takes the next scripted answer only
 * when the front of the queue holds an answer of its kind. Every call, answered or not, appends a
 * record to shown_ with its texts and whether an answer was found.
 */
#include "platform/ScriptedDialogs.h"

#include <algorithm>

namespace orvane::platform {

// An answer of another kind at the front stays queued rather than being skipped. The answer moves
// into current_, so the returned pointer stays valid until the next call.
template <class T> const T* TScriptedDialogs::Next() {
  if (script_.empty() || !std::holds_alternative<T>(script_.front()))
    return nullptr;
  current_ = std::move(script_.front());
  script_.pop_front();
  return &std::get<T>(current_);
}

std::vector<std::string> TScriptedDialogs::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(shown_.size());
  for (const auto& record : shown_)
    texts.push_back(record.Text);
  return texts;
}

std::size_t TScriptedDialogs::UnansweredCount() const {
  return static_cast<std::size_t>(std::count_if(
      shown_.begin(), shown_.end(), [](const TDialogRecord& r) { return !r.Answered; }));
}

// Drops queued answers and records alike; current_ keeps the last answer taken.
void TScriptedDialogs::Clear() {
  script_.clear();
  shown_.clear();
}

void TScriptedDialogs::ShowMessage(const std::string& text) {
  shown_.push_back({TDialogKind::Message, "", text, true});
}

void TScriptedDialogs::ShowInformation(const std::string& text) {
  shown_.push_back({TDialogKind::Information, "", text, true});
}

TConfirmAnswer TScriptedDialogs::ConfirmYesNoCancel(const std::string& text) {
  const TConfirmAnswer* answer = Next<TConfirmAnswer>();
  shown_.push_back({TDialogKind::Confirm, "", text, answer != nullptr});
  return answer ? *answer : TConfirmAnswer::Cancel;
}

std::string TScriptedDialogs::InputBox(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultText) {
  const TInput* answer = Next<TInput>();
  shown_.push_back({TDialogKind::Input, caption, prompt, answer != nullptr});
  return answer ? answer->Text : defaultText;
}

std::optional<std::string> TScriptedDialogs::FileAnswer(TDialogKind kind,
                                                        const TFileDialogSpec& spec) {
  const TFile* answer = Next<TFile>();
  // File dialogs store the default extension in Caption and the filter in Text.
  shown_.push_back({kind, spec.DefaultExt, spec.Filter, answer != nullptr});
  // A scripted nullopt counts as answered, yet gives a cancelled dialog.
  return answer ? answer->Name : std::nullopt;
}

std::optional<std::string> TScriptedDialogs::ExecuteOpenDialog(const TFileDialogSpec& spec) {
  return FileAnswer(TDialogKind::OpenFile, spec);
}

std::optional<std::string> TScriptedDialogs::ExecuteSaveDialog(const TFileDialogSpec& spec) {
  return FileAnswer(TDialogKind::SaveFile, spec);
}

} // namespace orvane::platform
