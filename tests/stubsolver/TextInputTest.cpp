/*
 * Tests the stub solver's text reader. ParseIntegerToken accepts a whole token as a signed
 * decimal, or as hexadecimal after "$" or "0x", within 32 bits. TTextInput, built in memory by
 * FromBytes, reads integers separated by blanks and control characters and reads lines that end
 * only at a CR, with Ctrl-Z ending the input. ReadRunDescription keeps the first of six leading
 * integers and the fifth line after the line of the sixth integer. Failures arrive as EInOutError,
 * carrying a message constant and the file name.
 */
#include "stubsolver/TextInput.h"
#include "common/TempFolder.h"
#include "stubsolver/InOutError.h"
#include "stubsolver/StubSolver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace stubsolver {
namespace {

using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;

// One parameter case: a token and the value it must convert to, or no value when the token must be
// refused.
struct TTokenCase {
  const char* token;
  std::optional<std::int32_t> value; // empty: not an integer
};

// Lets gtest print the token in failure output in place of the raw bytes of the struct.
void PrintTo(const TTokenCase& c, std::ostream* os) {
  *os << '"' << c.token << '"';
}

class IntegerTokenTest : public ::testing::TestWithParam<TTokenCase> {};

TEST_P(IntegerTokenTest, ConvertsWholeTokenOrRefuses) {
  // Seeded with a value that no accepted case expects, so a success that never writes the result
  // still fails the check below.
  std::int32_t value = 12345;
  const bool ok = ParseIntegerToken(GetParam().token, value);
  ASSERT_EQ(ok, GetParam().value.has_value()) << GetParam().token;
  if (ok) {
    EXPECT_EQ(value, *GetParam().value);
  }
}

// Hexadecimal wraps into 32 bits: "$FFFFFFFF" gives -1 and "$80000000" gives INT32_MIN, but a
// ninth hex digit fails. A sign, "$" or "0x" with nothing after it is refused, and so is a hex
// digit without a prefix ("1F").
INSTANTIATE_TEST_SUITE_P(
    Tokens, IntegerTokenTest,
    ::testing::Values(TTokenCase{"0", 0}, TTokenCase{"42", 42}, TTokenCase{"+7", 7},
                      TTokenCase{"-7", -7}, TTokenCase{"007", 7},
                      TTokenCase{"2147483647", 2147483647}, TTokenCase{"-2147483648", INT32_MIN},
                      TTokenCase{"$1F", 31}, TTokenCase{"$1f", 31}, TTokenCase{"0x10", 16},
                      TTokenCase{"0X10", 16}, TTokenCase{"-$10", -16}, TTokenCase{"$FFFFFFFF", -1},
                      TTokenCase{"$80000000", INT32_MIN},
                      // not integers, or too large for 32 bits
                      TTokenCase{"2147483648", std::nullopt},
                      TTokenCase{"-2147483649", std::nullopt},
                      TTokenCase{"$100000000", std::nullopt}, TTokenCase{"1.5", std::nullopt},
                      TTokenCase{"1e3", std::nullopt}, TTokenCase{"12a", std::nullopt},
                      TTokenCase{"a12", std::nullopt}, TTokenCase{"-", std::nullopt},
                      TTokenCase{"+", std::nullopt}, TTokenCase{"$", std::nullopt},
                      TTokenCase{"0x", std::nullopt}, TTokenCase{"$G", std::nullopt},
                      TTokenCase{"1F", std::nullopt}, TTokenCase{"--1", std::nullopt},
                      TTokenCase{"/tmp/out", std::nullopt}));

// On failure, FAIL() returns only from this helper, and the calling test goes on.
void ExpectInvalidNumericInput(TTextInput& input) {
  try {
    input.ReadInteger();
    FAIL() << "no failure";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), kInvalidNumericInput);
  }
}

// Tab, CR, LF, form feed, \x01 and \x1f all separate tokens. A token may end at a control
// character with no blank after it, as with "2\x01".
TEST(TextInputTest, IntegersSkipBlanksAndControlCharactersAcrossLines) {
  TTextInput input = TTextInput::FromBytes(std::string(" \t1\r\n\r\n 2\x01\x1f"
                                                       "3\n\f-4 "));
  EXPECT_EQ(input.ReadInteger(), 1);
  EXPECT_EQ(input.ReadInteger(), 2);
  EXPECT_EQ(input.ReadInteger(), 3);
  EXPECT_EQ(input.ReadInteger(), -4);
  // Cut off by the end of the file: 0 without error, as often as asked.
  EXPECT_EQ(input.ReadInteger(), 0);
  EXPECT_EQ(input.ReadInteger(), 0);
}

