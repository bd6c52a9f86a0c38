#pragma once
// Orvane's own window for the help document: its HTML form, pictures
// included, in a text browser. Help then shows on every desktop, also on one
// without a program for the RTF form. The browser is made when help is first
// asked for, so a run that never opens it pays nothing.

#include <memory>
#include <string>

class QTextBrowser;

namespace orvane::shell {

inline constexpr const char* kHelpWindowCaption = "Orvane Help";

class THelpWindow {
public:
  THelpWindow();
  ~THelpWindow();
  THelpWindow(const THelpWindow&) = delete;
  THelpWindow& operator=(const THelpWindow&) = delete;

  // Shows the document at `path` and brings the window to the front. A
  // hidden window opens at the chapter `anchor`; a shown one keeps the place
  // its reader has scrolled or followed a link to. False, with nothing shown,
  // when the file cannot be read.
  bool Open(const std::string& path, const std::string& anchor);
  bool Visible() const;
  // The browser, once made; for tests.
  QTextBrowser* Browser() const { return browser_.get(); }

private:
  std::unique_ptr<QTextBrowser> browser_;
};

} // namespace orvane::shell
