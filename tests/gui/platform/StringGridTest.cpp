// The string grid: fixed header row and index column, cell texts by
// (column, row), row count, the current row, and the looks that GridVet
// switches, down to whether typing reaches a cell.

#include "platform/StringGrid.h"
#include "gridvet/GridVet.h"
#include "tests/gui/platform/PlatformFixture.h"
#include "tests/gui/support/QtEnvironment.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableWidget>
#include <QTest>

#include <chrono>
#include <stdexcept>

namespace orvane::testing {
namespace {

using gridvet::TColor;

// Each test gets a form with a 3-column, 4-row grid: the header Index,SubDivision,Length and rows
// r,1,1 for r from 1 to 3.
class StringGridTest : public PlatformTest {
protected:
  void SetUp() override {
    form = &app.CreateForm<TProbeForm>();
    form->SetBounds(40, 40, 400, 300);
    // Column count comes before row count: 3 columns and 4 rows, counting the fixed header row and
    // index column.
    grid = std::make_unique<platform::TStringGrid>(*form, "StringGrid_X", 3, 4);
    grid->SetBounds(0, 0, 380, 250);
    grid->SetRowCommaText(0, "Index,SubDivision,Length");
    for (int r = 1; r < grid->RowCount(); ++r)
      grid->SetRowCommaText(r, std::to_string(r) + ",1,1");
    // Waiting until the form is exposed lets the mouse clicks and key presses of the tests reach
    // the table.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
  }

  // Asks for the cell's editor with F2 as the user does, replaces the text
  // and confirms with Enter; where no editor opens, nothing is typed.
  void TypeIntoCell(int col, int row, const char* text) {
    QTableWidget* table = grid->Table();
    table->setCurrentCell(row, col);
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    // Only a visible line edit counts as the open editor; if several are visible, the last one
    // found is used.
    for (QLineEdit* candidate : table->viewport()->findChildren<QLineEdit*>()) {
      if (candidate->isVisible())
        editor = candidate;
    }
    if (!editor)
      return;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the committed text reach the grid before the caller reads the cell back.
    QApplication::processEvents();
  }

