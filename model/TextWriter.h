#pragma once
// Writing a text file, the one writer of every file Orvane and its solver
// write. Lines end with CR LF. A file is written either in place (create or
// truncate) or through a temporary file in the same folder that replaces the
// old one only once it is complete, so that a failed write never leaves a
// truncated file behind. A file is gathered whole in memory, or, when it
// runs to hundreds of megabytes (the solver input and the result of a large
// mesh), written front to back through a bounded buffer (TBufferedFile).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr const char* kLineEnd = "\r\n";

// Create or truncate `path` and write `content`; raises EInOutError.
void WriteFileInPlace(const std::string& path, const std::string& content);

// Write `content` to a temporary file beside `path`, then rename it over
// `path`; on failure the temporary file is removed and `path` is untouched.
void WriteFileReplacing(const std::string& path, const std::string& content);

// The two halves of WriteFileReplacing, for a set of files that must change
// together: write every temporary file first, then rename them all.
// WriteTemporaryBeside returns the temporary file's path; on failure it
// removes it and raises EInOutError naming `path`.
std::string WriteTemporaryBeside(const std::string& path, const std::string& content);
void ReplaceWithTemporary(const std::string& temporary, const std::string& path);
void RemoveTemporary(const std::string& temporary);

// Removes a file that a save no longer writes; a file that is not there is
// fine. Raises EInOutError when it is there and cannot be removed.
void RemoveFileIfPresent(const std::string& path);

class TBufferedFile {
public:
  enum class TWay { InPlace, Replacing };
  // Room that Cursor() always offers: more than any one line needs.
  static constexpr std::size_t kLineRoom = 4096;

  // Creates or truncates `path` (InPlace), or a temporary file beside it
  // (Replacing); raises EInOutError naming `path`, "Invalid filename" when
  // the folder does not exist.
  explicit TBufferedFile(std::string path, TWay way = TWay::InPlace);
  // A file not closed is closed; a temporary one is removed, `path` untouched.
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
  // A line of at most kLineRoom characters.
  void Put(std::string_view line);
  // Writes what is left and closes the file, Replacing: renames it over
  // `path`. Raises EInOutError.
  void Close();

private:
  static constexpr std::size_t kSpillSize = std::size_t{1} << 20;
  void Flush();

  std::string path_;
  std::string temporary_; // empty when written in place
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  int fd_ = -1;
};

} // namespace orvane
