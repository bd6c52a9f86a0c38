// Reads a fuzzed node file into a result set that held a drawable result
// before; the checks are those of FuzzResultReader.

#include "ResultFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::fuzz::FuzzResultReader(orvane::fuzz::TResultReader::Node, data, size);
  return 0;
}
