#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Form.h"

#include <QApplication>

#include <cstdio>
#include <new>
#include <stdexcept>

namespace orvane::platform {
namespace {

TApplication* theApplication = nullptr;

} // namespace

TApplication::TApplication(IDialogs& dialogs, IShellOpen& shell)
    : dialogs_(dialogs), shell_(shell) {
  if (theApplication)
    throw std::logic_error("only one application may exist");
  // The program ends when its main form closes, not when the last window
  // happens to be hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  theApplication = this;
}

TApplication::~TApplication() {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
    (*it)->DoDestroy();
  while (!forms_.empty())
    forms_.pop_back();
  theApplication = nullptr;
}

std::vector<TForm*> TApplication::Forms() const {
  std::vector<TForm*> forms;
  for (const auto& form : forms_)
    forms.push_back(form.get());
  return forms;
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  TForm& created = *form;
  forms_.push_back(std::move(form));
  created.DoCreate(forms_.size() == 1);
}

int TApplication::Run() {
  if (!terminated_ && MainForm())
    QApplication::exec();
  return 0;
}

void TApplication::Terminate() {
  terminated_ = true;
  // Not quit(): that first asks every window to close, and the tool windows
  // refuse (they only hide), which would keep the program running.
  QCoreApplication::exit(0);
}

TApplication& Application() {
  if (!theApplication)
    throw std::logic_error("no application");
  return *theApplication;
}

bool ApplicationExists() {
  return theApplication != nullptr;
}

std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::out_of_range&) {
    return "Range check error";
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

void RunHandler(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (...) {
    const std::string text = ExceptionText(std::current_exception());
    try {
      if (theApplication) {
        theApplication->Dialogs().ShowMessage(text);
        return;
      }
    } catch (...) {
      // A failing message box must not take the program down; fall through.
    }
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

} // namespace orvane::platform
