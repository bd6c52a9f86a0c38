#pragma once
// Faults armed inside a child process: a mount namespace of its own with a
// read-only or a tiny file system, privileges dropped, a file-size limit.
// They end with the child, so neither the test process nor the tests that
// run beside it ever see them. The tests run as root in CI, where permission
// bits alone stop nothing.

#include <cstddef>
#include <functional>
#include <string>

namespace orvane::testing {

struct TChildOutcome {
  bool exited = false; // false: killed by a signal
  int status = -1;
  std::string report; // what the body returned
};

// Runs `body` in a forked child and hands back the text it returned. An
// exception that leaves `body` is reported as "exception <what>".
TChildOutcome RunInChild(const std::function<std::string()>& body);

// Each of these returns an empty string on success, otherwise why the
// system refused (for a skip message).

// Drops the capabilities that let root write, search and change what the
// permission bits forbid, also for programs started afterwards.
std::string DropFileOverride();

// Makes the child's mounts its own; needs the right to create a mount
// namespace.
std::string PrivateMounts();

// `folder` becomes read-only in the child's mount namespace.
std::string BindReadOnly(const std::string& folder);

// A tmpfs of `bytes` on `folder` in the child's mount namespace.
std::string MountTmpfs(const std::string& folder, std::size_t bytes);

// Writes `file` until the file system is full, then gives back
// `leaveBytes` of it (rounded to whole pages by the file system).
std::string FillFileSystem(const std::string& file, std::size_t leaveBytes = 0);

// Writes beyond `bytes` fail with EFBIG instead of raising SIGXFSZ.
std::string LimitFileSize(std::size_t bytes);

} // namespace orvane::testing
