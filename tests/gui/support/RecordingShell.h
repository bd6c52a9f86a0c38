#pragma once
// A shell double: records every program start and document open; program
// starts may be passed on to the real shell so that a program really runs.

#include "platform/ShellOpen.h"

#include <string>
#include <vector>

namespace orvane::testing {

class TRecordingShell : public platform::IShellOpen {
public:
  struct TStart {
    std::string Program;
    std::string WorkingFolder;
    std::vector<std::string> Arguments;
  };

  bool StartProgram(const std::string& program, const std::string& workingFolder) override {
    starts.push_back({program, workingFolder, {}});
    return startForReal ? real_.StartProgram(program, workingFolder) : true;
  }
  // Recorded as a start; when started for real, watched as the program
  // would watch it.
  bool StartSolver(const std::string& program, const std::string& workingFolder,
                   platform::TSolverWatch watch,
                   const std::vector<std::string>& arguments = {}) override {
    if (solver_.Running())
      return false;
    starts.push_back({program, workingFolder, arguments});
    return startForReal ? solver_.Start(program, workingFolder, std::move(watch), arguments) : true;
  }
  bool SolverRunning() const override { return solver_.Running(); }
  bool OpenDocument(const std::string& path) override {
    documents.push_back(path);
    return documentOpens;
  }

  bool startForReal = false;
  // What opening a document answers: false as on a desktop without a
  // program for the document.
  bool documentOpens = true;
  std::vector<TStart> starts;
  std::vector<std::string> documents;

private:
  platform::TQtShellOpen real_;
  platform::TQtSolverProcess solver_;
};

} // namespace orvane::testing
