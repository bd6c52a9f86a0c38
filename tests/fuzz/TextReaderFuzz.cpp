// The streamed text reader against the whole-file reader: the same fuzzed
// script of reads on the same fuzzed text must give the same values, lines,
// counts and errors, whatever the block size.
// Input: a byte choosing the block size, a byte giving the script's length,
// the script (a read per byte), then the text.

#include "FuzzSupport.h"
#include "tests/common/TextReaderScript.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

using orvane::TTextReader;
using orvane::testing::ReadStep;
using orvane::testing::TReadOp;

void Compare(TTextReader& whole, TTextReader& streamed, TReadOp op, std::size_t block) {
  const std::string expected = ReadStep(whole, op);
  const std::string got = ReadStep(streamed, op);
  if (got != expected)
    orvane::fuzz::Fail("block " + std::to_string(block) + ", read " +
                       std::to_string(static_cast<int>(op)) + ": whole-file reader gave [" +
                       expected + "], streamed reader [" + got + "]");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2)
    return 0;
  static const std::size_t blocks[] = {1, 2, 3, 4, 5, 7, 16, 64, TTextReader::kStreamBlockBytes};
  const std::size_t block = blocks[data[0] % std::size(blocks)];
  const std::size_t steps = std::min<std::size_t>(data[1], size - 2);
  const std::uint8_t* script = data + 2;
  const std::string text(reinterpret_cast<const char*>(script + steps), size - 2 - steps);

  const std::string path = orvane::fuzz::ScratchDir() + "/text.txt";
  orvane::fuzz::PutFile(path, text);
  TTextReader whole = TTextReader::FromBytes(text, path);
  TTextReader streamed = TTextReader::FromFileStreaming(path, block);
  for (std::size_t i = 0; i < steps; ++i)
    Compare(whole, streamed, static_cast<TReadOp>(script[i] % orvane::testing::kReadOpCount),
            block);
  // Then the rest, line by line.
  for (int i = 0; i < 10000; ++i) {
    Compare(whole, streamed, TReadOp::AtEnd, block);
    if (whole.AtEnd())
      break;
    Compare(whole, streamed, TReadOp::ReadLineView, block);
  }
  return 0;
}
