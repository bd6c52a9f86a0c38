// A streamed reader must read every file exactly as the whole-file reader
// does, wherever its blocks happen to split the text. Each test runs the same
// script of reads on both and compares the transcripts: every value, every
// line and every error message with the file it names.

#include "model/InOutError.h"
#include "model/TextReader.h"

#include "common/TempFolder.h"
#include "common/TextReaderScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::TTempFolder;
using testing::WriteBytes;

using TOp = testing::TReadOp;
using testing::ReadStep;

// A script ends when its reads reach the end of the text or after `steps`.
using TScript = std::function<std::vector<std::string>(TTextReader&)>;

// Reads with `read` while SeekEof says text remains, then once more past the end, so the
// transcript also shows what a reader gives when nothing is left. The 100000 cap keeps a reader
// that never reaches its end from looping forever; both readers then stop at the same count, so
// the mismatch shows up in the comparison.
std::vector<std::string> UntilEof(TTextReader& in, TOp read) {
  std::vector<std::string> out;
  for (int i = 0; i < 100000 && !in.SeekEof(); ++i)
    out.push_back(ReadStep(in, read));
  out.push_back(ReadStep(in, read)); // past the end: 0
  return out;
}

// Same shape as UntilEof, but it stops on AtEnd instead of SeekEof. The final read records what
// each reader returns for a line asked for after the end.
std::vector<std::string> Lines(TTextReader& in, TOp read) {
  std::vector<std::string> out;
  for (int i = 0; i < 100000 && !in.AtEnd(); ++i)
    out.push_back(ReadStep(in, read));
  out.push_back(ReadStep(in, read)); // past the end: an empty line
  return out;
}

// Every kind of read in turn, a count in the middle of the text, and a
// rewind once the first blocks are gone, then all of it once more.
std::vector<std::string> Mixed(TTextReader& in, int steps) {
  // Twelve operations that wrap by index. With steps = 40, i runs to 39, and 39 % 12 = 3, so each
  // round ends on SeekEof. The count and the rewind below then come at an odd point in the text.
  static const TOp cycle[] = {TOp::Integer, TOp::Real,     TOp::ReadLineView, TOp::SeekEof,
                              TOp::Real,    TOp::SkipLine, TOp::AtEnd,        TOp::CountRecords,
                              TOp::Integer, TOp::ReadLine, TOp::Real,         TOp::Integer};
  std::vector<std::string> out;
  // The second round runs the same cycle from the rewound position. A streamed reader has to fetch
  // again the blocks it already let go of, and its second half must still match the whole-file
  // transcript.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < steps; ++i)
      out.push_back(ReadStep(in, cycle[static_cast<std::size_t>(i) % std::size(cycle)]));
    out.push_back(ReadStep(in, TOp::CountRecords));
    out.push_back(ReadStep(in, TOp::Rewind));
  }
  return out;
}

// Built once, on the first call, as a function-local static. Each entry pairs a name, used only in
// failure messages, with a script that takes a fresh reader.
const std::vector<std::pair<const char*, TScript>>& Scripts() {
  static const std::vector<std::pair<const char*, TScript>> scripts = {
      {"integers", [](TTextReader& in) { return UntilEof(in, TOp::Integer); }},
      {"reals", [](TTextReader& in) { return UntilEof(in, TOp::Real); }},
      {"lines", [](TTextReader& in) { return Lines(in, TOp::ReadLine); }},
      {"line views", [](TTextReader& in) { return Lines(in, TOp::ReadLineView); }},
      {"records",
       [](TTextReader& in) {
         // Counts once before any read and once after three SkipLine calls, then reads a line. A
         // count that moved the position would change both the second count and the line read
         // after it.
         std::vector<std::string> out{ReadStep(in, TOp::CountRecords)};
         for (int i = 0; i < 3; ++i)
           out.push_back(ReadStep(in, TOp::SkipLine));
         out.push_back(ReadStep(in, TOp::CountRecords));
         out.push_back(ReadStep(in, TOp::ReadLine)); // the count kept the position
         return out;
       }},
      {"mixed", [](TTextReader& in) { return Mixed(in, 40); }},
  };
  return scripts;
}

// Block sizes 1, 2, 3 and 7 put nearly every token and every CR LF pair across a block boundary.
// kStreamBlockBytes is the reader's own block size.
const std::size_t kBlockSizes[] = {1, 2, 3, 7, TTextReader::kStreamBlockBytes};

