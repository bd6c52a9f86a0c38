#include "solver/ResultFile.h"

#include "model/InOutError.h"
#include "model/NumberText.h"
#include "model/TextWriter.h"
#include "solver/SolverError.h"

namespace orvanesolve {

void AppendResultLines(std::string& text, const double* rows, std::size_t count, int columns) {
  const auto cols = static_cast<std::size_t>(columns);
  for (std::size_t r = 0; r < count; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      if (c > 0)
        text += ' ';
      // Minus zero would read back the same but looks like a fault in a
      // table.
      const double value = rows[r * cols + c];
      orvane::AppendShortestReal(text, value == 0.0 ? 0.0 : value);
    }
    text += orvane::kLineEnd;
  }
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
