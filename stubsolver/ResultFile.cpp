#include "ResultFile.h"

#include "InOutError.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace stubsolver {

namespace {

constexpr std::size_t kChunkSize = 1 << 16;

constexpr double kTwoTo32 = 4294967296.0;

char* FormatValue(double value, char* out, char* end) {
  // Every draw is k / 2^32, and general conversion is far too slow for
  // millions of lines: round k x 100 / 2^32 in integers instead, with ties
  // to even as the general conversion does (only 1/8, 3/8, 5/8 and 7/8 are
  // ties). Scaling by a power of two is exact.
  const double scaled = value * kTwoTo32;
  if (!std::signbit(value) && scaled <= kTwoTo32 &&
      scaled == static_cast<double>(static_cast<std::uint64_t>(scaled))) {
    const std::uint64_t product = static_cast<std::uint64_t>(scaled) * 100u;
    std::uint64_t hundredths = product >> 32;
    const std::uint64_t rest = product & 0xFFFFFFFFu;
    if (rest > 0x80000000u || (rest == 0x80000000u && (hundredths & 1u) != 0))
      ++hundredths;
    *out++ = static_cast<char>('0' + hundredths / 100);
    *out++ = '.';
    *out++ = static_cast<char>('0' + hundredths / 10 % 10);
    *out++ = static_cast<char>('0' + hundredths % 10);
    return out;
  }
  // to_chars ignores the locale, so the separator is always '.'.
  return std::to_chars(out, end, value, std::chars_format::fixed, 2).ptr;
}

} // namespace

std::size_t FormatResultLine(double x, double y, char* out) {
  char* const end = out + kResultLineCapacity;
  char* p = FormatValue(x, out, end);
  *p++ = ' ';
  p = FormatValue(y, p, end);
  *p++ = '\r';
  *p++ = '\n';
  return static_cast<std::size_t>(p - out);
}

std::string FormatResultLine(double x, double y) {
  char line[kResultLineCapacity];
  return std::string(line, FormatResultLine(x, y, line));
}

TResultOutput::TResultOutput(const std::string& path, int consoleFd) : name_(path) {
  if (path.empty()) {
    fd_ = consoleFd;
  } else {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
      RaiseInOutError(errno, TFileUse::Writing, path);
    ownsFd_ = true;
  }
  buffer_.resize(kChunkSize + kResultLineCapacity);
}

TResultOutput::~TResultOutput() {
  // Only reached without Close after a failure, which is already reported.
  if (ownsFd_ && fd_ >= 0)
    ::close(fd_);
}

void TResultOutput::Fail(int errorNumber) {
  if (ownsFd_) {
    ::close(fd_);
    fd_ = -1;
  }
  RaiseInOutError(errorNumber, TFileUse::Writing, name_);
}

void TResultOutput::WriteLine(double x, double y) {
  used_ += FormatResultLine(x, y, buffer_.data() + used_);
  if (used_ >= kChunkSize)
    Flush();
}

void TResultOutput::Flush() {
  const char* p = buffer_.data();
  std::size_t left = used_;
  while (left > 0) {
    const ssize_t put = ::write(fd_, p, left);
    if (put < 0) {
      if (errno == EINTR)
        continue;
      Fail(errno);
    }
    p += put;
    left -= static_cast<std::size_t>(put);
  }
  used_ = 0;
}

void TResultOutput::Close() {
  Flush();
  if (ownsFd_) {
    const int fd = fd_;
    fd_ = -1;
    ownsFd_ = false;
    if (::close(fd) != 0)
      RaiseInOutError(errno, TFileUse::Writing, name_);
  }
}

void WriteResultFile(const std::string& path, std::int32_t count, TRandomGenerator& generator,
                     int consoleFd) {
  TResultOutput output(path, consoleFd);
  for (std::int32_t i = 0; i < count; ++i) {
    const double x = generator.Draw();
    const double y = generator.Draw();
    output.WriteLine(x, y);
  }
  output.Close();
}

} // namespace stubsolver