TEST(TextInputTest, InvalidTokenFailsWithTheFileName) {
  // The second argument names the input, and errors report that name through FileName.
  TTextInput input = TTextInput::FromBytes("5 x7", "in.txt");
  EXPECT_EQ(input.ReadInteger(), 5);
  try {
    input.ReadInteger();
    FAIL() << "no failure";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), kInvalidNumericInput);
    EXPECT_EQ(error.FileName(), "in.txt");
  }
}

// A token is cut after 32 characters, and the cut splits digits that belong together.
TEST(TextInputTest, IntegerTokenIsAtMost32Characters) {
  // 32 zeros make one token; the 33rd character starts the next one.
  TTextInput input = TTextInput::FromBytes(std::string(32, '0') + "5 6");
  EXPECT_EQ(input.ReadInteger(), 0);
  EXPECT_EQ(input.ReadInteger(), 5);
  EXPECT_EQ(input.ReadInteger(), 6);

  // The cut falls between the digits of 1 and 2.
  TTextInput split = TTextInput::FromBytes(std::string(31, '0') + "12");
  // 31 zeros plus "1" fill the 32 characters and read as 1. The "2" left over becomes its own
  // token.
  EXPECT_EQ(split.ReadInteger(), 1);
  EXPECT_EQ(split.ReadInteger(), 2);

  // The rest of an overlong bad token is not looked at: the first 32
  // characters already fail.
  TTextInput bad = TTextInput::FromBytes(std::string(32, '1') + "x");
  ExpectInvalidNumericInput(bad);
}

TEST(TextInputTest, TokenEndsAtAControlCharacter) {
  // \x07 ends the token "12" just as a blank would.
  TTextInput input = TTextInput::FromBytes("12\x07"
                                           "34");
  EXPECT_EQ(input.ReadInteger(), 12);
  EXPECT_EQ(input.ReadInteger(), 34);
}

TEST(TextInputTest, CtrlZEndsTheFile) {
  // Nothing after \x1a is read. "8" and "abc" are never seen, so the second read finds the end and
  // gives 0.
  TTextInput input = TTextInput::FromBytes("7\x1a 8\r\nabc");
  EXPECT_EQ(input.ReadInteger(), 7);
  EXPECT_EQ(input.ReadInteger(), 0);
  EXPECT_TRUE(input.AtEnd());

  TTextInput line = TTextInput::FromBytes("ab\x1a"
                                          "cd\r\nef");
  EXPECT_EQ(line.ReadLine(), "ab");
  // The reader is already at the end after "ab", so the next line is empty.
  EXPECT_EQ(line.ReadLine(), "");
}

TEST(TextInputTest, LinesEndAtCarriageReturnOnly) {
  // A CR followed by one LF counts as a single line end. Trace: "e\r" ends "e", and the following
  // "\r\n" ends an empty line.
  TTextInput input = TTextInput::FromBytes("a b \r\nc\nd\re\r\r\nlast");
  EXPECT_EQ(input.ReadLine(), "a b "); // blanks belong to the line
  EXPECT_EQ(input.ReadLine(), "c\nd"); // a LF alone does not end a line
  EXPECT_EQ(input.ReadLine(), "e");    // a CR alone does
  EXPECT_EQ(input.ReadLine(), "");     // CR, then CR LF: an empty line
  EXPECT_EQ(input.ReadLine(), "last"); // the end of the file ends a line
  EXPECT_EQ(input.ReadLine(), "");     // past the end: empty
}

TEST(TextInputTest, SkipLineConsumesCrAndOneFollowingLf) {
  // After 1 is read, SkipLine drops " 2 3\r\n". Only one LF goes with the CR, so the second "\n"
  // starts the next line.
  TTextInput input = TTextInput::FromBytes("1 2 3\r\n\nx\r\ny");
  EXPECT_EQ(input.ReadInteger(), 1);
  input.SkipLine();
  EXPECT_EQ(input.ReadLine(), "\nx");
  input.SkipLine();
  EXPECT_TRUE(input.AtEnd());
  // Calling SkipLine at the end leaves the reader at the end, without raising an error.
  input.SkipLine(); // at the end: nothing happens
  EXPECT_TRUE(input.AtEnd());
}

// Input text for ReadRunDescription, with the node count and result path it must give. name also
// serves as the gtest case name.
struct TRunDescriptionCase {
  const char* name;
  std::string text;
  std::int32_t nodeCount;
  std::string resultPath;
};

void PrintTo(const TRunDescriptionCase& c, std::ostream* os) {
  *os << c.name;
}

class RunDescriptionTest : public ::testing::TestWithParam<TRunDescriptionCase> {};

TEST_P(RunDescriptionTest, KeepsFirstIntegerAndSixthLine) {
  TTextInput input = TTextInput::FromBytes(GetParam().text);
  const TRunDescription run = ReadRunDescription(input);
  EXPECT_EQ(run.nodeCount, GetParam().nodeCount);
  EXPECT_EQ(run.resultPath, GetParam().resultPath);
}

