#pragma once
// The common part of the three result reader targets. Each target writes the
// input as one file, reads it into a copy of a fixed previous result set and
// then checks:
// - only EInOutError or, for a table too large for memory, EProjectError
//   may leave the reader, and then the set is unchanged;
// - on success only the array that the reader fills has changed;
// - the counts agree with CountLines and CountFirstLineWords on the file;
// - ResultMismatch refuses exactly the sets that the viewer could not draw.

#include "analysis/ResultData.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane::fuzz {

enum class TResultReader { Node, Element, Result };

void FuzzResultReader(TResultReader reader, const std::uint8_t* data, std::size_t size);

std::string ResultFingerprint(const TResultData& d);

} // namespace orvane::fuzz
