#include "solver/ResultFile.h"

#include "model/InOutError.h"
#include "solver/SolverError.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace orvanesolve {
namespace {

char* PutNumber(char* out, char* end, double value) {
  // Minus zero would read back the same but looks like a fault in a table.
  if (value == 0.0)
    value = 0.0;
  return std::to_chars(out, end, value).ptr;
}

class TOutFile {
public:
  explicit TOutFile(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
      Fail(errno);
  }
  ~TOutFile() {
    if (fd_ >= 0) {
      ::close(fd_);
      ::unlink(path_.c_str());
    }
  }
  TOutFile(const TOutFile&) = delete;
  TOutFile& operator=(const TOutFile&) = delete;

  void Write(const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR)
          continue;
        Fail(errno);
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
  }
  // Closes and renames into place; the temporary name is gone either way.
  void Commit(const std::string& finalPath) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
      const int error = errno;
      ::unlink(path_.c_str());
      Fail(error);
    }
    if (::rename(path_.c_str(), finalPath.c_str()) != 0) {
      const int error = errno;
      ::unlink(path_.c_str());
      Fail(error);
    }
  }

private:
  [[noreturn]] void Fail(int error) const {
    throw ESolverError("Cannot write the result file " + path_ + ": " +
                       orvane::InOutErrorText(error));
  }
  std::string path_;
  int fd_ = -1;
};

} // namespace

std::string ResultNumber(double value) {
  char buffer[32];
  return std::string(buffer, PutNumber(buffer, buffer + sizeof buffer, value));
}

void WriteResultFile(const std::string& path, const std::vector<double>& rows, int columns) {
  TOutFile file(path + ".part" + std::to_string(::getpid()));
  std::string buffer;
  constexpr std::size_t kChunk = 1 << 20;
  buffer.resize(kChunk + 1024);
  std::size_t used = 0;
  const std::size_t cols = static_cast<std::size_t>(columns);
  for (std::size_t r = 0; cols > 0 && r < rows.size() / cols; ++r) {
    char* out = buffer.data() + used;
    char* const end = buffer.data() + buffer.size();
    for (std::size_t c = 0; c < cols; ++c) {
      if (c > 0)
        *out++ = ' ';
      out = PutNumber(out, end, rows[r * cols + c]);
    }
    *out++ = '\r';
    *out++ = '\n';
    used = static_cast<std::size_t>(out - buffer.data());
    if (used >= kChunk) {
      file.Write(buffer.data(), used);
      used = 0;
    }
  }
  file.Write(buffer.data(), used);
  file.Commit(path);
}

} // namespace orvanesolve
