/*
 * Starts a child program in a given folder, can forward its output line by line, and waits for its
 * exit status. RunInFolder forks; the child changes folder and execs. A close-on-exec pipe tells
 * the parent whether the exec happened: a successful exec closes it empty, and a failure sends
 * errno through it. When an error message is asked for, a second pipe carries the child's standard
 * output to PassOnOutput, which filters the "error: " and "done: " lines. OwnFolder finds this
 * executable's folder through /proc.
 */
#include "ProgramRun.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane::batch {

namespace {

constexpr std::string_view kErrorLine = "error: ";
constexpr std::string_view kDoneLine = "done: ";

// Strips any mix of trailing newlines and carriage returns, so "x\r\n" yields "x".
std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

// Passes the child's lines on as they come, so that progress stays live.
void PassOnOutput(int fd, std::string& errorMessage, std::string* doneLine) {
  std::string pending;
  char chunk[4096];
  const auto passOn = [&errorMessage, doneLine](std::string_view line) {
    // A "done: " line is recorded and still printed. Each later one replaces the earlier.
    if (doneLine != nullptr && line.substr(0, kDoneLine.size()) == kDoneLine)
      *doneLine = WithoutLineEnd(line);
    // An "error: " line is stored instead of printed. A later one overwrites it, so the last one
    // wins.
    if (line.substr(0, kErrorLine.size()) == kErrorLine) {
      errorMessage = WithoutLineEnd(line.substr(kErrorLine.size()));
      return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  };
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal is retried. End of file, or any other error, ends the loop.
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    pending.append(chunk, static_cast<std::size_t>(got));
    std::size_t start = 0;
    // Passes on each complete line with its newline, then keeps only the unfinished tail for the
    // next read.
    for (std::size_t end = pending.find('\n'); end != std::string::npos;
         end = pending.find('\n', start)) {
      passOn(std::string_view(pending).substr(start, end + 1 - start));
      start = end + 1;
    }
    pending.erase(0, start);
  }
  // A last line without a newline is passed on once the child has closed its output.
  if (!pending.empty())
    passOn(pending);
}

} // namespace

// A child that cannot start reports why through a pipe that closes by itself
// when the exec succeeds.
int RunInFolder(const std::string& folder, const std::vector<std::string>& argv,
                const std::string& shown, bool searchPath, std::string* errorMessage,
                std::string* doneLine) {
  if (argv.empty())
    throw std::runtime_error("cannot start " + shown + ": no program");
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot start " + shown + ": " + std::strerror(errno));
  int outputEnds[2] = {-1, -1};
  if (errorMessage != nullptr && ::pipe2(outputEnds, O_CLOEXEC) != 0) {
    const int error = errno;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    throw std::runtime_error("cannot start " + shown + ": " + std::strerror(error));
  }
  const auto closeOutput = [&outputEnds] {
    for (int& end : outputEnds)
      if (end >= 0) {
        ::close(end);
        end = -1;
      }
  };
  // Everything the child needs is made before the fork.
  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (std::string& word : words)
    pointers.push_back(word.data());
  pointers.push_back(nullptr);
  // Flushing before the fork keeps buffered output from being written twice, once by each process.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    closeOutput();
    throw std::runtime_error("cannot start " + shown + ": " + std::strerror(error));
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (errorMessage != nullptr)
      ::dup2(outputEnds[1], STDOUT_FILENO);
    if (::chdir(folder.c_str()) == 0) {
      if (searchPath)
        ::execvp(pointers[0], pointers.data());
      else
        ::execv(pointers[0], pointers.data());
    }
    // Reached only when chdir or exec failed. The errno goes to the parent, and _exit with 127
    // ends the child without running this process's exit handlers.
    const int error = errno;
    [[maybe_unused]] const ssize_t put = ::write(pipeEnds[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  int error = 0;
  ssize_t got = 0;
  // The read gets zero bytes when the exec closed the pipe, or sizeof error bytes when the child
  // wrote its errno.
  do
    got = ::read(pipeEnds[0], &error, sizeof error);
  while (got < 0 && errno == EINTR);
  ::close(pipeEnds[0]);
  if (errorMessage != nullptr) {
    ::close(outputEnds[1]);
    outputEnds[1] = -1;
    PassOnOutput(outputEnds[0], *errorMessage, doneLine);
    closeOutput();
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Checked after the wait, so the failed child is reaped before the error is raised.
  if (got == static_cast<ssize_t>(sizeof error))
    throw std::runtime_error("cannot start " + shown + ": " + std::strerror(error));
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  if (WIFSIGNALED(status))
    throw std::runtime_error(shown + " ended by signal " + std::to_string(WTERMSIG(status)));
  // A status that shows neither a normal exit nor a signal maps to 1.
  return 1;
}

std::string OwnFolder() {
  std::error_code error;
  // Relies on the Linux /proc link to the running executable.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    throw std::runtime_error("cannot find the folder of orvane-batch: " + error.message());
  return self.parent_path().string();
}

} // namespace orvane::batch
