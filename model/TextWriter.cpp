/*
 * Writes files through POSIX descriptors and turns each failure into EInOutError with
 * RaiseWriteError, where ENOENT becomes an invalid filename. To replace a file,
 * CreateTemporaryBeside makes "path.XXXXXX", WriteAll fills it, CloseTemporary syncs it, closes it
 * and widens its permissions, and ReplaceWithTemporary renames it over the path; at each of these
 * steps a failure unlinks the temporary. TBufferedFile follows the same route in pieces. Its
 * constructor opens the file, Commit spills the buffer once it holds 1 MiB, Close finishes, and
 * the destructor removes a temporary that was never closed.
 */
#include "TextWriter.h"

#include "InOutError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

namespace {

// Creating a file in a folder that does not exist is a bad file name, not a
// missing file.
[[noreturn]] void RaiseWriteError(int error, const std::string& path) {
  if (error == ENOENT)
    throw EInOutError(kInvalidFilename, path);
  RaiseInOutError(error, path);
}

// A write may put fewer bytes than asked, so the loop goes on from where it stopped and retries on
// EINTR. On any other error it closes fd itself before raising, so callers must not close it
// again.
void WriteAll(int fd, const std::string& content, const std::string& path) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t put = ::write(fd, p, left);
    if (put < 0) {
      if (errno == EINTR)
        continue;
      const int error = errno;
      ::close(fd);
      RaiseWriteError(error, path);
    }
    p += put;
    left -= static_cast<std::size_t>(put);
  }
}

int CreateTemporaryBeside(const std::string& path, std::string& temporary) {
  // mkostemp replaces the six X's; the file sits in the same folder so that the rename stays
  // inside one file system.
  temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0)
    RaiseWriteError(errno, path);
  return fd;
}

// Synced before the rename, so that after a crash the name holds either the
// old file or the whole new one.
void CloseTemporary(int fd, const std::string& temporary, const std::string& path) {
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    RaiseWriteError(error, path);
  }
  if (::close(fd) != 0)
    RaiseWriteError(errno, path);
  // mkostemp makes the file private; a file of Orvane is as readable as any
  // file the user creates.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(temporary.c_str(), 0666 & ~mask);
}

} // namespace

void WriteFileInPlace(const std::string& path, const std::string& content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    RaiseWriteError(errno, path);
  WriteAll(fd, content, path);
  if (::close(fd) != 0)
    RaiseWriteError(errno, path);
}

std::string WriteTemporaryBeside(const std::string& path, const std::string& content) {
  std::string temporary;
  // Once the file exists, any failure unlinks it and rethrows. On success the caller owns the
  // temporary and must hand it to ReplaceWithTemporary or RemoveTemporary.
  const int fd = CreateTemporaryBeside(path, temporary);
  try {
    WriteAll(fd, content, path);
    CloseTemporary(fd, temporary, path);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  return temporary;
}

void ReplaceWithTemporary(const std::string& temporary, const std::string& path) {
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    RaiseWriteError(error, path);
  }
}

// Used for cleanup after some other failure, so its own error is ignored.
void RemoveTemporary(const std::string& temporary) {
  ::unlink(temporary.c_str());
}

void RemoveFileIfPresent(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    RaiseInOutError(errno, path);
}

void WriteFileReplacing(const std::string& path, const std::string& content) {
  ReplaceWithTemporary(WriteTemporaryBeside(path, content), path);
}

TBufferedFile::TBufferedFile(std::string path, TWay way)
    : path_(std::move(path)),
      buffer_(std::make_unique_for_overwrite<char[]>(kSpillSize + kLineRoom)) {
  // A non-empty temporary_ is what tells Close and the destructor that the file is being replaced.
  if (way == TWay::Replacing) {
    fd_ = CreateTemporaryBeside(path_, temporary_);
    return;
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0)
    RaiseWriteError(errno, path_);
}

TBufferedFile::~TBufferedFile() {
  if (fd_ >= 0)
    ::close(fd_);
  if (!temporary_.empty())
    ::unlink(temporary_.c_str());
}

// Relies on line.size() being at most kLineRoom. Because Commit flushes once used_ reaches
// kSpillSize, the kLineRoom bytes past it stay free.
void TBufferedFile::Put(std::string_view line) {
  char* out = Cursor();
  std::memcpy(out, line.data(), line.size());
  Commit(out + line.size());
}

// On a write error fd_ stays open, and the destructor then closes it and unlinks any temporary.
void TBufferedFile::Flush() {
  const char* p = buffer_.get();
  std::size_t left = used_;
  while (left > 0) {
    const ssize_t put = ::write(fd_, p, left);
    if (put < 0) {
      if (errno == EINTR)
        continue;
      RaiseWriteError(errno, path_);
    }
    p += put;
    left -= static_cast<std::size_t>(put);
  }
  used_ = 0;
}

void TBufferedFile::Close() {
  Flush();
  const int fd = fd_;
  // fd_ is cleared before the close, so a close that raises is never followed by a second close in
  // the destructor.
  fd_ = -1;
  if (temporary_.empty()) {
    if (::close(fd) != 0)
      RaiseWriteError(errno, path_);
    return;
  }
  const std::string temporary = std::move(temporary_);
  // A moved-from string is not promised to be empty; clearing it stops the destructor from
  // unlinking a file that has already been renamed over path_.
  temporary_.clear();
  try {
    CloseTemporary(fd, temporary, path_);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // On failure ReplaceWithTemporary removes the temporary itself.
  ReplaceWithTemporary(temporary, path_);
}

} // namespace orvane
