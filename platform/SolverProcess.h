#pragma once
// A solver started in its own folder and watched, not waited for: its
// standard output arrives line by line and its end is reported, both as
// ordinary events of the user-interface thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane::platform {

struct TSolverWatch {
  // One line of the solver's standard output, without its line end.
  std::function<void(const std::string& line)> OnOutputLine;
  // exitCode is meaningful only when `crashed` is false; `failedToStart`
  // means the program never ran (missing, not executable).
  std::function<void(int exitCode, bool crashed, bool failedToStart)> OnFinished;
};

class ISolverProcess {
public:
  virtual ~ISolverProcess() = default;
  // False when a solver already runs. A program that cannot be started is
  // reported later, through OnFinished with failedToStart. `arguments` are
  // passed as they stand, one word each; no shell reads them.
  virtual bool Start(const std::string& program, const std::string& workingFolder,
                     TSolverWatch watch, const std::vector<std::string>& arguments = {}) = 0;
  virtual bool Running() const = 0;
};

class TQtSolverProcess : public ISolverProcess {
public:
  TQtSolverProcess();
  ~TQtSolverProcess() override;
  TQtSolverProcess(const TQtSolverProcess&) = delete;
  TQtSolverProcess& operator=(const TQtSolverProcess&) = delete;

  bool Start(const std::string& program, const std::string& workingFolder, TSolverWatch watch,
             const std::vector<std::string>& arguments = {}) override;
  bool Running() const override;

private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

} // namespace orvane::platform
