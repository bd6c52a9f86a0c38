#pragma once
// A text file written front to back through a bounded buffer. The solver
// input of a large mesh runs to hundreds of megabytes; gathering it whole
// before writing would double the memory that the mesh itself needs.

#include <cstddef>
#include <memory>
#include <string>

namespace orvane {

class TBufferedFile {
public:
  // Room that Cursor() always offers: more than any one line needs.
  static constexpr std::size_t kLineRoom = 4096;

  // Creates or truncates `path`; raises EInOutError with the platform's text
  // ("Invalid filename" when the folder does not exist).
  explicit TBufferedFile(std::string path);
  ~TBufferedFile();
  TBufferedFile(const TBufferedFile&) = delete;
  TBufferedFile& operator=(const TBufferedFile&) = delete;

  // Where the next line goes; at least kLineRoom characters are free there.
  char* Cursor() { return buffer_.get() + used_; }
  // Takes the characters up to `end` into the file.
  void Commit(const char* end) {
    used_ = static_cast<std::size_t>(end - buffer_.get());
    if (used_ >= kSpillSize)
      Flush();
  }
  // Writes what is left and closes the file; raises EInOutError.
  void Close();

private:
  static constexpr std::size_t kSpillSize = std::size_t{1} << 20;
  void Flush();

  std::string path_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  int fd_ = -1;
};

} // namespace orvane
