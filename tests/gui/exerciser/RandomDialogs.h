#pragma once
// A dialogs double that answers every box at random from the exerciser's
// seed, records what was shown during the current step, and tells an error
// that escaped a handler from the boxes that the program means to show: the
// handler boundary shows an escaped error while it is still handling it.

#include "platform/Dialogs.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace orvane::testing {

struct TShownBox {
  enum class TKind { Message, Information, Confirm, Input, OpenFile, SaveFile } Kind;
  std::string Text;
  // The answer given: "Yes", "No", "Cancel", the text typed or the file chosen.
  std::string Answer;
  // Shown by the handler boundary for an error that escaped a handler.
  bool EscapedError = false;
};

// A file name that the exerciser offers in a file dialog, and whether reading
// or writing it is meant to fail (so that the error box it brings is wanted).
struct TFileChoice {
  std::string Name;
  bool FailureWanted = false;
};

class TRandomDialogs : public platform::IDialogs {
public:
  explicit TRandomDialogs(std::mt19937_64& random) : random_(random) {}

  // The names that the open and the save dialogs choose from; nullopt is a
  // cancelled dialog and is always among the choices.
  std::function<std::vector<TFileChoice>()> OpenChoices;
  std::function<std::vector<TFileChoice>()> SaveChoices;
  // What a save dialog for a .csv file chooses from: a table or a section
  // written over a project would leave the project unreadable, which no
  // user means by saving a table.
  std::function<std::vector<TFileChoice>()> CsvChoices;

  // The boxes of the current step; cleared at the start of each.
  const std::vector<TShownBox>& Shown() const { return shown_; }
  // Whether a file answer of this step was meant to fail.
  bool FailureWanted() const { return failureWanted_; }
  void StartStep() {
    shown_.clear();
    failureWanted_ = false;
  }
  std::uint64_t BoxCount() const { return boxCount_; }
  // The answers of the next boxes, in order, in place of random ones: "Yes",
  // "No" or "Cancel" for a question, the file name for a file dialog. The
  // exerciser's fixed steps take a road that chance would seldom take whole.
  void AnswerNext(std::string answer) { pinned_.push_back(std::move(answer)); }

  void ShowMessage(const std::string& text) override {
    // Only the handler boundary shows a message box while an exception is
    // being handled: the program's own boxes are shown outside any catch.
    Record(TShownBox::TKind::Message, text, "OK", std::current_exception() != nullptr);
  }
  void ShowInformation(const std::string& text) override {
    Record(TShownBox::TKind::Information, text, "OK", false);
  }
  platform::TConfirmAnswer ConfirmYesNoCancel(const std::string& text) override {
    if (const std::optional<std::string> pinned = Pinned()) {
      Record(TShownBox::TKind::Confirm, text, *pinned, false);
      return *pinned == "Yes"  ? platform::TConfirmAnswer::Yes
             : *pinned == "No" ? platform::TConfirmAnswer::No
                               : platform::TConfirmAnswer::Cancel;
    }
    const auto pick = Pick(10);
    const platform::TConfirmAnswer answer = pick < 4   ? platform::TConfirmAnswer::Yes
                                            : pick < 7 ? platform::TConfirmAnswer::No
                                                       : platform::TConfirmAnswer::Cancel;
    Record(TShownBox::TKind::Confirm, text,
           answer == platform::TConfirmAnswer::Yes  ? "Yes"
           : answer == platform::TConfirmAnswer::No ? "No"
                                                    : "Cancel",
           false);
    return answer;
  }
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override {
    (void)caption;
    static const char* const good[] = {"0.5", "1", "2", "1E-3", "3.75", "0.0001"};
    static const char* const bad[] = {"", "abc", "-1", "0", "1..2", "1E999"};
    const auto pick = Pick(10);
    std::string answer = pick < 3   ? defaultText
                         : pick < 7 ? good[Pick(std::size(good))]
                                    : bad[Pick(std::size(bad))];
    Record(TShownBox::TKind::Input, prompt, answer, false);
    return answer;
  }
  std::optional<std::string> ExecuteOpenDialog(const platform::TFileDialogSpec& spec) override {
    return FileAnswer(TShownBox::TKind::OpenFile, spec, OpenChoices);
  }
  std::optional<std::string> ExecuteSaveDialog(const platform::TFileDialogSpec& spec) override {
    return FileAnswer(TShownBox::TKind::SaveFile, spec,
                      spec.DefaultExt == "csv" && CsvChoices ? CsvChoices : SaveChoices);
  }

private:
  std::size_t Pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }
  std::optional<std::string> Pinned() {
    if (pinned_.empty())
      return std::nullopt;
    std::string answer = std::move(pinned_.front());
    pinned_.pop_front();
    return answer;
  }
  void Record(TShownBox::TKind kind, const std::string& text, const std::string& answer,
              bool escaped) {
    ++boxCount_;
    shown_.push_back({kind, text, answer, escaped});
  }
  std::optional<std::string> FileAnswer(TShownBox::TKind kind,
                                        const platform::TFileDialogSpec& spec,
                                        const std::function<std::vector<TFileChoice>()>& choices) {
    if (const std::optional<std::string> pinned = Pinned()) {
      Record(kind, spec.Filter, *pinned, false);
      return pinned;
    }
    const std::vector<TFileChoice> names = choices ? choices() : std::vector<TFileChoice>{};
    // One cancel in every six, whatever the number of names.
    if (names.empty() || Pick(6) == 0) {
      Record(kind, spec.Filter, "Cancel", false);
      return std::nullopt;
    }
    const TFileChoice& choice = names[Pick(names.size())];
    failureWanted_ = failureWanted_ || choice.FailureWanted;
    Record(kind, spec.Filter, choice.Name, false);
    return choice.Name;
  }

  std::mt19937_64& random_;
  std::vector<TShownBox> shown_;
  bool failureWanted_ = false;
  std::uint64_t boxCount_ = 0;
  std::deque<std::string> pinned_;
};

} // namespace orvane::testing
