#include "TextWriter.h"

#include "InOutError.h"

#include <cerrno>
#include <cstdio>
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
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0)
    RaiseWriteError(errno, path);
  try {
    WriteAll(fd, content, path);
    if (::fsync(fd) != 0) {
      const int error = errno;
      ::close(fd);
      RaiseWriteError(error, path);
    }
    if (::close(fd) != 0)
      RaiseWriteError(errno, path);
    // mkostemp makes the file private; a project file is as readable as any
    // file the user creates.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary.c_str(), 0666 & ~mask);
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

void RemoveTemporary(const std::string& temporary) {
  ::unlink(temporary.c_str());
}

void WriteFileReplacing(const std::string& path, const std::string& content) {
  ReplaceWithTemporary(WriteTemporaryBeside(path, content), path);
}

} // namespace orvane
