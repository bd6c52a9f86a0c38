#include "TextReader.h"

#include "InOutError.h"
#include "NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

namespace {

constexpr char kCtrlZ = 26;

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
  if (!ParseInteger(token, value))
    Invalid();
  return value;
}

double TTextReader::ReadReal() {
  const std::string_view token = NextToken(64);
  if (token.empty())
    return 0.0;
  double value = 0.0;
  if (!ParseReal(token, value))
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
