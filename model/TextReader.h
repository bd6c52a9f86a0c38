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

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

class TTextReader {
public:
  // Reads the whole file; raises EInOutError ("File not found", ...).
  static TTextReader FromFile(const std::string& path);
  static TTextReader FromBytes(std::string bytes, std::string name = {});

  std::int32_t ReadInteger();
  double ReadReal();
  // Consumes up to and including the next CR and a LF right after it.
  void SkipLine();
  // Skips characters of code 32 or below; true when the end is reached.
  bool SeekEof();
  bool AtEnd() const { return pos_ >= data_.size(); }
  // The rest of the current line, without its line end, which is consumed.
  std::string ReadLine();
  // The same line as a view into the reader's bytes, valid while it lives.
  std::string_view ReadLineView();
  // Lines holding at least one character above code 32.
  std::int32_t CountRecords();
  void Rewind() { pos_ = 0; }
  const std::string& Name() const { return name_; }
  // The whole text, up to a Ctrl-Z, for a reader that splits it itself.
  const std::string& Bytes() const { return data_; }

private:
  TTextReader(std::string bytes, std::string name);
  std::string_view NextToken(std::size_t maxLength);
  [[noreturn]] void Invalid() const;

  std::string data_;
  std::string name_;
  std::size_t pos_ = 0;
};

} // namespace orvane
