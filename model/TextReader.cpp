#include "TextReader.h"

#include "InOutError.h"
#include "NumberText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

namespace {

constexpr char kCtrlZ = 26;

// Opens the file and tells its size; a folder is refused as the platform
// refuses to read one.
int OpenForReading(const std::string& path, std::size_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    RaiseInOutError(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    RaiseInOutError(EISDIR, path);
  }
  size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  return fd;
}

std::string ReadAll(const std::string& path) {
  std::size_t size = 0;
  const int fd = OpenForReading(path, size);
  std::string data;
  data.reserve(size);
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

// The hot loops work on locals: through the members, every step would
// reload them.
std::size_t SkipBlanks(const char* text, std::size_t from, std::size_t size) {
  while (from < size && static_cast<unsigned char>(text[from]) <= 32)
    ++from;
  return from;
}

std::size_t FindCr(const char* text, std::size_t from, std::size_t size) {
  // Most often the line end comes right after the last number read.
  if (from < size && text[from] == '\r')
    return from;
  const void* cr = std::memchr(text + from, '\r', size - from);
  return cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text) : size;
}

} // namespace

// Copies of a streamed reader share the open file; each reads at its own
// offsets, so none disturbs another.
struct TTextReader::TFile {
  TFile(int fd, std::size_t size) : Fd(fd), Size(size) {}
  ~TFile() { ::close(Fd); }
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;
  int Fd;
  // At opening: a small file needs no buffer of a whole block.
  std::size_t Size;
};

TTextReader::TTextReader(std::string bytes, std::string name)
    : data_(std::move(bytes)), name_(std::move(name)) {
  const auto end = data_.find(kCtrlZ);
  if (end != std::string::npos)
    data_.resize(end);
}

TTextReader::TTextReader(std::shared_ptr<const TFile> file, std::string name,
                         std::size_t blockBytes)
    : name_(std::move(name)), file_(std::move(file)),
      blockBytes_(std::max<std::size_t>(blockBytes, 1)) {}

TTextReader TTextReader::FromFile(const std::string& path) {
  return TTextReader(ReadAll(path), path);
}

TTextReader TTextReader::FromBytes(std::string bytes, std::string name) {
  return TTextReader(std::move(bytes), std::move(name));
}

TTextReader TTextReader::FromFileStreaming(const std::string& path, std::size_t blockBytes) {
  std::size_t size = 0;
  const int fd = OpenForReading(path, size);
  std::shared_ptr<const TFile> file;
  try {
    file = std::make_shared<const TFile>(fd, size);
  } catch (...) {
    ::close(fd);
    throw;
  }
  return TTextReader(std::move(file), path, blockBytes);
}

bool TTextReader::More(std::size_t& mark) {
  if (!file_ || ended_)
    return false;
  data_.erase(0, mark);
  pos_ -= mark;
  bufferStart_ += mark;
  mark = 0;
  // A file that grew since its opening is still read to its end, a page at
  // a time past its old size.
  const std::size_t left =
      fileOffset_ < file_->Size ? file_->Size - static_cast<std::size_t>(fileOffset_) : 0;
  const std::size_t want = std::min(blockBytes_, std::max<std::size_t>(left, 4096));
  const std::size_t held = data_.size();
  data_.resize(held + want);
  ssize_t got = 0;
  do
    got = ::pread(file_->Fd, data_.data() + held, want, static_cast<off_t>(fileOffset_));
  while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int error = errno;
    data_.resize(held);
    RaiseInOutError(error, name_);
  }
  data_.resize(held + static_cast<std::size_t>(got));
  fileOffset_ += static_cast<std::uint64_t>(got);
  const auto end = data_.find(kCtrlZ, held);
  if (end != std::string::npos)
    data_.resize(end);
  if (got == 0 || end != std::string::npos)
    ended_ = true;
  return data_.size() > held;
}

void TTextReader::Restart() {
  data_.clear();
  pos_ = 0;
  fileOffset_ = 0;
  bufferStart_ = 0;
  ended_ = false;
}

void TTextReader::RefuseWholeText() {
  throw std::logic_error("a streamed text reader never holds the whole text");
}

bool TTextReader::SeekEof() {
  for (;;) {
    pos_ = SkipBlanks(data_.data(), pos_, data_.size());
    if (pos_ < data_.size())
      return false;
    std::size_t mark = pos_;
    if (!More(mark))
      return true;
  }
}

std::string_view TTextReader::NextToken(std::size_t maxLength) {
  pos_ = SkipBlanks(data_.data(), pos_, data_.size());
  if (pos_ >= data_.size() && SeekEof())
    return {};
  std::size_t start = pos_;
  for (;;) {
    const char* const text = data_.data();
    const std::size_t stop = std::min(data_.size(), start + maxLength);
    std::size_t i = pos_;
    while (i<stop&& static_cast<unsigned char>(text[i])> 32)
      ++i;
    pos_ = i;
    // A token that reaches the end of the buffer may go on in the next block.
    if (i < data_.size() || i - start >= maxLength || !More(start))
      break;
  }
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

void TTextReader::PassLineEnd(std::size_t& mark) {
  if (pos_ >= data_.size())
    return;
  ++pos_;
  // The LF of a CR LF may open the next block.
  if (pos_ >= data_.size() && !More(mark))
    return;
  if (data_[pos_] == '\n')
    ++pos_;
}

void TTextReader::SkipLine() {
  for (;;) {
    pos_ = FindCr(data_.data(), pos_, data_.size());
    std::size_t mark = pos_;
    if (pos_ < data_.size() || !More(mark))
      break;
  }
  std::size_t mark = pos_;
  PassLineEnd(mark);
}

std::string_view TTextReader::ReadLineView() {
  std::size_t start = pos_;
  for (;;) {
    pos_ = FindCr(data_.data(), pos_, data_.size());
    if (pos_ < data_.size() || !More(start))
      break;
  }
  const std::size_t length = pos_ - start;
  PassLineEnd(start);
  return std::string_view(data_).substr(start, length);
}

std::string TTextReader::ReadLine() {
  return std::string(ReadLineView());
}

std::int32_t TTextReader::CountFromHere() {
  std::int32_t count = 0;
  while (!SeekEof()) {
    SkipLine();
    ++count;
  }
  return count;
}

std::int32_t TTextReader::CountRecords() {
  // A streamed reader that holds the whole text counts it in place.
  if (file_ && !(bufferStart_ == 0 && ended_)) {
    TTextReader scan(file_, name_, blockBytes_);
    return scan.CountFromHere();
  }
  const std::size_t saved = pos_;
  pos_ = 0;
  const std::int32_t count = CountFromHere();
  pos_ = saved;
  return count;
}

} // namespace orvane
