#pragma once
// Reading back the node, element and result files. The data ends at the
// first empty line; numbers are read as tokens, across line ends when a line
// holds fewer than a record needs, and a missing number at the end of the
// file reads as 0. A file that cannot be read or holds a token that is not a
// number raises EInOutError; the array being read then keeps its old
// contents.

#include "ResultData.h"

#include <cstdint>
#include <string>

namespace orvane {

class TTextReader;

// One line of data.nnd or data.iel at the reader's place, read as the files'
// readers here read it, and the rest of the line skipped. The solver reads
// the same lines through these and checks what they give.
TResultNode ReadNodeRecord(TTextReader& reader);
TResultElement ReadElementRecord(TTextReader& reader);

// Lines before the first empty line or the end of the file; a line of
// blanks is not empty.
std::int32_t CountLines(const std::string& path);

// Words on the first line, separated by blanks (code 32) only: a tab is part
// of a word.
std::int32_t CountFirstLineWords(const std::string& path);

// X, Y, iu, iv per line into data.ResultNodes.
void ReadNodeFile(const std::string& path, TResultData& data);

// Three corners, three mid-sides and the material per line into
// data.ResultElements.
void ReadElementFile(const std::string& path, TResultData& data);

// As many rows as CountLines, as many columns as CountFirstLineWords. A table
// that would need more memory than the mesh limit (model/ProjectChecks.h) is
// refused with EProjectError before anything is allocated.
void ReadResultFile(const std::string& path, T2DFloats& table);

} // namespace orvane
