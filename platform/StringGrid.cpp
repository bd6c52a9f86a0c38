/*
 * Puts a string grid on a QTableWidget whose row 0 and column 0 are fixed cells with the button
 * background. Fixed cells are never selectable or editable. Every cell holds an item once
 * FillItems has run, so the accessors may dereference item(row, col) once CheckCell passes.
 * ApplyLook rebuilds flags, colours, edit triggers and selection from the stored options whenever
 * one of them or the row count changes. Two helper objects parented to the table fit the column
 * widths and scroll back to the index column when the table is shown.
 */
#include "platform/StringGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <stdexcept>

namespace orvane::platform {

namespace {

QTableWidget* MakeTable(TContainer& parent, const std::string& name) {
  auto* table = new QTableWidget(parent.ContainerWidget());
  table->setObjectName(QString::fromStdString(name));
  // The fixed row and column are cells of the grid, as every caller counts
  // them; the toolkit's own headers stay hidden.
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  return table;
}

// A grid opens with its index column in sight: making the first data cell
// current scrolls the table sideways when its columns are wider than it.
class TFirstColumnOnShow : public QObject {
public:
  // Parented to the table, so it is deleted with it.
  explicit TFirstColumnOnShow(QTableWidget* table) : QObject(table), table_(table) {
    table->installEventFilter(this);
  }

protected:
  // The table scrolls to its current cell on its own Show, after this
  // filter has seen the event: the index column is brought back once the
  // event has been handled.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == table_ && event->type() == QEvent::Show) {
      QTableWidget* table = table_;
      // Queued so the scroll runs after the table has handled its Show and scrolled to the current
      // cell.
      QMetaObject::invokeMethod(
          this,
          [table] {
            table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->minimum());
          },
          Qt::QueuedConnection);
    }
    // Returning false lets the table still receive every event.
    return false;
  }

private:
  QTableWidget* table_;
};

// Columns as wide as their header and the cells in sight, so that no
// header is cut; a data column keeps room for a short number while empty.
void FitColumns(QTableWidget* table) {
  // The least width is the table font's width of six digits; column 0 only gets the width its
  // content needs.
  const int least = table->fontMetrics().horizontalAdvance(QStringLiteral("000000"));
  const QAbstractItemView& view = *table;
  for (int col = 0; col < table->columnCount(); ++col)
    table->setColumnWidth(col, std::max(col == 0 ? 0 : least, view.sizeHintForColumn(col)));
}

// Fits the columns when the grid is shown, and again once after any change
// of its cells, at most once a turn of the event loop.
class TColumnFit : public QObject {
public:
  explicit TColumnFit(QTableWidget* table) : QObject(table), table_(table) {
    table->installEventFilter(this);
    const QAbstractItemModel* model = table->model();
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { Schedule(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { Schedule(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { Schedule(); });
    // The first fit is queued at construction, before any change of the cells.
    Schedule();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == table_ && event->type() == QEvent::Show)
      FitColumns(table_);
    return false;
  }

private:
  void Schedule() {
    // Changes made within one turn of the event loop share a single fit: setting five cells queues
    // one call, not five.
    if (pending_)
      return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pending_ = false;
          FitColumns(table_);
        },
        Qt::QueuedConnection);
  }

  QTableWidget* table_;
  bool pending_ = false;
};

void ShowFirstColumn(QTableWidget* table) {
  table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->minimum());
}

// Row 0 and column 0 are the fixed cells.
bool IsFixed(int col, int row) {
  return col == 0 || row == 0;
}

} // namespace

TStringGrid::TStringGrid(TContainer& parent, const std::string& name, int colCount, int rowCount)
    : TControl(name, MakeTable(parent, name)) {
  table_ = static_cast<QTableWidget*>(Widget());
  // At least two columns and two rows keep data cell (1, 1) in place: a count of 0 gives 2.
  table_->setColumnCount(colCount < 2 ? 2 : colCount);
  table_->setRowCount(rowCount < 2 ? 2 : rowCount);
  // Items must exist before ApplyLook, which dereferences each of them.
  FillItems();
  ApplyLook();
  table_->setCurrentCell(1, 1);
  new TColumnFit(table_);
  new TFirstColumnOnShow(table_);
  ShowFirstColumn(table_);
}

int TStringGrid::ColCount() const {
  return table_->columnCount();
}
int TStringGrid::RowCount() const {
  return table_->rowCount();
}

void TStringGrid::SetRowCount(int rowCount) {
  table_->setRowCount(rowCount < 2 ? 2 : rowCount);
  FillItems();
  ApplyLook();
  // When there is no current row (-1) or it is the fixed row 0, the first data cell becomes
  // current.
  if (table_->currentRow() < 1)
    table_->setCurrentCell(1, 1);
  ShowFirstColumn(table_);
}

// Fixed cells pass too; only indices outside the grid throw.
void TStringGrid::CheckCell(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
    throw std::out_of_range("grid cell (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") outside the grid");
}

