#pragma once
// A shell double for the exerciser: the solver really runs in its folder,
// but the shell waits for it, so that every result file is complete when the
// next step reads it and a run depends on its seed alone. Documents are only
// recorded.

#include "platform/ShellOpen.h"

#include <QProcess>
#include <QString>

#include <string>
#include <vector>

namespace orvane::testing {

class TSolverShell : public platform::IShellOpen {
public:
  bool StartProgram(const std::string& program, const std::string& workingFolder) override {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(workingFolder));
    process.start(QString::fromStdString(program), {});
    if (!process.waitForStarted(5000))
      return false;
    process.waitForFinished(10000);
    ++solverRuns;
    return true;
  }
  bool OpenDocument(const std::string& path) override {
    documents.push_back(path);
    return true;
  }

  int solverRuns = 0;
  std::vector<std::string> documents;
};

} // namespace orvane::testing
