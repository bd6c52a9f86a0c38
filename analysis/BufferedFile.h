#pragma once
// A text file written front to back through a bounded buffer. The solver
// input of a large mesh runs to hundreds of megabytes; gathering it whole
// before writing would double the memory that the mesh itself needs.

#include <string>

namespace orvane {

class TBufferedFile {
public:
  // Creates or truncates `path`; raises EInOutError with the platform's text
  // ("Invalid filename" when the folder does not exist).
  explicit TBufferedFile(std::string path);
  ~TBufferedFile();
  TBufferedFile(const TBufferedFile&) = delete;
  TBufferedFile& operator=(const TBufferedFile&) = delete;

  // The text gathered so far; callers append to it and then call Spill.
  std::string& Buffer() { return buffer_; }
  // Writes the buffer out once it holds a good share of its capacity.
  void Spill() {
    if (buffer_.size() >= kSpillSize)
      Flush();
  }
  // Writes what is left and closes the file; raises EInOutError.
  void Close();

private:
  static constexpr std::size_t kSpillSize = std::size_t{1} << 20;
  void Flush();

  std::string path_;
  std::string buffer_;
  int fd_ = -1;
};

} // namespace orvane
