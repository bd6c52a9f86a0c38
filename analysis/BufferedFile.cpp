#include "BufferedFile.h"

#include "model/InOutError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orvane {

namespace {

// Creating a file in a folder that does not exist is a bad file name, not a
// missing file, as for every other file the program writes.
[[noreturn]] void RaiseWriteError(int error, const std::string& path) {
  if (error == ENOENT)
    throw EInOutError(kInvalidFilename, path);
  RaiseInOutError(error, path);
}

} // namespace

TBufferedFile::TBufferedFile(std::string path)
    : path_(std::move(path)),
      buffer_(std::make_unique_for_overwrite<char[]>(kSpillSize + kLineRoom)) {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0)
    RaiseWriteError(errno, path_);
}

TBufferedFile::~TBufferedFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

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
  fd_ = -1;
  if (::close(fd) != 0)
    RaiseWriteError(errno, path_);
}

} // namespace orvane