std::string TStringGrid::Cell(int col, int row) const {
  CheckCell(col, row);
  return table_->item(row, col)->text().toStdString();
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
  CheckCell(col, row);
  table_->item(row, col)->setText(QString::fromStdString(text));
}

std::string TStringGrid::CellHint(int col, int row) const {
  CheckCell(col, row);
  return table_->item(row, col)->toolTip().toStdString();
}

void TStringGrid::SetCellHint(int col, int row, const std::string& text) {
  CheckCell(col, row);
  table_->item(row, col)->setToolTip(QString::fromStdString(text));
}

// Splits on every comma, with no quoting, starting at column 0. "a,b,c" in a grid of two columns
// sets "a" and "b" and drops "c". Fewer fields leave the later cells unchanged, and empty text
// sets only column 0 to "".
void TStringGrid::SetRowCommaText(int row, const std::string& commaText) {
  int col = 0;
  std::string::size_type start = 0;
  while (col < ColCount()) {
    const auto comma = commaText.find(',', start);
    // For the last field the count is npos, which takes the rest of the text.
    SetCell(col, row, commaText.substr(start, comma == std::string::npos ? comma : comma - start));
    ++col;
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
}

// Never reports the fixed row: with no current row, or row 0 current, it gives 1.
int TStringGrid::Row() const {
  const int row = table_->currentRow();
  return row < 1 ? 1 : row;
}

void TStringGrid::SetRow(int row) {
  if (row < 1 || row >= RowCount())
    throw std::out_of_range("grid row " + std::to_string(row) + " outside the grid");
  // Keeps the current column when it is a data column, else column 1.
  const int col = table_->currentColumn() < 1 ? 1 : table_->currentColumn();
  table_->setCurrentCell(row, col);
  // A row chosen by the program shows from its index on.
  if (col == 1)
    ShowFirstColumn(table_);
}

void TStringGrid::SetAlwaysShowEditor(bool always) {
  alwaysShowEditor_ = always;
  ApplyLook();
}

void TStringGrid::SetRowSelect(bool rowSelect) {
  rowSelect_ = rowSelect;
  ApplyLook();
}

void TStringGrid::SetCellEditing(bool editing) {
  editing_ = editing;
  ApplyLook();
}

void TStringGrid::SetCellSelecting(bool selecting) {
  selecting_ = selecting;
  ApplyLook();
}

void TStringGrid::SetCurrentRowShown(bool shown) {
  currentRowShown_ = shown;
  ApplyLook();
}

void TStringGrid::SetTextColour(gridvet::TColor colour) {
  colour_ = colour;
  ApplyLook();
}

void TStringGrid::FillItems() {
  for (int row = 0; row < RowCount(); ++row) {
    for (int col = 0; col < ColCount(); ++col) {
      if (!table_->item(row, col))
        table_->setItem(row, col, new QTableWidgetItem());
    }
  }
}

void TStringGrid::ApplyLook() {
  const QPalette palette = table_->palette();
  // Only clGrayText changes anything, by taking the disabled text brush; any other colour uses the
  // active text brush.
  const QBrush text =
      palette.brush(colour_ == gridvet::TColor::clGrayText ? QPalette::Disabled : QPalette::Active,
                    QPalette::Text);
  const QBrush fixedBack = palette.brush(QPalette::Button);
  for (int row = 0; row < RowCount(); ++row) {
    for (int col = 0; col < ColCount(); ++col) {
      QTableWidgetItem* item = table_->item(row, col);
      // Every cell stays enabled; fixed cells get no other flag.
      Qt::ItemFlags flags = Qt::ItemIsEnabled;
      if (IsFixed(col, row)) {
        item->setBackground(fixedBack);
      } else {
        if (selecting_)
          flags |= Qt::ItemIsSelectable;
        if (editing_)
          flags |= Qt::ItemIsEditable;
        item->setForeground(text);
      }
      item->setFlags(flags);
    }
  }
  // With the editor always shown, any trigger opens it, including a change of the current cell.
  table_->setEditTriggers(editing_ ? (alwaysShowEditor_ ? QAbstractItemView::AllEditTriggers
                                                        : QAbstractItemView::DoubleClicked |
                                                              QAbstractItemView::EditKeyPressed |
                                                              QAbstractItemView::AnyKeyPressed)
                                   : QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(rowSelect_ ? QAbstractItemView::SelectRows
                                          : QAbstractItemView::SelectItems);
  // Items may be selectable while the selection mode is NoSelection, when the current row is not
  // to be shown.
  table_->setSelectionMode(selecting_ && currentRowShown_ ? QAbstractItemView::SingleSelection
                                                          : QAbstractItemView::NoSelection);
  table_->setFocusPolicy(selecting_ ? Qt::StrongFocus : Qt::NoFocus);
}

} // namespace orvane::platform
