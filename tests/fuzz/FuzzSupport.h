#pragma once
// What the fuzz targets share: a scratch folder of their own per process,
// whole-file writes, the split of one input into several files, and a
// fingerprint of a model that covers every field, so that "the model did not
// change" can be checked exactly.

#include "model/Model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::fuzz {

// A fresh folder under $TMPDIR (or /tmp), removed with its content when the
// process ends normally. A crashing run leaves it behind for inspection.
const std::string& ScratchDir();

void PutFile(const std::string& path, std::string_view content);
void RemoveFile(const std::string& path);

// Splits at every '|' into at most `maxParts` parts; the last part keeps any
// further separators. No part is invented: an input without separators is
// one part.
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t maxParts);

// Every primary and derived field of the model, as bytes.
std::string ModelFingerprint(const TModel& m);

// The project files as the writers would write them, the strength file
// whether or not a save would write it.
std::string ProjectText(const TModel& m);

// A finding: prints the reason and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);

} // namespace orvane::fuzz
