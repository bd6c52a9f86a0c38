/*
 * Runs a test body in a forked child, which sends the body's text back to the parent through a
 * pipe. The other functions arm faults inside that child: dropping the capabilities that override
 * file permissions, entering a private mount namespace (through a user namespace if a plain one is
 * refused), bind mounts made read-only, tmpfs mounts, a file system filled up, and a file-size
 * limit. Each returns an empty string on success, or the step that failed together with the
 * strerror text.
 */
#include "FaultInjection.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvane::testing {

namespace {

// Reads errno, so it has to be called right after the failing call and before anything else that
// could change errno.
std::string Why(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Retries partial writes and EINTR. On any other error, or a write of zero bytes, it stops quietly
// and the parent receives a shorter report.
void WriteAllTo(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return;
    done += static_cast<std::size_t>(put);
  }
}

} // namespace

// Failures of pipe or fork come back as a report with `exited` false.
TChildOutcome RunInChild(const std::function<std::string()>& body) {
  TChildOutcome outcome;
  int fds[2];
  if (::pipe(fds) != 0) {
    outcome.report = Why("pipe");
    return outcome;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    outcome.report = Why("fork");
    ::close(fds[0]);
    ::close(fds[1]);
    return outcome;
  }
  if (pid == 0) {
    ::close(fds[0]);
    std::string report;
    try {
      // Exceptions become report text, so none unwinds through the child's copy of the test
      // framework.
      report = body();
    } catch (const std::exception& e) {
      report = std::string("exception ") + e.what();
    } catch (...) {
      report = "exception of an unknown type";
    }
    WriteAllTo(fds[1], report);
    ::close(fds[1]);
    // No exit handlers: they belong to the test process.
    ::_exit(0);
  }
  ::close(fds[1]);
  char buffer[4096];
  // Reads until end of file. That end comes only once every write end is closed, which is why the
  // parent closed its own copy before the loop.
  for (;;) {
    const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    outcome.report.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fds[0]);
  int status = 0;
  // Retries when a signal interrupts the wait, so the child is always reaped.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.exited = WIFEXITED(status);
  // Killed by a signal: `exited` is false and `status` is -1.
  outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::string DropFileOverride() {
  // Version 3 of the header uses two data words, 64 capability bits in all. cap / 32 picks the
  // word and cap % 32 the bit.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0)
    return Why("capget");
  // The bits are also cleared from the permitted set, so the process cannot raise them again.
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    const auto bit = 1u << (cap % 32);
    data[cap / 32].effective &= ~bit;
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  if (::syscall(SYS_capset, &header, data) != 0)
    return Why("capset");
  // Root regains its whole bounding set at exec; a program started from here
  // must stay bound as well.
  // Other users gain nothing at exec.
  if (::geteuid() == 0)
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0 && errno != EINVAL)
        return Why("dropping from the bounding set");
  return {};
}

namespace {

bool WriteProcFile(const char* path, const std::string& text) {
  // A single write must take the whole text; a short write counts as failure.
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// Without the right to mount, a user namespace may still grant it inside.
std::string EnterUserNamespace() {
  // The ids are read before unshare, because until the maps are written the new user namespace has
  // no mapping for them.
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
    return Why("creating a user and mount namespace");
  // For a process without privilege, setgroups has to be denied before gid_map can be written. Its
  // own result is not checked.
  WriteProcFile("/proc/self/setgroups", "deny");
  // Maps id 0 inside the namespace to the caller's id, one id each, which gives the mount rights
  // inside it.
  if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
    return Why("mapping the user into its namespace");
  return {};
}

} // namespace

std::string PrivateMounts() {
  // A plain mount namespace is tried first; the user namespace only if that is refused. Both
  // reasons are reported only when both fail.
  if (::unshare(CLONE_NEWNS) != 0) {
    const std::string plain = Why("creating a mount namespace");
    const std::string user = EnterUserNamespace();
    if (!user.empty())
      return plain + "; " + user;
  }
  // Makes every mount under / private, recursively, so that later mounts do not propagate back to
  // the parent's namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return Why("making the mounts private");
  return {};
}

std::string BindReadOnly(const std::string& folder) {
  // Linux ignores MS_RDONLY on the first bind mount, so the folder is bound onto itself and then
  // remounted read-only.
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return Why("bind-mounting " + folder);
  if (::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    return Why("remounting " + folder + " read-only");
  return {};
}

std::string MountTmpfs(const std::string& folder, std::size_t bytes) {
  // The tmpfs is capped at `bytes`, and its root gets mode 0755.
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return Why("mounting a tmpfs on " + folder);
  return {};
}

std::string FillFileSystem(const std::string& file, std::size_t leaveBytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return Why("creating " + file);
  const std::vector<char> block(4096, 'x');
  off_t size = 0;
  // The first pass writes 4096-byte blocks until ENOSPC. The second writes single bytes to use up
  // what no whole block would fit.
  for (std::size_t chunk : {block.size(), std::size_t{1}}) {
    for (;;) {
      const ssize_t put = ::write(fd, block.data(), chunk);
      if (put < 0 && errno == EINTR)
        continue;
      // ENOSPC ends only the current pass, not the filling.
      if (put < 0 && errno == ENOSPC)
        break;
      if (put <= 0) {
        ::close(fd);
        return Why("filling " + file);
      }
      size += put;
    }
  }
  // Gives back leaveBytes by cutting them off the end of the file after it is full.
  if (leaveBytes > 0 && ::ftruncate(fd, size - static_cast<off_t>(leaveBytes)) != 0) {
    ::close(fd);
    return Why("shortening " + file);
  }
  ::close(fd);
  return {};
}

std::string LimitFileSize(std::size_t bytes) {
  // SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of ending the child.
  // The soft and the hard limit are set alike.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
    return Why("setting the file-size limit");
  return {};
}

} // namespace orvane::testing
