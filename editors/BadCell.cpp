/*
 * Names the bad cell of a refused grid by its row, header and text, and appends that line to a
 * refusal text.
 */
#include "editors/BadCell.h"

namespace orvane::editors {

std::string BadCellLine(const platform::TStringGrid& grid, int col, int row) {
  std::string header = grid.Cell(col, 0);
  // Row 0 holds the headers; a blank one gives the column number instead, e.g. "column 4".
  if (header.empty())
    header = std::to_string(col);
  return "Row " + std::to_string(row) + ", column " + header + ": \"" + grid.Cell(col, row) + "\"";
}

std::string WithBadCell(const std::string& text, const platform::TStringGrid& grid, int col,
                        int row) {
  return text + "\n" + BadCellLine(grid, col, row);
}

} // namespace orvane::editors
