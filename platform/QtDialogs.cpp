/*
 * Puts the dialogs interface on Qt's modal boxes. Each box is parented to whichever window is
 * active and run with exec, so every call blocks until the user answers. The open and save dialogs
 * share one runner that differs only in its accept mode. Their pipe-separated filters are turned
 * into Qt's name filter list by QtNameFilters.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace orvane::platform {
namespace {

const char* const kTitle = "Orvane";

// QApplication::activeWindow is nullptr when no window of the program is active; the box then
// opens without a parent.
QWidget* ActiveParent() {
  return QApplication::activeWindow();
}

std::optional<std::string> RunFileDialog(const TFileDialogSpec& spec, bool save) {
  QFileDialog dialog(ActiveParent());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save dialog asks before it replaces a file that exists.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // The open dialog also takes a name that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  // QtNameFilters joins the entries with ";;", so splitting on it gives one Qt filter per
  // description and pattern pair.
  dialog.setNameFilters(QtNameFilters(spec.Filter).split(QStringLiteral(";;")));
  // The default extension may be given with or without its dot: ".poj" and "poj" both become the
  // suffix "poj".
  std::string ext = spec.DefaultExt;
  if (!ext.empty() && ext.front() == '.')
    ext.erase(0, 1);
  dialog.setDefaultSuffix(QString::fromStdString(ext));
  // Cancel, or an accept with nothing selected, gives nullopt; otherwise the first selected path
  // is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

} // namespace

QString QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

void TQtDialogs::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kTitle), QString::fromStdString(text),
                  QMessageBox::Ok, ActiveParent());
  box.exec();
}

void TQtDialogs::ShowInformation(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
                  QString::fromStdString(text), QMessageBox::Ok, ActiveParent());
  box.exec();
}

TConfirmAnswer TQtDialogs::ConfirmYesNoCancel(const std::string& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ActiveParent());
  // Escape answers Cancel, and so does any result other than Yes or No.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
  case QMessageBox::Yes:
    return TConfirmAnswer::Yes;
  case QMessageBox::No:
    return TConfirmAnswer::No;
  default:
    return TConfirmAnswer::Cancel;
  }
}

TConfirmAnswer TQtDialogs::ConfirmYesNo(const std::string& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, ActiveParent());
  // Escape answers No, so this box never returns Cancel.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes ? TConfirmAnswer::Yes : TConfirmAnswer::No;
}

std::string TQtDialogs::InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) {
  bool ok = false;
  const QString text = QInputDialog::getText(ActiveParent(), QString::fromStdString(caption),
                                             QString::fromStdString(prompt), QLineEdit::Normal,
                                             QString::fromStdString(defaultText), &ok);
  // A cancelled box returns the default text, which the caller cannot tell apart from the default
  // accepted unchanged.
  return ok ? text.toStdString() : defaultText;
}

std::optional<std::string> TQtDialogs::ExecuteOpenDialog(const TFileDialogSpec& spec) {
  return RunFileDialog(spec, false);
}

std::optional<std::string> TQtDialogs::ExecuteSaveDialog(const TFileDialogSpec& spec) {
  return RunFileDialog(spec, true);
}

} // namespace orvane::platform
