#pragma once
// Sequential reading of a text file as number tokens and lines, with the
// leniencies that every reader of the system relies on:
// - blanks and control characters (code 32 or below) before a number are
//   skipped; a number cut off by the end of the file reads as 0;
// - a token is the run of characters above code 32, at most 32 of them for
//   an integer and 64 for a real; the rest of a longer run stays for the next
//   read;
// - a token that is not a number fails with "Invalid numeric input";
// - a line ends at a carriage return, and a line feed right after it belongs
//   to the same line end;
// - a Ctrl-Z (code 26) ends the file.
//
// A reader either holds the whole text (FromFile, FromBytes) or streams a
// file through a buffer of a block and the token or line being read
// (FromFileStreaming), so that a mesh file of hundreds of megabytes is read
// without ever being held. Both read exactly the same values and raise
// exactly the same errors.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class TTextReader {
public:
  static constexpr std::size_t kStreamBlockBytes = std::size_t{1} << 22;

  // Reads the whole file; raises EInOutError ("File not found", ...).
  static TTextReader FromFile(const std::string& path);
  static TTextReader FromBytes(std::string bytes, std::string name = {});
  // Opens the file and reads it `blockBytes` at a time (at least 1) as the
  // reads ask for it: the reader holds at most a block plus the longest line
  // or token asked for. Raises the errors of FromFile on opening, and a read
  // error of the file (EInOutError with its name) when it happens. The file
  // is read at offsets, so it must be a regular file, not a pipe.
  static TTextReader FromFileStreaming(const std::string& path,
                                       std::size_t blockBytes = kStreamBlockBytes);

  std::int32_t ReadInteger();
  double ReadReal();
  // Consumes up to and including the next CR and a LF right after it.
  void SkipLine();
  // Skips characters of code 32 or below; true when the end is reached.
  bool SeekEof();
  // Not const: a streamed reader may have to read the next block to know.
  bool AtEnd() {
    std::size_t mark = pos_;
    return pos_ >= data_.size() && !More(mark);
  }
  // The rest of the current line, without its line end, which is consumed.
  std::string ReadLine();
  // The same line as a view into the reader's bytes, valid while it lives; a streamed reader
  // reuses its buffer, so its view is valid only until the next call on it.
  std::string_view ReadLineView();
  // Lines holding at least one character above code 32, over the whole text
  // whatever has been read; the position stays. A streamed reader reads the
  // file once more for it, through a buffer of its own.
  std::int32_t CountRecords();
  // Back to the start of the text; a streamed reader that no longer holds
  // its first block reads the file again from the start.
  void Rewind() {
    if (bufferStart_ != 0)
      Restart();
    pos_ = 0;
  }
  const std::string& Name() const { return name_; }
  // The bytes the reader holds now: the whole text, or a streamed reader's
  // buffer.
  std::size_t HeldBytes() const { return data_.capacity(); }
  // The whole text, up to a Ctrl-Z, for a reader that splits it itself.
  // A streamed reader never has it: it raises std::logic_error.
  const std::string& Bytes() const {
    if (file_)
      RefuseWholeText();
    return data_;
  }

private:
  struct TFile;

  TTextReader(std::string bytes, std::string name);
  TTextReader(std::shared_ptr<const TFile> file, std::string name, std::size_t blockBytes);
  std::string_view NextToken(std::size_t maxLength);
  // Past the CR at the position and a LF right after it; bytes from `mark`
  // on stay in the buffer.
  void PassLineEnd(std::size_t& mark);
  // Appends the next block of a streamed file to the buffer, first dropping
  // the bytes before `mark`, which moves with the position. False, with
  // nothing appended, at the end of the text.
  bool More(std::size_t& mark);
  void Restart();
  std::int32_t CountFromHere();
  [[noreturn]] void Invalid() const;
  [[noreturn]] static void RefuseWholeText();

  std::string data_;
  std::string name_;
  std::size_t pos_ = 0;
  // A streamed reader's file (null when the whole text is in data_), where
  // its next block starts and where the buffer starts in the file.
  std::shared_ptr<const TFile> file_;
  std::size_t blockBytes_ = 0;
  std::uint64_t fileOffset_ = 0;
  std::uint64_t bufferStart_ = 0;
  bool ended_ = false;
};

} // namespace orvane
