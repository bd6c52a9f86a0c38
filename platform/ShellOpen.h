#pragma once
// The shell's "open" verb: start a program or open a document and return at
// once. No command line is built and no shell runs in between, so no text
// of a path is ever interpreted.

#include "platform/SolverProcess.h"

#include <string>
#include <vector>

namespace orvane::platform {

class IShellOpen {
public:
  virtual ~IShellOpen() = default;
  // Starts `program` with no arguments in `workingFolder`, without waiting.
  // False when it could not be started; callers may ignore that.
  virtual bool StartProgram(const std::string& program, const std::string& workingFolder) = 0;
  // Opens the document with the desktop's viewer for its type.
  virtual bool OpenDocument(const std::string& path) = 0;
  // Starts the solver like StartProgram, but watched and with `arguments`:
  // its output lines and its end reach `watch`. False when a solver started
  // here still runs. A shell that cannot watch only starts it, without
  // arguments.
  virtual bool StartSolver(const std::string& program, const std::string& workingFolder,
                           TSolverWatch watch, const std::vector<std::string>& arguments = {}) {
    (void)watch;
    (void)arguments;
    return StartProgram(program, workingFolder);
  }
  virtual bool SolverRunning() const { return false; }
};

class TQtShellOpen : public IShellOpen {
public:
  bool StartProgram(const std::string& program, const std::string& workingFolder) override;
  bool OpenDocument(const std::string& path) override;
  bool StartSolver(const std::string& program, const std::string& workingFolder, TSolverWatch watch,
                   const std::vector<std::string>& arguments = {}) override;
  bool SolverRunning() const override;

private:
  TQtSolverProcess solver_;
};

} // namespace orvane::platform