// The four path lines that lie between the integer line and the result path in the usual layout.
const std::string kPaths = "C:\\o\\in\\data.nnd\r\nC:\\o\\in\\data.iel\r\nC:\\o\\in\\data.mt0\r\n"
                           "C:\\o\\in\\data.tr0\r\n";

// Each case's text exercises one edge: result paths with or without a line end, leading and
// trailing blanks kept, extra tokens skipped with the rest of the line, hex and negative counts,
// short or empty input giving 0 and "", and LF-only text or Ctrl-Z hiding the path.
INSTANTIATE_TEST_SUITE_P(
    Texts, RunDescriptionTest,
    ::testing::Values(
        TRunDescriptionCase{"Usual", "12 20 2 6 0 3\r\n" + kPaths + "C:\\o\\out\\data.plr\r\n", 12,
                            "C:\\o\\out\\data.plr"},
        TRunDescriptionCase{"NoLineEndAtTheEnd", "1 2 2 6 0 1\r\n" + kPaths + "/r/data.plr", 1,
                            "/r/data.plr"},
        TRunDescriptionCase{"BlanksOfThePathKept",
                            "1 2 2 6 0 1\r\n" + kPaths + " /r/my data.plr \r\n", 1,
                            " /r/my data.plr "},
        TRunDescriptionCase{"ExtraTokensAfterSixthIgnored",
                            "4 2 2 6 0 1 99 junk text\r\n" + kPaths + "/r/x\r\n", 4, "/r/x"},
        TRunDescriptionCase{"IntegersSpreadOverLines", "4\r\n2 2\r\n6 0 1\r\n" + kPaths + "/r/x", 4,
                            "/r/x"},
        TRunDescriptionCase{"HexCount", "$10 0 2 6 0 1\r\n" + kPaths + "/r/x", 16, "/r/x"},
        TRunDescriptionCase{"NegativeCount", "-3 0 2 6 0 1\r\n" + kPaths + "/r/x", -3, "/r/x"},
        TRunDescriptionCase{"FewerThanSixLines", "5 0 2 6 0 1\r\na\r\nb\r\n", 5, ""},
        TRunDescriptionCase{"OnlyOneInteger", "5", 5, ""},
        TRunDescriptionCase{"EmptyFile", "", 0, ""},
        // A LF alone ends no line: everything after the first line is one line.
        TRunDescriptionCase{"LineFeedsOnly", "3 0 2 6 0 1\na\nb\nc\nd\ne\n", 3, ""},
        TRunDescriptionCase{"CtrlZBeforeTheResultPath", "3 0 2 6 0 1\r\n" + kPaths + "\x1a/r/x\r\n",
                            3, ""}),
    [](const ::testing::TestParamInfo<TRunDescriptionCase>& testCase) {
      // The parameter's name becomes the test name, so names must be unique and usable as
      // identifiers.
      return testCase.param.name;
    });

TEST(RunDescriptionTest, FirstLineWithFewerThanSixIntegersFails) {
  // Only four integers sit on the first line. The reader goes on to the path line, and
  // "C:\o\in\data.nnd" is not a number, so the fifth read fails.
  TTextInput input = TTextInput::FromBytes("3 0 2 6\r\n" + kPaths + "/r/x\r\n");
  try {
    ReadRunDescription(input);
    FAIL() << "no failure";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), kInvalidNumericInput);
  }
}

TEST(RunDescriptionTest, MissingFileIsFileNotFound) {
  // TTempFolder gives an empty folder, so "in.txt" is sure not to exist.
  TTempFolder folder;
  try {
    ReadRunDescription(folder / "in.txt");
    FAIL() << "no failure";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), kFileNotFound);
    // The error carries the full path it was asked to open.
    EXPECT_EQ(error.FileName(), folder / "in.txt");
  }
}

TEST(RunDescriptionTest, FolderInPlaceOfTheFileIsAccessDenied) {
  TTempFolder folder;
  // A directory named like the input file must fail as access denied, not as not found.
  std::filesystem::create_directory(folder / "in.txt");
  try {
    ReadRunDescription(folder / "in.txt");
    FAIL() << "no failure";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), kFileAccessDenied);
  }
}

TEST(RunDescriptionTest, ReadsFromFile) {
  TTempFolder folder;
  // The same layout as the "Usual" case, but written to disk, to cover the file-reading overload.
  WriteBytes(folder / "in.txt", "7 1 2 6 0 1\r\n" + kPaths + "/r/data.plr\r\n");
  const TRunDescription run = ReadRunDescription(folder / "in.txt");
  EXPECT_EQ(run.nodeCount, 7);
  EXPECT_EQ(run.resultPath, "/r/data.plr");
}

} // namespace
} // namespace stubsolver
