#pragma once
// The application object: creates the forms, runs the event loop until the
// main form closes, and is the handler boundary through which every event
// handler runs.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane::platform {

class IDialogs;
class IShellOpen;
class TForm;

class TApplication {
public:
  // A QApplication must exist first. There is at most one TApplication.
  TApplication(IDialogs& dialogs, IShellOpen& shell);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Constructs the form, runs its FormCreate, then shows it if its settings
  // say it is visible at start. The first form created is the main form.
  template <class T, class... TArgs> T& CreateForm(TArgs&&... args) {
    auto form = std::make_unique<T>(std::forward<TArgs>(args)...);
    T& created = *form;
    Adopt(std::move(form));
    return created;
  }

  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
  std::vector<TForm*> Forms() const;

  // Runs the event loop until the main form has closed; returns 0.
  int Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  IDialogs& Dialogs() const { return dialogs_; }
  IShellOpen& Shell() const { return shell_; }

private:
  void Adopt(std::unique_ptr<TForm> form);

  IDialogs& dialogs_;
  IShellOpen& shell_;
  std::vector<std::unique_ptr<TForm>> forms_;
  bool terminated_ = false;
};

// The application that exists; std::logic_error when there is none.
TApplication& Application();
bool ApplicationExists();

// The text an escaped exception is shown with: "Range check error" for an
// index out of range, "Out of memory", otherwise the exception's own text.
std::string ExceptionText(const std::exception_ptr& error);

// Runs `handler`. An exception that escapes it stops it there and is shown
// in a message box with its text; it goes no further, and whatever the
// handler had done before stays done.
void RunHandler(const std::function<void()>& handler) noexcept;

} // namespace orvane::platform
