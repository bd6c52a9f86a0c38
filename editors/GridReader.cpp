/*
 * Reads numbers from grid cells with ParseInteger and ParseReal and records only the first cell
 * that fails, so that Refusal can name it through WithBadCell.
 */
#include "editors/GridReader.h"

#include "editors/BadCell.h"
#include "model/NumberText.h"

namespace orvane::editors {

void TGridReader::Fail(int col, int row) {
  // A later failure never replaces the first one.
  if (Failed())
    return;
  // col must be at least 1, since Failed() treats a zero column as no failure.
  badCol_ = col;
  badRow_ = row;
}

std::int32_t TGridReader::Integer(int col, int row) {
  std::int32_t value = 0;
  if (!ParseInteger(grid_.Cell(col, row), value))
    Fail(col, row);
  // Once any cell has failed, every later read returns 0, even from a valid cell.
  return Failed() ? 0 : value;
}

double TGridReader::Real(int col, int row) {
  double value = 0.0;
  if (!ParseReal(grid_.Cell(col, row), value))
    Fail(col, row);
  return Failed() ? 0.0 : value;
}

std::string TGridReader::Refusal(const std::string& text) const {
  return WithBadCell(text, grid_, badCol_, badRow_);
}

} // namespace orvane::editors
