/*
 * Checks ParseInteger and ParseReal on single tokens, then the in-memory reader on short texts.
 * The reader tests cover skipping blanks and control characters, zero after the end, Ctrl-Z as the
 * end, and the 32-character cut of tokens. They also cover which bytes end a line for SkipLine,
 * ReadLine and CountRecords, and the messages and paths in its errors.
 */
#include "model/TextReader.h"
#include "model/InOutError.h"
#include "model/NumberText.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Every reader gets the path "t", so the error tests can check e.Path() against it.
TTextReader Reader(const std::string& bytes) {
  return TTextReader::FromBytes(bytes, "t");
}

// "$FFFFFFFF" reads as -1, so a hex token is taken as 32 bits in two's complement. "$100000000"
// has nine hex digits and is refused, and "2147483648", one past INT32_MAX, is refused in decimal.
TEST(IntegerTokens, ConvertInFullOrFail) {
  struct Case {
    const char* token;
    bool valid;
    std::int32_t value;
  } const cases[] = {
      {"0", true, 0},
      {"17", true, 17},
      {"-4", true, -4},
      {"+4", true, 4},
      {"$1F", true, 31},
      {"0x10", true, 16},
      {"$FFFFFFFF", true, -1},
      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"04", true, 4},
      {"-", false, 0},
      {"$", false, 0},
      {"12a", false, 0},
      {"0x", false, 0},
      {"$100000000", false, 0},
  };
  for (const Case& c : cases) {
    // The value is checked only for valid tokens; what a failed parse leaves in it is not tested.
    std::int32_t value = 0;
    EXPECT_EQ(ParseInteger(c.token, value), c.valid) << c.token;
    if (c.valid) {
      EXPECT_EQ(value, c.value) << c.token;
    }
  }
}

// Underflow is accepted: 1e-400 reads as 0. Overflow is refused: 1e400 fails. Neither inf nor nan
// is taken as a number.
TEST(RealTokens, AcceptCompleteDecimalNumbersOnly) {
  struct Case {
    const char* token;
    bool valid;
    double value;
  } const cases[] = {
      {"1", true, 1.0},
      {"1.5", true, 1.5},
      {"-2e3", true, -2000.0},
      {"1.00000000000000E+0000", true, 1.0},
      {"-2.25000000000000E+0000", true, -2.25},
      {"5.00000000000000E-0001", true, 0.5},
      {"+.5", true, 0.5},
      {"1.", true, 1.0},
      {"1e-400", true, 0.0},
      {"1,5", false, 0},
      {"1e400", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {"e5", false, 0},
      {"1e", false, 0},
      {".", false, 0},
      {"0x10", false, 0},
      {"--1", false, 0},
  };
  for (const Case& c : cases) {
    // Starts from -99, so a valid parse that left the value unchanged would show.
    double value = -99.0;
    EXPECT_EQ(ParseReal(c.token, value), c.valid) << c.token;
    if (c.valid) {
      EXPECT_EQ(value, c.value) << c.token;
    }
  }
}

TEST(TextReader, SkipsControlCharactersAndReadsZeroAtTheEnd) {
  TTextReader in = Reader(" \t\r\n 12\x01\x1f-3\r\n");
  EXPECT_EQ(in.ReadInteger(), 12);
  EXPECT_EQ(in.ReadInteger(), -3);
  // Past the last number both kinds of read return zero instead of throwing.
  EXPECT_EQ(in.ReadInteger(), 0);
  EXPECT_EQ(in.ReadReal(), 0.0);
}

TEST(TextReader, CtrlZEndsTheFile) {
  TTextReader in = Reader("5 \x1a 6 7");
  // The 6 and 7 after the Ctrl-Z are never reached.
  EXPECT_EQ(in.ReadInteger(), 5);
  EXPECT_EQ(in.ReadInteger(), 0);
  EXPECT_TRUE(in.SeekEof());
}

TEST(TextReader, ANonNumberFailsWithInvalidNumericInput) {
  TTextReader in = Reader("1 x 2");
  EXPECT_EQ(in.ReadInteger(), 1);
  try {
    in.ReadInteger();
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "Invalid numeric input");
    EXPECT_EQ(e.Path(), "t");
  }
}

TEST(TextReader, LongTokensAreCutAndTheRestReadNext) {
  // 40 digits: the first 32 make one (overflowing) integer token.
  TTextReader in = Reader(std::string(31, '0') + "7" + "12345678");
  // The first token is the 32 characters ending in 7, which parse to 7. The eight digits left over
  // form the next token.
  EXPECT_EQ(in.ReadInteger(), 7);
  EXPECT_EQ(in.ReadInteger(), 12345678);
}

TEST(TextReader, SkipLineEndsAtCarriageReturnAndTakesOneLineFeed) {
  TTextReader in = Reader("1 2 3\r\n4\n5\r\r\n6");
  EXPECT_EQ(in.ReadInteger(), 1);
  in.SkipLine();
  EXPECT_EQ(in.ReadInteger(), 4);
  in.SkipLine(); // a LF alone does not end the line: 5 goes with it
  // SkipLine stopped at the first CR after 5. The byte after it is a second CR, not a LF, so
  // nothing more is taken and the read skips the CR LF before 6.
  EXPECT_EQ(in.ReadInteger(), 6);
}

// "1\r2\r3" counts 3, because a lone CR ends a line and the last line needs no end. In the Ctrl-Z
// case, the 2 after the Ctrl-Z is not counted.
TEST(TextReader, CountsOnlyLinesWithSomethingAboveBlank) {
  struct Case {
    const char* bytes;
    std::int32_t records;
  } const cases[] = {
      {"", 0},
      {"\r\n\r\n  \t\r\n", 0},
      {"1\r\n2\r\n", 2},
      {"\r\n1\r\n\r\n2\r\n\r\n", 2},
      {"1\n2\n3\n", 1}, // LF alone does not end a line
      {"1\r2\r3", 3},
      {"1\r\n\x1a"
       "2\r\n",
       1},
  };
  // Each case counts on a fresh reader.
  for (const Case& c : cases)
    EXPECT_EQ(Reader(c.bytes).CountRecords(), c.records) << c.bytes;
}

TEST(TextReader, ReadLineRunsToTheCarriageReturn) {
  TTextReader in = Reader("a b\r\n\r\nc\nd");
  EXPECT_EQ(in.ReadLine(), "a b");
  EXPECT_EQ(in.ReadLine(), "");
  // A LF on its own stays inside the line. Once the text is used up, ReadLine returns an empty
  // string.
  EXPECT_EQ(in.ReadLine(), "c\nd");
  EXPECT_EQ(in.ReadLine(), "");
}

TEST(TextReader, MissingFileIsFileNotFound) {
  try {
    TTextReader::FromFile("/nonexistent/orvane/file.poj");
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
}

} // namespace
} // namespace orvane
