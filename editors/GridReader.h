#pragma once
// The numbers that an editor's OK reads from its grid, with the one strict
// grammar of model/NumberText. Reading goes on past a text that is no
// number, so that a window can read a whole grid in one pass; the first such
// cell is kept for the refusal to name, and nothing read after it counts.
// Whether a number is allowed is the apply step's to say, not the window's.

#include "platform/StringGrid.h"

#include <cstdint>
#include <string>

namespace orvane::editors {

class TGridReader {
public:
  explicit TGridReader(const platform::TStringGrid& grid) : grid_(grid) {}

  // The cell's number; 0 once a cell has failed or when this one does.
  std::int32_t Integer(int col, int row);
  double Real(int col, int row);

  bool Failed() const { return badCol_ != 0; }
  // `text` with a second line naming the first cell that held no number.
  std::string Refusal(const std::string& text) const;

private:
  void Fail(int col, int row);

  const platform::TStringGrid& grid_;
  int badCol_ = 0;
  int badRow_ = 0;
};

} // namespace orvane::editors
