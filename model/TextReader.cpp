#include "TextReader.h"

#include "InOutError.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

namespace {

constexpr char kCtrlZ = 26;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

std::string ReadAll(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    RaiseInOutError(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    RaiseInOutError(EISDIR, path);
  }
  std::string data;
  if (st.st_size > 0)
    data.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      const int error = errno;
      ::close(fd);
      RaiseInOutError(error, path);
    }
    if (got == 0)
      break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return data;
}

} // namespace

bool ParseIntegerToken(std::string_view t, std::int32_t& value) {
  std::size_t k = 0;
  bool negative = false;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) {
    negative = t[k] == '-';
    ++k;
  }
  bool hex = false;
  if (k < t.size() && t[k] == '$') {
    hex = true;
    ++k;
  } else if (k + 1 < t.size() && t[k] == '0' && (t[k + 1] == 'x' || t[k + 1] == 'X')) {
    hex = true;
    k += 2;
  }
  if (k >= t.size())
    return false;
  std::int64_t magnitude = 0;
  for (; k < t.size(); ++k) {
    const int d = hex ? HexDigit(t[k]) : (IsDigit(t[k]) ? t[k] - '0' : -1);
    if (d < 0)
      return false;
    magnitude = magnitude * (hex ? 16 : 10) + d;
    if (magnitude > 0xFFFFFFFFLL)
      return false;
  }
  if (hex) {
    // A hexadecimal form fills the 32 bits, so $FFFFFFFF is -1.
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
      bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX)
    return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

bool ParseRealToken(std::string_view t, double& value) {
  // sign? (digits ('.' digits*)? | '.' digits) ([eE] sign? digits)?
  std::size_t k = 0;
  bool negative = false;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) {
    negative = t[k] == '-';
    ++k;
  }
  const std::size_t start = k;
  std::size_t intDigits = 0, fracDigits = 0;
  while (k < t.size() && IsDigit(t[k]))
    ++k, ++intDigits;
  if (k < t.size() && t[k] == '.') {
    ++k;
    while (k < t.size() && IsDigit(t[k]))
      ++k, ++fracDigits;
  }
  if (intDigits + fracDigits == 0)
    return false;
  bool exponentNegative = false;
  if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
    ++k;
    if (k < t.size() && (t[k] == '+' || t[k] == '-'))
      exponentNegative = t[k++] == '-';
    std::size_t expDigits = 0;
    while (k < t.size() && IsDigit(t[k]))
      ++k, ++expDigits;
    if (expDigits == 0)
      return false;
  }
  if (k != t.size())
    return false;
  double magnitude = 0.0;
  const auto [end, ec] =
      std::from_chars(t.data() + start, t.data() + t.size(), magnitude, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (!exponentNegative)
      return false;  // beyond the largest double
    magnitude = 0.0; // below the smallest: it reads as zero
  } else if (ec != std::errc() || end != t.data() + t.size()) {
    return false;
  }
  if (!std::isfinite(magnitude))
    return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

TTextReader::TTextReader(std::string bytes, std::string name)
    : data_(std::move(bytes)), name_(std::move(name)) {
  const auto end = data_.find(kCtrlZ);
  if (end != std::string::npos)
    data_.resize(end);
}

TTextReader TTextReader::FromFile(const std::string& path) {
  return TTextReader(ReadAll(path), path);
}

TTextReader TTextReader::FromBytes(std::string bytes, std::string name) {
  return TTextReader(std::move(bytes), std::move(name));
}

bool TTextReader::SeekEof() {
  while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) <= 32)
    ++pos_;
  return pos_ >= data_.size();
}

std::string_view TTextReader::NextToken(std::size_t maxLength) {
  if (SeekEof())
    return {};
  const std::size_t start = pos_;
  while (pos_ < data_.size() &&
         pos_ - start<maxLength&& static_cast<unsigned char>(data_[pos_])> 32)
    ++pos_;
  return std::string_view(data_).substr(start, pos_ - start);
}

void TTextReader::Invalid() const {
  throw EInOutError(kInvalidNumericInput, name_);
}

std::int32_t TTextReader::ReadInteger() {
  const std::string_view token = NextToken(32);
  if (token.empty())
    return 0;
  std::int32_t value = 0;
  if (!ParseIntegerToken(token, value))
    Invalid();
  return value;
}

double TTextReader::ReadReal() {
  const std::string_view token = NextToken(64);
  if (token.empty())
    return 0.0;
  double value = 0.0;
  if (!ParseRealToken(token, value))
    Invalid();
  return value;
}

void TTextReader::SkipLine() {
  while (pos_ < data_.size() && data_[pos_] != '\r')
    ++pos_;
  if (pos_ < data_.size()) {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n')
      ++pos_;
  }
}

std::string_view TTextReader::ReadLineView() {
  const std::size_t start = pos_;
  while (pos_ < data_.size() && data_[pos_] != '\r')
    ++pos_;
  const std::string_view line = std::string_view(data_).substr(start, pos_ - start);
  SkipLine();
  return line;
}

std::string TTextReader::ReadLine() {
  return std::string(ReadLineView());
}

std::int32_t TTextReader::CountRecords() {
  const std::size_t saved = pos_;
  pos_ = 0;
  std::int32_t count = 0;
  while (!SeekEof()) {
    SkipLine();
    ++count;
  }
  pos_ = saved;
  return count;
}

} // namespace orvane
