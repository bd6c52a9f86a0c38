/*
 * Starts programs detached, opens documents through the desktop services, and passes solver starts
 * to one owned TQtSolverProcess, so only one watched solver runs at a time.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace orvane::platform {

// Starts with an empty argument list; returns false when the process could not be started.
bool TQtShellOpen::StartProgram(const std::string& program, const std::string& workingFolder) {
  return QProcess::startDetached(QString::fromStdString(program), QStringList(),
                                 QString::fromStdString(workingFolder));
}

bool TQtShellOpen::OpenDocument(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool TQtShellOpen::StartSolver(const std::string& program, const std::string& workingFolder,
                               TSolverWatch watch, const std::vector<std::string>& arguments) {
  return solver_.Start(program, workingFolder, std::move(watch), arguments);
}

bool TQtShellOpen::SolverRunning() const {
  return solver_.Running();
}

} // namespace orvane::platform
