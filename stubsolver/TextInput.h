#pragma once
// Reading a text file as number tokens and lines, by the rules every reader
// of the system's files follows:
// - characters of code 32 or below before a number are skipped; a number cut
//   off by the end of the file reads as 0 without error;
// - an integer token is the run of characters above code 32 that follows, at
//   most 32 of them (the rest of a longer run stays for the next read);
// - a token that is not an integer fails with "Invalid numeric input";
// - a line ends at a carriage return; a line feed right after it belongs to
//   the same line end, a line feed alone does not end a line;
// - a Ctrl-Z (code 26) ends the file.

#include <cstdint>
#include <string>
#include <string_view>

namespace stubsolver {

class TTextInput {
public:
  // Reads the whole file; raises EInOutError ("File not found", ...).
  static TTextInput FromFile(const std::string& path);
  static TTextInput FromBytes(std::string bytes, std::string name = {});

  std::int32_t ReadInteger();
  // Consumes up to and including the next CR and a LF right after it.
  void SkipLine();
  // The rest of the current line up to its CR or the end of the file; the
  // line end is consumed. At the end of the file this is the empty string.
  std::string ReadLine();
  bool AtEnd() const { return pos_ >= data_.size(); }

private:
  TTextInput(std::string bytes, std::string name);

  std::string data_;
  std::string name_;
  std::size_t pos_ = 0;
};

// Converts one whole integer token: an optional sign, then decimal digits, or
// hexadecimal digits after "$" or "0x". False when the token is not such a
// number or does not fit 32 bits.
bool ParseIntegerToken(std::string_view token, std::int32_t& value);

} // namespace stubsolver
