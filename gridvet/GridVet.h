#pragma once
// GridVet: checks the text of a grid cell before the caller converts it, and
// switches a string grid between its read-only and editing looks.
//
// Every check accepts only plain decimal text, without blanks: an optional
// sign and digits; a real may also have a '.' with a fraction and an
// exponent (e or E, optional sign, digits). A text whose value lies outside
// the range of the type it stands for is refused, so every accepted text
// converts.

#include <string_view>

#if defined(GRIDVET_BUILDING)
#define GRIDVET_API __attribute__((visibility("default")))
#else
#define GRIDVET_API
#endif

namespace gridvet {

// The two system colours that cell text is drawn in.
enum class TColor { clWindowText, clGrayText };

// What SetStringGrid needs of a grid.
class IStringGrid {
public:
  virtual ~IStringGrid() = default;
  // The user can type into the non-fixed cells.
  virtual void SetCellEditing(bool editing) = 0;
  // The user can move the current cell with mouse and keys.
  virtual void SetCellSelecting(bool selecting) = 0;
  // The current data row is highlighted.
  virtual void SetCurrentRowShown(bool shown) = 0;
  virtual void SetTextColour(TColor colour) = 0;
};

// `selectable` is false only for grids that must stay inert (a wizard before
// its sizes are known); `holdsData` is false where the grid has no data rows,
// so no row is shown as current.
GRIDVET_API void SetStringGrid(IStringGrid& grid, bool editable, bool selectable, bool holdsData,
                               TColor colour);

// True only for a real that converts to a finite double.
GRIDVET_API bool StrCanToFloat(std::string_view text);
// True only for a real greater than 0 after conversion.
GRIDVET_API bool StrCanToPosF(std::string_view text);
// True only for an integer from 1 to 2147483647.
GRIDVET_API bool StrCanToPosI(std::string_view text);
// True only for an integer from 0 to 2147483647.
GRIDVET_API bool StrCanToNonNegI(std::string_view text);

} // namespace gridvet