  TProbeForm* form = nullptr;
  std::unique_ptr<platform::TStringGrid> grid;
};

TEST_F(StringGridTest, CellsAreAddressedByColumnThenRowFromTheFixedOnes) {
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(grid->RowCount(), 4);
  // Cell takes the column first, so Cell(2, 0) is the third header, Length.
  EXPECT_EQ(grid->Cell(0, 0), "Index");
  EXPECT_EQ(grid->Cell(2, 0), "Length");
  EXPECT_EQ(grid->Cell(0, 3), "3");
  grid->SetCell(2, 1, "2.5");
  EXPECT_EQ(grid->Cell(2, 1), "2.5");
  // The table itself takes the row first: item(1, 2) is the same cell as Cell(2, 1).
  EXPECT_EQ(grid->Table()->item(1, 2)->text(), QStringLiteral("2.5"));
}

TEST_F(StringGridTest, AddressesOutsideTheGridRaiseARangeError) {
  // Each pair is one step outside the grid on one side: column 3 of 3, row 4 of 4, or a negative
  // index.
  for (auto [col, row] : {std::pair{3, 1}, {0, 4}, {-1, 0}, {1, -1}}) {
    EXPECT_THROW((void)grid->Cell(col, row), std::out_of_range) << col << "," << row;
    EXPECT_THROW(grid->SetCell(col, row, "x"), std::out_of_range);
  }
  EXPECT_THROW(grid->SetRow(4), std::out_of_range);
  // Row 0 is the fixed header, so only rows 1 to RowCount-1 can become current.
  EXPECT_THROW(grid->SetRow(0), std::out_of_range) << "the header row is never current";
}

TEST_F(StringGridTest, RowCountKeepsTheFixedRowAndOneDataRow) {
  // Growing from 4 rows to 6 adds the empty rows 4 and 5.
  grid->SetRowCount(6);
  EXPECT_EQ(grid->RowCount(), 6);
  EXPECT_EQ(grid->Cell(1, 5), "");
  EXPECT_EQ(grid->Cell(1, 3), "1") << "rows that stay keep their texts";
  // Asking for 0 rows gives 2, the header row and one data row, and the header keeps its text.
  grid->SetRowCount(0);
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Cell(0, 0), "Index");
}

TEST_F(StringGridTest, CommaTextFillsFromColumnZeroAndEmptiesCells) {
  // A leading comma empties column 0, since the fields fill from column 0 onward.
  grid->SetRowCommaText(2, ",1,1");
  EXPECT_EQ(grid->Cell(0, 2), "");
  EXPECT_EQ(grid->Cell(1, 2), "1");
  grid->SetRowCommaText(2, "7");
  EXPECT_EQ(grid->Cell(0, 2), "7");
  EXPECT_EQ(grid->Cell(1, 2), "1") << "a short list leaves the cells after it";
}

TEST_F(StringGridTest, TheCurrentRowFollowsTheSelection) {
  grid->SetRow(3);
  EXPECT_EQ(grid->Row(), 3);
  // Clicking row 2, column 1 moves the current row from 3 to 2.
  QTest::mouseClick(grid->Table()->viewport(), Qt::LeftButton, {},
                    grid->Table()->visualItemRect(grid->Table()->item(2, 1)).center());
  EXPECT_EQ(grid->Row(), 2);
}

TEST_F(StringGridTest, TypingReachesACellOnlyInTheEditingLook) {
  // With the first argument off, cell editing is off, so F2 opens no editor and the cell keeps its
  // 1.
  gridvet::SetStringGrid(*grid, false, true, true, TColor::clGrayText);
  TypeIntoCell(2, 1, "9");
  EXPECT_EQ(grid->Cell(2, 1), "1");

  gridvet::SetStringGrid(*grid, true, true, true, TColor::clWindowText);
  // The first argument switches cell editing: on here, off in the call before.
  EXPECT_TRUE(grid->CellEditing());
  TypeIntoCell(2, 1, "2.50");
  EXPECT_EQ(grid->Cell(2, 1), "2.50");

  // The fixed cells never take typing.
  TypeIntoCell(0, 2, "5");
  // Row 2's index cell keeps the 2 written in SetUp.
  EXPECT_EQ(grid->Cell(0, 2), "2");
  // item(0, 1) is the header row's second cell; fixed cells lack the editable flag.
  EXPECT_FALSE(grid->Table()->item(0, 1)->flags() & Qt::ItemIsEditable);
}

TEST_F(StringGridTest, TheLooksOfGridVet) {
  // With all three switches off, the cells can be neither edited nor selected, and no current row
  // is shown.
  gridvet::SetStringGrid(*grid, false, false, false, TColor::clGrayText);
  EXPECT_FALSE(grid->CellEditing());
  EXPECT_FALSE(grid->CellSelecting());
  EXPECT_FALSE(grid->CurrentRowShown());
  EXPECT_EQ(grid->TextColour(), TColor::clGrayText);
  EXPECT_EQ(grid->Table()->selectionMode(), QAbstractItemView::NoSelection);
  EXPECT_FALSE(grid->Table()->item(1, 1)->flags() & Qt::ItemIsSelectable);

  gridvet::SetStringGrid(*grid, false, true, true, TColor::clWindowText);
  EXPECT_EQ(grid->Table()->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_TRUE(grid->Table()->item(1, 1)->flags() & Qt::ItemIsSelectable);
  // The expected grey is the palette's disabled text colour, read while the grid is in the
  // window-text look.
  const QColor grey = grid->Table()->palette().color(QPalette::Disabled, QPalette::Text);
  gridvet::SetStringGrid(*grid, false, true, true, TColor::clGrayText);
  // clGrayText thus paints each cell's foreground in the palette's disabled text colour.
  EXPECT_EQ(grid->Table()->item(1, 1)->foreground().color(), grey);
}

// Each column is as wide as its header and its cells, so that a narrow grid
// of the editors shows every header whole instead of hiding the last ones.
TEST_F(StringGridTest, ColumnsFitTheirHeaderAndCells) {
  // Seven columns with long header names and wide numbers must share 490 pixels.
  platform::TStringGrid kin(*form, "StringGrid_kin", 7, 3);
  kin.SetBounds(0, 0, 490, 180);
  kin.SetRowCommaText(0, "Index,StartNode,EndNode,iu,iv,XDeformation,YDeformation");
  kin.SetRowCommaText(1, "1,12,13,1,0,-0.000125,0.5");
  kin.SetRowCommaText(2, "2,13,14,0,1,0,123456789.125");
  QTableWidget* table = kin.Table();
  Pump(std::chrono::milliseconds(20));
  const QFontMetrics metrics = table->fontMetrics();
  int total = 0;
  for (int col = 0; col < kin.ColCount(); ++col) {
    SCOPED_TRACE(kin.Cell(col, 0));
    for (int row = 0; row < kin.RowCount(); ++row)
      EXPECT_GT(table->columnWidth(col),
                metrics.horizontalAdvance(QString::fromStdString(kin.Cell(col, row))));
    total += table->columnWidth(col);
  }
  // The columns plus the frame on both sides must fit in the 490-pixel grid.
  EXPECT_LE(total + 2 * table->frameWidth(), 490) << "every column fits the editor's grid";

  // A later, longer text widens its column.
  const int before = table->columnWidth(6);
  kin.SetCell(6, 1, "-0.000000000012345678901234");
  // The widening may come later, so the test waits for it rather than reading the width at once.
  ASSERT_TRUE(WaitUntil([&] { return table->columnWidth(6) > before; }));
}

TEST_F(StringGridTest, RowSelectAndAlwaysShownEditorAreOptions) {
  grid->SetRowSelect(true);
  // Row select makes a selection take whole rows.
  EXPECT_EQ(grid->Table()->selectionBehavior(), QAbstractItemView::SelectRows);
  grid->SetCellEditing(true);
  grid->SetAlwaysShowEditor(true);
  // With editing and the always-shown editor both on, every edit trigger is set; turning editing
  // off clears them all, whatever the other option says.
  EXPECT_EQ(grid->Table()->editTriggers(), QAbstractItemView::AllEditTriggers);
  grid->SetCellEditing(false);
  EXPECT_EQ(grid->Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

} // namespace
} // namespace orvane::testing