// The name appears only in failure messages. `bytes` is a std::string because some inputs contain
// NUL bytes.
struct TInput {
  const char* name;
  std::string bytes;
};

std::vector<TInput> Inputs() {
  // Holds the numbers 0 to 699, with ".5" after every multiple of 3. That is 1990 digits and 1168
  // separator bytes, so the line is 3158 bytes long.
  const std::string longLine = [] {
    std::string line;
    for (int i = 0; i < 700; ++i)
      line += std::to_string(i) + (i % 3 == 0 ? ".5 " : " ");
    return line;
  }();
  // "34\x1a" and "56" are separate literals because a hex escape takes every hex digit that
  // follows, so "\x1a56" would not be a Ctrl-Z. The NUL input passes its length, 9, because the
  // const char* constructor stops at the first NUL. 31 zeros plus one digit make exactly 32
  // characters, and 63 zeros plus one make exactly 64.
  return {
      {"empty", ""},
      {"blanks only", " \t\r\n \r\n"},
      {"CR LF", "1 2.5 3 4\r\n5 6.25e1 -7 8\r\n9 10 11 12\r\n"},
      {"CR only", "1 2.5\r3 4\r5 6\r"},
      {"LF only", "1 2.5\n3 4\n5 6\n"},
      {"CR CR LF and LF CR", "1\r\r\n2\n\r3\r\n\r\n\n4"},
      {"blank lines", "\r\n\r\n 1 2\r\n\r\n  \t\r\n3 4\r\n\r\n\r\n"},
      {"no line end at the end", "1 2\r\n3 4"},
      {"Ctrl-Z in the middle", "1 2\r\n3\x1a 4 5\r\n6\r\n"},
      {"Ctrl-Z inside a number", "12\r\n34\x1a"
                                 "56 7\r\n"},
      {"Ctrl-Z between CR and LF", "1\r\x1a\n2\r\n"},
      {"Ctrl-Z first", "\x1a 1 2\r\n"},
      {"control characters", "\x01 1\x1f\t2\x7f 3\r\n"},
      {"NUL bytes", std::string("1\0 2\r\n\0 3", 9)},
      {"integer over 32 characters", std::string(31, '0') + "7" + "12345678 9\r\n"},
      {"real over 64 characters", "0." + std::string(62, '5') + "12345678 1.5\r\n"},
      {"run of 100 letters", std::string(100, 'x') + " 1\r\n"},
      {"exactly 32 and 64 characters",
       std::string(31, '0') + "1 " + std::string(63, '0') + "2\r\n"},
      {"bad numbers", "1 x 2 1e 3 --4 5 1,5 $1F 0x10\r\n"},
      {"number cut off by the end", "1 2 3"},
      {"sign cut off by the end", "1 2 -"},
      {"line longer than a block", longLine + "\r\n" + longLine + "\r\n1 2\r\n"},
  };
}

// Produces the reference transcript from the bytes in memory. It is given the same path as the
// file readers, so error lines that name the file compare equal.
std::vector<std::string> RunWhole(const std::string& bytes, const std::string& path,
                                  const TScript& script) {
  TTextReader in = TTextReader::FromBytes(bytes, path);
  return script(in);
}

// Every input gets its own file. Every script runs on the in-memory reader for the expected
// transcript, then on FromFile, then on FromFileStreaming at each block size.
TEST(StreamedTextReader, ReadsEveryInputAsTheWholeFileReaderAtEveryBlockSize) {
  TTempFolder folder;
  int n = 0;
  for (const TInput& input : Inputs()) {
    // The counter n gives each input its own file name within the one temporary folder.
    const std::string path = folder / ("input" + std::to_string(n++) + ".txt");
    WriteBytes(path, input.bytes);
    for (const auto& [scriptName, script] : Scripts()) {
      const std::vector<std::string> expected = RunWhole(input.bytes, path, script);
      TTextReader whole = TTextReader::FromFile(path);
      // FromFile is held to the same transcript, so reading from disk also agrees with reading
      // from memory.
      EXPECT_EQ(script(whole), expected) << input.name << ", " << scriptName << ", FromFile";
      for (const std::size_t block : kBlockSizes) {
        // A new reader for each block size, because a script uses up the reader it is given.
        TTextReader streamed = TTextReader::FromFileStreaming(path, block);
        EXPECT_EQ(script(streamed), expected)
            << input.name << ", " << scriptName << ", block " << block;
      }
    }
  }
}

