#include "platform/SolverProcess.h"

#include "platform/Application.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace orvane::platform {

struct TQtSolverProcess::TImpl {
  QProcess* Process = nullptr;
  TSolverWatch Watch;
  QByteArray Pending;

  void DeliverLines(bool flushTail) {
    for (;;) {
      const qsizetype end = Pending.indexOf('\n');
      if (end < 0) {
        break;
      }
      QByteArray line = Pending.left(end);
      Pending.remove(0, end + 1);
      Deliver(line);
    }
    if (flushTail && !Pending.isEmpty()) {
      QByteArray line = Pending;
      Pending.clear();
      Deliver(line);
    }
  }

  void Deliver(QByteArray line) {
    if (line.endsWith('\r')) {
      line.chop(1);
    }
    if (Watch.OnOutputLine) {
      const std::string text = line.toStdString();
      // A handler's error is the program's default error box, as for any
      // other event; the process goes on being watched.
      RunHandler([&] { Watch.OnOutputLine(text); });
    }
  }
};

TQtSolverProcess::TQtSolverProcess() : impl_(std::make_unique<TImpl>()) {}

// A solver still running when the program ends is stopped with it: nothing
// would be left to show its result, and its result file is only replaced
// when it finishes, so the previous result stays whole.
TQtSolverProcess::~TQtSolverProcess() {
  if (impl_->Process != nullptr) {
    impl_->Process->disconnect();
    delete impl_->Process;
  }
}

bool TQtSolverProcess::Running() const {
  return impl_->Process != nullptr && impl_->Process->state() != QProcess::NotRunning;
}

bool TQtSolverProcess::Start(const std::string& program, const std::string& workingFolder,
                             TSolverWatch watch, const std::vector<std::string>& arguments) {
  if (Running()) {
    return false;
  }
  delete impl_->Process;
  impl_->Process = new QProcess();
  impl_->Watch = std::move(watch);
  impl_->Pending.clear();
  QProcess* process = impl_->Process;
  process->setProgram(QString::fromStdString(program));
  QStringList words;
  for (const std::string& word : arguments)
    words.append(QString::fromStdString(word));
  process->setArguments(words);
  process->setWorkingDirectory(QString::fromStdString(workingFolder));
  // Its errors go to the same lines as its progress, so the user sees why
  // it stopped.
  process->setProcessChannelMode(QProcess::MergedChannels);
  TImpl* impl = impl_.get();
  QObject::connect(process, &QProcess::readyReadStandardOutput, process, [impl, process] {
    impl->Pending.append(process->readAllStandardOutput());
    impl->DeliverLines(false);
  });
  QObject::connect(process, &QProcess::finished, process,
                   [impl, process](int exitCode, QProcess::ExitStatus status) {
                     impl->Pending.append(process->readAllStandardOutput());
                     impl->DeliverLines(true);
                     if (impl->Watch.OnFinished) {
                       const bool crashed = status == QProcess::CrashExit;
                       RunHandler([&] { impl->Watch.OnFinished(exitCode, crashed, false); });
                     }
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [impl](QProcess::ProcessError error) {
                     if (error == QProcess::FailedToStart && impl->Watch.OnFinished) {
                       RunHandler([&] { impl->Watch.OnFinished(-1, false, true); });
                     }
                   });
  process->start();
  return true;
}

} // namespace orvane::platform
