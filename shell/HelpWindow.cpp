#include "shell/HelpWindow.h"

#include <QFileInfo>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

namespace orvane::shell {

namespace {

// Wide enough for the pictures of the document beside its margins.
constexpr int kWidth = 760;
constexpr int kHeight = 680;

} // namespace

THelpWindow::THelpWindow() = default;
THelpWindow::~THelpWindow() = default;

bool THelpWindow::Open(const std::string& path, const std::string& anchor) {
  const QFileInfo file(QString::fromStdString(path));
  if (!file.isFile() || !file.isReadable())
    return false;
  if (!browser_) {
    browser_ = std::make_unique<QTextBrowser>();
    browser_->setObjectName("HelpBrowser");
    browser_->setWindowTitle(kHelpWindowCaption);
    browser_->resize(kWidth, kHeight);
  }
  if (!browser_->isVisible()) {
    // Shown first: the chapter is found in the layout of the window's width.
    browser_->show();
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    url.setFragment(QString::fromStdString(anchor));
    browser_->setSource(url);
  }
  browser_->raise();
  browser_->activateWindow();
  return true;
}

bool THelpWindow::Visible() const {
  return browser_ && browser_->isVisible();
}

} // namespace orvane::shell
