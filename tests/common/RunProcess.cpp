/*
 * Runs a program with fork and execv, without a shell, after sending its stdout and stderr to two
 * new temporary files and its stdin to /dev/null. After waitpid it reads both files back whole and
 * deletes them. Because the output is read only after the child has ended, nothing has to be
 * drained while it runs.
 */
#include "RunProcess.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane::testing {

namespace {

// Returns the file's bytes unchanged; a file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// mkstemp creates the file as well as the name, so the child can later open it without O_CREAT.
std::string TempName() {
  char name[] = "/tmp/orvane-proc-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd >= 0)
    ::close(fd);
  return name;
}

} // namespace

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workingDir) {
  const std::string outPath = TempName(), errPath = TempName();
  std::vector<char*> argv;
  // argv[0] is the program path; the strings in args outlive the exec call, so their c_str
  // pointers stay valid.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_TRUNC);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_TRUNC);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::dup2(in, 0);
    // The working folder is changed after the redirections; a failed chdir ends the child with
    // 127, the same status as a failed execv.
    if (!workingDir.empty() && ::chdir(workingDir.c_str()) != 0)
      ::_exit(127);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  TProcessResult result;
  int status = 0;
  // The status stays -1 when fork or waitpid fails or the child is killed by a signal.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    result.status = WEXITSTATUS(status);
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return result;
}

} // namespace orvane::testing
