#pragma once
// Where a refused grid text is: a refusal box keeps its own text as its
// first line and names the first bad cell on a second line, so that the user
// need not hunt for it in a long grid.

#include "platform/StringGrid.h"

#include <string>

namespace orvane::editors {

// "Row 3, column Elastic: \"abc\"": the row number, the column's header (its
// number where the header is empty) and the cell's text.
std::string BadCellLine(const platform::TStringGrid& grid, int col, int row);

// `text`, a line break and BadCellLine.
std::string WithBadCell(const std::string& text, const platform::TStringGrid& grid, int col,
                        int row);

} // namespace orvane::editors