// The table above shows what the scripts compare; this makes sure that what
// they compare is what the reader is specified to read, so two equally wrong
// readers would not pass.
TEST(StreamedTextReader, SplitTokensLineEndsAndCtrlZReadAsSpecified) {
  TTempFolder folder;
  // Error lines in `transcript` leave out the path, since the file's path exists only once the
  // temporary folder does. In the last case, the 32 ones fill a whole token, which does not fit in
  // 32 bits; that gives the error, and the lone "2" is read as the next integer.
  struct Case {
    const char* name;
    std::string bytes;
    TOp op;
    std::vector<std::string> transcript;
  } const cases[] = {
      {"a CR LF split between blocks is one line end",
       "ab\r\ncd\r\n",
       TOp::ReadLine,
       {"L [ab]", "L [cd]", "L []"}},
      {"Ctrl-Z ends the text",
       "12\r\n34\x1a"
       "56\r\n",
       TOp::Integer,
       {"I 12", "I 34", "I 0"}},
      {"the 33rd digit starts the next token",
       std::string(32, '1') + "2",
       TOp::Integer,
       {"error Invalid numeric input in ", "I 2", "I 0"}},
  };
  // Every case writes its bytes over the same file before it is read.
  for (const Case& c : cases) {
    const std::string path = folder / "case.txt";
    WriteBytes(path, c.bytes);
    // rfind(prefix, 0) == 0 tests for a prefix only. Each error line gets the path appended, to
    // match the message the reader builds.
    std::vector<std::string> expected = c.transcript;
    for (std::string& line : expected)
      if (line.rfind("error ", 0) == 0)
        line += path;
    for (const std::size_t block : kBlockSizes) {
      TTextReader in = TTextReader::FromFileStreaming(path, block);
      // The ReadLine case is driven by Lines and the number cases by UntilEof, the same drivers
      // the transcripts come from.
      EXPECT_EQ(c.op == TOp::ReadLine ? Lines(in, c.op) : UntilEof(in, c.op), expected)
          << c.name << ", block " << block;
    }
  }
}

// Characters of numbers and line ends, a Ctrl-Z and a letter; a CR LF also
// as one piece, so that pairs split between blocks come often.
std::string RandomText(std::mt19937& random) {
  static const char* const pieces[] = {"0", "1", "2", "3", "4", "5",  "6",  "7", "8",    "9",
                                       ".", "-", "e", "E", " ", "\r", "\n", "x", "\x1a", "\r\n"};
  // The target length is drawn from 0 to 60. The loop below appends whole pieces until the text
  // reaches it, so a final "\r\n" can go one byte over, up to 61, and a target of 0 gives an empty
  // text.
  std::uniform_int_distribution<std::size_t> length(0, 60);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::string text;
  for (std::size_t n = length(random); text.size() < n;)
    text += pieces[pick(random)];
  return text;
}

// 1500 texts, 3 scripts and 5 block sizes. ASSERT_EQ ends the test at the first mismatch, and
// PrintToString shows the failing text with its control bytes escaped.
TEST(StreamedTextReader, RandomTextsReadAsTheWholeFileReader) {
  TTempFolder folder;
  const std::string path = folder / "random.txt";
  const TScript scripts[] = {
      [](TTextReader& in) { return Mixed(in, 30); },
      [](TTextReader& in) { return Lines(in, TOp::ReadLineView); },
      [](TTextReader& in) { return UntilEof(in, TOp::Real); },
  };
  // A fixed seed, so every run sees the same 1500 texts and a failure can be reproduced.
  std::mt19937 random(20261217);
  for (int i = 0; i < 1500; ++i) {
    const std::string text = RandomText(random);
    WriteBytes(path, text);
    for (std::size_t s = 0; s < std::size(scripts); ++s) {
      // The expected transcript comes from the in-memory reader, given the same path the streamed
      // readers open.
      const std::vector<std::string> expected = RunWhole(text, path, scripts[s]);
      for (const std::size_t block : kBlockSizes) {
        TTextReader in = TTextReader::FromFileStreaming(path, block);
        ASSERT_EQ(scripts[s](in), expected)
            << "text " << ::testing::PrintToString(text) << ", script " << s << ", block " << block;
      }
    }
  }
}

