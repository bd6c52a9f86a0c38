#pragma once
// A grid of texts with a fixed header row (row 0) and a fixed index column
// (column 0). Cells are addressed (column, row) from 0, fixed ones included;
// an address outside the grid raises std::out_of_range.

#include "gridvet/GridVet.h"
#include "platform/Controls.h"

#include <string>

class QTableWidget;

namespace orvane::platform {

class TStringGrid : public TControl, public gridvet::IStringGrid {
public:
  TStringGrid(TContainer& parent, const std::string& name, int colCount, int rowCount);

  int ColCount() const;
  int RowCount() const;
  // New rows come empty; the fixed row and column always stay.
  void SetRowCount(int rowCount);

  std::string Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);
  // Sets the cells of one row from a comma-separated list, from column 0.
  void SetRowCommaText(int row, const std::string& commaText);
  // The text shown while the pointer rests on a cell; it stays with the cell
  // whatever text the cell is given.
  std::string CellHint(int col, int row) const;
  void SetCellHint(int col, int row, const std::string& text);

  // The current data row, 1 or more.
  int Row() const;
  void SetRow(int row);

  // The editing options.
  bool CellEditing() const { return editing_; }
  bool AlwaysShowEditor() const { return alwaysShowEditor_; }
  void SetAlwaysShowEditor(bool always);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool rowSelect);
  bool CellSelecting() const { return selecting_; }
  bool CurrentRowShown() const { return currentRowShown_; }
  gridvet::TColor TextColour() const { return colour_; }

  // gridvet::IStringGrid
  void SetCellEditing(bool editing) override;
  void SetCellSelecting(bool selecting) override;
  void SetCurrentRowShown(bool shown) override;
  void SetTextColour(gridvet::TColor colour) override;

  QTableWidget* Table() const { return table_; }

private:
  void CheckCell(int col, int row) const;
  void FillItems();
  void ApplyLook();

  QTableWidget* table_;
  bool editing_ = false;
  bool alwaysShowEditor_ = false;
  bool rowSelect_ = false;
  bool selecting_ = true;
  bool currentRowShown_ = true;
  gridvet::TColor colour_ = gridvet::TColor::clWindowText;
};

} // namespace orvane::platform
