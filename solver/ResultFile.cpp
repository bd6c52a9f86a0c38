#include "solver/ResultFile.h"

#include "model/InOutError.h"
#include "model/NumberText.h"
#include "model/TextWriter.h"
#include "solver/SolverError.h"

#include <cstring>

namespace orvanesolve {

void AppendResultLines(std::string& text, const double* rows, std::size_t count, int columns) {
  const auto cols = static_cast<std::size_t>(columns);
  const std::size_t lineEnd = std::strlen(orvane::kLineEnd);
  // Room for the longest text of every value, written in place and cut back
  // to what was written: appending value by value, each through a buffer of
  // its own, took a tenth longer (bench/ResultLinesBench.cpp).
  const std::size_t start = text.size();
  text.resize(start + count * (cols * (orvane::kShortestRealMaxLength + 1) + lineEnd));
  char* const first = text.data();
  char* out = first + start;
  for (std::size_t r = 0; r < count; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      if (c > 0)
        *out++ = ' ';
      // Minus zero would read back the same but looks like a fault in a
      // table.
      const double value = rows[r * cols + c];
      out = orvane::WriteShortestReal(out, value == 0.0 ? 0.0 : value);
    }
    std::memcpy(out, orvane::kLineEnd, lineEnd);
    out += lineEnd;
  }
  text.resize(static_cast<std::size_t>(out - first));
}

std::string CannotWriteResult(const std::string& path, const std::string& why) {
  return "Cannot write the result file " + path + ": " + why;
}

void WriteResultFile(const std::string& path, const std::vector<double>& rows, int columns) {
  try {
    orvane::TBufferedFile file(path, orvane::TBufferedFile::TWay::Replacing);
    std::string line;
    const auto cols = static_cast<std::size_t>(columns);
    for (std::size_t r = 0; cols > 0 && r < rows.size() / cols; ++r) {
      line.clear();
      AppendResultLines(line, &rows[r * cols], 1, columns);
      file.Put(line);
    }
    file.Close();
  } catch (const orvane::EInOutError& error) {
    throw ESolverError(CannotWriteResult(path, error.what()));
  }
}

} // namespace orvanesolve
