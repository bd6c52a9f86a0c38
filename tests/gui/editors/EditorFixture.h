#pragma once
// The whole program with the shaped 4 x 3 example at hand, and the user's
// ways into the editors: presses, typing, and the Tools menu.

#include "coordination/Coordinator.h"
#include "editors/EditorForm.h"
#include "model/Model.h"
#include "platform/Controls.h"
#include "platform/StringGrid.h"
#include "tests/gui/shell/ProgramFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <chrono>
#include <string>
#include <vector>

namespace orvane::testing {

class EditorTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Lets the windows that start-up showed settle before the first press.
    Pump(std::chrono::milliseconds(10));
  }

  void OpenShaped() {
    ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
    dialogs.Clear();
  }

  // A press of the mouse on the button; false when the button, or the
  // window that holds it, does not take presses.
  static bool Press(platform::TButton& button) {
    if (!button.Widget()->isEnabled())
      return false;
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    return true;
  }

  static void Type(platform::TEdit& edit, const std::string& text) {
    edit.SetText("");
    QTest::keyClicks(edit.Widget(), QString::fromStdString(text));
  }

  void ShowTool(platform::TMenuItem& item) {
    if (!item.Checked()) {
      ASSERT_TRUE(item.ClickAsUser());
    }
  }

  static std::vector<std::string> Column(const platform::TStringGrid& grid, int col) {
    std::vector<std::string> texts;
    for (int row = 1; row < grid.RowCount(); ++row)
      texts.push_back(grid.Cell(col, row));
    return texts;
  }

  TModel& M() { return P().Model(); }
  std::string Message() { return Main().MessageLabel.Caption(); }

  // The menus that the editing lock takes away.
  bool MenusLocked() {
    return !Main().FileMenu.Enabled() && !Main().EditMenu.Enabled() &&
           !Main().AnalyzeMenu.Enabled();
  }
};

// The piece editor shown on the shaped example, and the boundary editor that
// every confirmed piece edit forces.
class PieceEditorFixture : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    OpenShaped();
    ShowTool(Main().PieceViewerMenuItem);
  }
  editors::TPieceEditorForm& Piece() { return P().PieceEditorForm; }
  editors::TBoundaryEditorForm& Boundary() { return P().BoundaryEditorForm; }

  // Modify on the page of the grid blocks, where the materials are typed.
  void Modify() {
    Piece().PieceViewerPageControl.SetActivePage(Piece().PieceUM);
    ASSERT_TRUE(Press(Piece().ModifyButton));
  }
};

} // namespace orvane::testing
