/*
 * Holds a whole file's bytes in memory, cut at the first Ctrl-Z, and hands out integer tokens and
 * CR-ended lines from one shared read position. ReadWholeFile turns open, read and close failures
 * into EInOutError, and ParseIntegerToken converts each token ReadInteger cuts out. ReadInteger,
 * SkipLine and ReadLine all advance the same position, so the order of calls decides what each one
 * sees.
 */
#include "TextInput.h"

#include "InOutError.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stubsolver {

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxIntegerToken = 32;

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (hex && c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

std::string ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    RaiseInOutError(errno, TFileUse::Reading, path);
  std::string data;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      const int error = errno; // a folder named like the file fails here
      ::close(fd);
      RaiseInOutError(error, TFileUse::Reading, path);
    }
    if (got == 0)
      break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  if (::close(fd) != 0)
    RaiseInOutError(errno, TFileUse::Reading, path);
  return data;
}

} // namespace

bool ParseIntegerToken(std::string_view token, std::int32_t& value) {
  std::size_t k = 0;
  bool negative = false;
  if (k < token.size() && (token[k] == '+' || token[k] == '-')) {
    negative = token[k] == '-';
    ++k;
  }
  bool hex = false;
  // A "$" right after the sign, or "0x" or "0X", selects hexadecimal, so "-$10" is allowed.
  if (k < token.size() && token[k] == '$') {
    hex = true;
    k += 1;
  } else if (k + 1 < token.size() && token[k] == '0' &&
             (token[k + 1] == 'x' || token[k + 1] == 'X')) {
    hex = true;
    k += 2;
  }
  // A token of only a sign or prefix, such as "+" or "0x", is rejected.
  if (k >= token.size())
    return false;
  std::uint64_t magnitude = 0;
  for (; k < token.size(); ++k) {
    const int digit = DigitValue(token[k], hex);
    if (digit < 0)
      return false;
    magnitude = magnitude * (hex ? 16u : 10u) + static_cast<unsigned>(digit);
    // Checked after every digit, so the magnitude stays at most 2^32 - 1 before each multiply and
    // cannot overflow 64 bits.
    if (magnitude > 0xFFFFFFFFu)
      return false;
  }
  if (hex) {
    // Hexadecimal digits give the 32 bits themselves, so $FFFFFFFF is -1.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    // A minus negates in 32 bits: "-$1" gives $FFFFFFFF, which reads as -1.
    if (negative)
      bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  const std::int64_t signedValue =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  // Decimal keeps signed arithmetic, so "-2147483648" fits while "2147483648" fails.
  if (signedValue < INT32_MIN || signedValue > INT32_MAX)
    return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

TTextInput::TTextInput(std::string bytes, std::string name)
    : data_(std::move(bytes)), name_(std::move(name)) {
  const std::size_t end = data_.find(kCtrlZ);
  if (end != std::string::npos)
    data_.resize(end);
}

TTextInput TTextInput::FromFile(const std::string& path) {
  return TTextInput(ReadWholeFile(path), path);
}

TTextInput TTextInput::FromBytes(std::string bytes, std::string name) {
  return TTextInput(std::move(bytes), std::move(name));
}

std::int32_t TTextInput::ReadInteger() {
  while (pos_ < data_.size() && IsBlank(data_[pos_]))
    ++pos_;
  // Only blanks left: the number reads as 0, with no error.
  if (pos_ >= data_.size())
    return 0;
  const std::size_t start = pos_;
  // A run longer than 32 characters is cut there and the rest is left for the next call, so a
  // 33-digit run fails as a 32-digit token that does not fit.
  while (pos_ < data_.size() && pos_ - start < kMaxIntegerToken && !IsBlank(data_[pos_]))
    ++pos_;
  std::int32_t value = 0;
  if (!ParseIntegerToken(std::string_view(data_).substr(start, pos_ - start), value))
    throw EInOutError(kInvalidNumericInput, name_);
  return value;
}

void TTextInput::SkipLine() {
  // Only CR ends a line; an LF with no CR before it stays part of the line's text.
  while (pos_ < data_.size() && data_[pos_] != '\r')
    ++pos_;
  if (pos_ < data_.size()) {
    // The LF is consumed only right after the CR, so CR CR leaves an empty line to be read next.
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n')
      ++pos_;
  }
}

std::string TTextInput::ReadLine() {
  const std::size_t start = pos_;
  while (pos_ < data_.size() && data_[pos_] != '\r')
    ++pos_;
  std::string line = data_.substr(start, pos_ - start);
  SkipLine();
  return line;
}

} // namespace stubsolver
