/*
 * Starts a program with posix_spawnp, its standard output and error sent to one log file, waits
 * for it with wait4, and turns what the kernel reports for that child into wall time, CPU time and
 * peak resident size.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvane::bench {

TChildRun RunChild(const std::vector<std::string>& argv, const std::string& logPath) {
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Standard output is opened on the log first, then standard error is made a copy of it.
  // Reversing the two would point standard error at the terminal's output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  // The actions are destroyed whether or not the spawn worked. posix_spawnp returns its error
  // number rather than setting errno.
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0)
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));

  int status = 0;
  struct rusage usage {};
  // A wait interrupted by a signal is retried; any other failure raises.
  while (::wait4(pid, &status, 0, &usage) < 0)
    if (errno != EINTR)
      throw std::runtime_error("cannot wait for " + argv[0] + ": " + std::strerror(errno));
  const auto end = std::chrono::steady_clock::now();

  TChildRun run;
  run.Seconds = std::chrono::duration<double>(end - start).count();
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  run.CpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.PeakKilobytes = usage.ru_maxrss; // kilobytes on Linux
  if (WIFEXITED(status))
    run.ExitStatus = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    run.ExitStatus = 128 + WTERMSIG(status);
  return run;
}

std::string SelfPath() {
  char buffer[4096];
  // One byte is held back and the length returned builds the string, since readlink writes no
  // terminating zero. A longer path is cut to fit.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0)
    throw std::runtime_error("cannot find this program's path");
  return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace orvane::bench