// Each bad path must fail under both constructors with the same EInOutError message and the same
// path. A folder opened as a file gives access denied; a file used as a folder gives an invalid
// filename.
TEST(StreamedTextReader, OpeningFailsAsTheWholeFileReaderDoes) {
  TTempFolder folder;
  WriteBytes(folder / "file.txt", "1\r\n");
  struct Case {
    const char* name;
    std::string path;
    const char* message;
  } const cases[] = {
      {"missing file", folder / "missing.txt", kFileNotFound},
      {"missing folder", folder / "missing/file.txt", kFileNotFound},
      {"a folder", folder.Path().string(), kFileAccessDenied},
      {"a file taken for a folder", folder / "file.txt/x", kInvalidFilename},
  };
  for (const Case& c : cases) {
    for (const bool streamed : {false, true}) {
      try {
        if (streamed)
          TTextReader::FromFileStreaming(c.path, 16);
        else
          TTextReader::FromFile(c.path);
        // Reached only if nothing was thrown. ADD_FAILURE rather than FAIL, so the loop goes on to
        // the remaining cases and the other constructor.
        ADD_FAILURE() << c.name << ": no error";
      } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), c.message) << c.name << (streamed ? ", streamed" : "");
        // The error carries the path exactly as it was asked for.
        EXPECT_EQ(e.Path(), c.path) << c.name;
      }
    }
  }
}

// Each record line is 51 bytes, so the 20000 of them come to 1020000 bytes, followed by one
// 3000-digit line.
TEST(StreamedTextReader, HoldsABlockAndTheLongestLineNotTheFile) {
  TTempFolder folder;
  const std::string path = folder / "data.nnd";
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "1.25000000000000E+0000 -2.5000000000000E-0001 1 0\r\n";
  const std::string longLine(3000, '7');
  text += longLine + "\r\n";
  WriteBytes(path, text);

  TTextReader in = TTextReader::FromFileStreaming(path, 256);
  for (int i = 0; i < 20000; ++i) {
    // Exact equality holds here, because 1.25 and -0.25 (the text's -2.5E-0001) are both exact in
    // binary.
    ASSERT_EQ(in.ReadReal(), 1.25);
    ASSERT_EQ(in.ReadReal(), -0.25);
    ASSERT_EQ(in.ReadInteger(), 1);
    ASSERT_EQ(in.ReadInteger(), 0);
    in.SkipLine();
  }
  // After about a megabyte has been read through 256-byte blocks, the reader holds under 1 KiB,
  // not the text it has passed.
  EXPECT_LT(in.HeldBytes(), 1024u);
  // 20001 is the 20000 records plus the long line, so the count covers the whole file even though
  // the position is near its end. The next check shows the count was made without keeping the
  // file.
  EXPECT_EQ(in.CountRecords(), 20001);
  EXPECT_LT(in.HeldBytes(), 1024u);
  EXPECT_EQ(in.ReadLineView(), longLine);
  // Holding the 3000-byte line is allowed, up to 2 * (3000 + 256) = 6512 bytes.
  EXPECT_LT(in.HeldBytes(), 2 * (longLine.size() + 256));
  EXPECT_TRUE(in.AtEnd());
}

// Block size 2 makes both readers go back to the file while they read.
TEST(StreamedTextReader, CopiesReadOnTheirOwnAndTheWholeTextIsRefused) {
  TTempFolder folder;
  const std::string path = folder / "data.iel";
  WriteBytes(path, "1 2 3\r\n4 5 6\r\n");
  TTextReader first = TTextReader::FromFileStreaming(path, 2);
  EXPECT_EQ(first.ReadInteger(), 1);
  // The copy is made after 1 was read. From here each reader keeps its own position: `second`
  // still reads 2 and 3 after `first` has moved on to the next line.
  TTextReader second = first;
  EXPECT_EQ(first.ReadInteger(), 2);
  EXPECT_EQ(first.ReadInteger(), 3);
  EXPECT_EQ(second.ReadInteger(), 2);
  first.SkipLine();
  EXPECT_EQ(first.ReadInteger(), 4);
  EXPECT_EQ(second.ReadInteger(), 3);
  // A streamed reader refuses to hand out the whole text and throws std::logic_error. The cast
  // discards the result of the call.
  EXPECT_THROW(static_cast<void>(first.Bytes()), std::logic_error);
  EXPECT_EQ(TTextReader::FromFile(path).Bytes(), "1 2 3\r\n4 5 6\r\n");
}

} // namespace
} // namespace orvane
