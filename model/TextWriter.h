#pragma once
// Writing a text file whole. Lines end with CR LF. A file is first gathered
// in memory, then written either in place (create or truncate) or through a
// temporary file in the same folder that replaces the old one only once it
// is complete, so that a failed write never leaves a truncated file behind.

#include <string>

namespace orvane {

inline constexpr const char* kLineEnd = "\r\n";

// Create or truncate `path` and write `content`; raises EInOutError.
void WriteFileInPlace(const std::string& path, const std::string& content);

// Write `content` to a temporary file beside `path`, then rename it over
// `path`; on failure the temporary file is removed and `path` is untouched.
void WriteFileReplacing(const std::string& path, const std::string& content);

// The two halves of WriteFileReplacing, for a set of files that must change
// together: write every temporary file first, then rename them all.
// WriteTemporaryBeside returns the temporary file's path; on failure it
// removes it and raises EInOutError naming `path`.
std::string WriteTemporaryBeside(const std::string& path, const std::string& content);
void ReplaceWithTemporary(const std::string& temporary, const std::string& path);
void RemoveTemporary(const std::string& temporary);

} // namespace orvane
