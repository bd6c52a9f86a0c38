// Where the windows stand, how large they are and how they read when they
// open: scaled to the screen, within the
// screen's available area, no title bar hidden under another window, the
// editors and the result viewer beside the viewers, every button as wide as
// its text and every grid with its index column in sight.

#include "coordination/Coordinator.h"
#include "shell/WindowPlacement.h"
#include "tests/gui/editors/EditorFixture.h"

#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace orvane::testing {
namespace {

using shell::OuterRectOf;
using shell::TOuterRect;

class PlacementTest : public EditorTest {
protected:
  std::vector<platform::TForm*> AllForms() { return P().Application().Forms(); }

  static bool Within(const TOuterRect& r, const platform::TScreenArea& a) {
    return r.Left >= a.Left && r.Top >= a.Top && r.Right() <= a.Left + a.Width &&
           r.Bottom() <= a.Top + a.Height;
  }
  // The strip of the title bar.
  static TOuterRect TitleBar(const TOuterRect& r) {
    return {r.Left, r.Top, r.Width, shell::kTitleAllowance};
  }
  static bool Overlap(const TOuterRect& a, const TOuterRect& b) {
    return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
  }
  // `forms` in the order they were shown: a window shown later lies above
  // the earlier ones and must leave their title bars free.
  void ExpectNoTitleBarHidden(const std::vector<platform::TForm*>& forms) {
    for (std::size_t i = 0; i < forms.size(); ++i) {
      for (std::size_t j = i + 1; j < forms.size(); ++j) {
        EXPECT_FALSE(Overlap(TitleBar(OuterRectOf(*forms[i])), OuterRectOf(*forms[j])))
            << forms[j]->Name() << " covers the title bar of " << forms[i]->Name();
      }
    }
  }
};

TEST_F(PlacementTest, AtStartNoWindowHidesAnothersTitleBarAndAllKeepTheirSizes) {
  const platform::TScreenArea area = platform::AvailableScreenArea();
  std::vector<platform::TForm*> shown;
  for (platform::TForm* form : AllForms()) {
    if (form->Visible())
      shown.push_back(form);
  }
  ASSERT_EQ(shown.size(), 4u);
  // Shown at the same time, they must not overlap at all.
  ExpectNoTitleBarHidden(shown);
  std::reverse(shown.begin(), shown.end());
  ExpectNoTitleBarHidden(shown);
  // The main control window keeps its place at the top left; a window
  // manager keeps its title bar on the screen (WindowManagerTest).
  for (platform::TForm* form : shown) {
    if (form != &Main()) {
      EXPECT_TRUE(Within(OuterRectOf(*form), area)) << form->Name();
    }
  }
  // The block information stays under the grid block viewer.
  EXPECT_EQ(P().BlockInfoViewerForm.Left(), P().BlockViewerForm.Left());
  EXPECT_GT(P().BlockInfoViewerForm.Top(), P().BlockViewerForm.Top());

  // Larger than drawn on a larger screen, never smaller, and the titles whole.
  const double scale = shell::ScreenScale(area);
  const std::tuple<platform::TForm*, int, int> drawn[] = {
      {&Main(), 512, 70},
      {&P().BlockViewerForm, 182, 171},
      {&P().BlockInfoViewerForm, 180, 176},
      {&P().MainViewerForm, 288, 213},
  };
  for (const auto& [form, width, height] : drawn) {
    SCOPED_TRACE(form->Name());
    EXPECT_EQ(form->Width(),
              std::max(static_cast<int>(std::lround(width * scale)), form->TitleFittingWidth()));
    EXPECT_EQ(form->Height(),
              form == &Main() ? height : static_cast<int>(std::lround(height * scale)));
  }
}

// The sizes on a 1600 x 1200 screen, where the drawn ones were too small to
// read, and on screens too small or too narrow for any growth.
TEST_F(PlacementTest, WindowsGrowWithTheScreenButNeverPastItNorBelowTheirDrawnSize) {
  platform::TForm& info = P().BlockInfoViewerForm;
  const int title = info.TitleFittingWidth();
  struct TCase {
    platform::TScreenArea area;
    int drawnWidth, drawnHeight;
    int width, height;
  };
  // 1600 x 1200 is 1.5625 times the screen the windows were drawn for.
  const TCase cases[] = {
      {{0, 0, 1600, 1200}, 180, 176, std::max(281, title), 275},
      {{0, 0, 1600, 1200}, 288, 213, 450, 333},
      {{0, 0, 1600, 1200},
       1024,
       768,
       1600 - 2 * shell::kBorderAllowance,
       1200 - shell::kTitleAllowance - shell::kBorderAllowance},
      {{0, 0, 1024, 768}, 288, 213, std::max(288, title), 213},
      {{0, 0, 1600, 700}, 288, 213, std::max(288, title), 213},
      {{0, 0, 150, 120}, 180, 176, 180, 176},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.area.Width) + "x" + std::to_string(c.area.Height) + " " +
                 std::to_string(c.drawnWidth));
    info.SetBounds(0, 0, c.drawnWidth, c.drawnHeight);
    shell::ScaleToScreen(info, shell::ScreenScale(c.area), c.area);
    EXPECT_EQ(info.Width(), c.width);
    EXPECT_EQ(info.Height(), c.height);
  }
}

TEST_F(PlacementTest, EditorsAndTheResultViewerOpenBesideTheViewers) {
  OpenShaped();
  const TOuterRect viewer = OuterRectOf(P().MainViewerForm);
  std::vector<platform::TForm*> open = {&Main(), &P().BlockViewerForm, &P().BlockInfoViewerForm,
                                        &P().MainViewerForm};
  for (platform::TMenuItem* item :
       {&Main().NodeViewerMenuItem, &Main().MaterialViewerMenuItem, &Main().PieceViewerMenuItem}) {
    ASSERT_TRUE(item->ClickAsUser());
  }
  for (platform::TForm* editor : {static_cast<platform::TForm*>(&P().NodeEditorForm),
                                  static_cast<platform::TForm*>(&P().MaterialEditorForm),
                                  static_cast<platform::TForm*>(&P().PieceEditorForm)}) {
    open.push_back(editor);
    const TOuterRect rect = OuterRectOf(*editor);
    EXPECT_TRUE(Within(rect, platform::AvailableScreenArea())) << editor->Name();
    // Beside the main viewer, or, where the column beside it is full, clear
    // of every window open, so that no editor opens over another.
    if (viewer.Right() + rect.Width <= platform::AvailableScreenArea().Width) {
      const bool clear = std::none_of(open.begin(), open.end() - 1, [&](platform::TForm* other) {
        return Overlap(OuterRectOf(*other), rect);
      });
      EXPECT_TRUE(rect.Left >= viewer.Right() || clear)
          << editor->Name() << " neither beside the main viewer nor clear of the others";
    }
  }
  ExpectNoTitleBarHidden(open);

  ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().PressureMenuItemLV2.ClickAsUser());
  const TOuterRect result = OuterRectOf(P().AnalyzeResultViewerForm);
  EXPECT_FALSE(Overlap(result, viewer)) << "the result viewer is not stacked on the main viewer";
  EXPECT_TRUE(Within(result, platform::AvailableScreenArea()));
}

TEST_F(PlacementTest, EveryButtonFitsItsTextAndNoTwoButtonsOverlap) {
  for (platform::TForm* form : AllForms()) {
    const auto buttons = form->Window()->findChildren<QPushButton*>();
    for (const QPushButton* button : buttons) {
      EXPECT_GE(button->width(), platform::FittingButtonWidth(*button))
          << form->Name() << " " << button->text().toStdString();
      for (const QPushButton* other : buttons) {
        if (other != button && other->parentWidget() == button->parentWidget()) {
          EXPECT_FALSE(button->geometry().intersects(other->geometry()))
              << form->Name() << ": " << button->text().toStdString() << " and "
              << other->text().toStdString();
        }
      }
    }
  }
}

// "Cancel and Dismiss" ran past the right edge of the linear division editor.
TEST_F(PlacementTest, EveryControlLiesWithinItsWindowOnceShown) {
  for (platform::TMenuItem* item :
       {&Main().NodeViewerMenuItem, &Main().MaterialViewerMenuItem, &Main().PieceViewerMenuItem,
        &Main().BoundaryViewerMenuItem, &Main().LinearDivisionViewerMenuItem}) {
    ASSERT_TRUE(item->ClickAsUser());
  }
  ASSERT_TRUE(Main().NewMenuItem.ClickAsUser());
  for (platform::TForm* form : AllForms()) {
    if (!form->Visible())
      continue;
    const QWidget* client = form->ClientWidget();
    for (const QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isHidden()) {
        EXPECT_LE(child->geometry().right(), client->width())
            << form->Name() << " " << child->objectName().toStdString();
      }
    }
  }
}

TEST_F(PlacementTest, GridsOpenWithTheirIndexColumnInSight) {
  OpenShaped();
  for (platform::TMenuItem* item :
       {&Main().NodeViewerMenuItem, &Main().MaterialViewerMenuItem, &Main().PieceViewerMenuItem,
        &Main().BoundaryViewerMenuItem, &Main().LinearDivisionViewerMenuItem}) {
    ASSERT_TRUE(item->ClickAsUser());
  }
  Pump(std::chrono::milliseconds(50));
  for (platform::TForm* form : AllForms()) {
    if (!form->Visible())
      continue;
    for (const QTableWidget* table : form->Window()->findChildren<QTableWidget*>()) {
      if (!table->isVisible())
        continue;
      EXPECT_EQ(table->horizontalScrollBar()->value(), table->horizontalScrollBar()->minimum())
          << form->Name() << " " << table->objectName().toStdString();
      EXPECT_EQ(table->columnAt(0), 0) << form->Name() << " " << table->objectName().toStdString();
    }
  }
}

// Headers such as Length, XDeformation and YDeformation were out of sight
// in the narrow grids of the wizard and the editors.
TEST_F(PlacementTest, EveryGridShowsAllItsColumns) {
  OpenShaped();
  for (platform::TMenuItem* item :
       {&Main().NodeViewerMenuItem, &Main().MaterialViewerMenuItem, &Main().PieceViewerMenuItem,
        &Main().BoundaryViewerMenuItem, &Main().LinearDivisionViewerMenuItem}) {
    ASSERT_TRUE(item->ClickAsUser());
  }
  ASSERT_TRUE(Main().NewMenuItem.ClickAsUser());
  Pump(std::chrono::milliseconds(50));
  int grids = 0;
  for (platform::TForm* form : AllForms()) {
    for (QTableWidget* table : form->Window()->findChildren<QTableWidget*>()) {
      // The pages behind a tab are shown in turn.
      if (auto* page = table->parentWidget(); page && !page->isVisible()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())) {
          tabs->setCurrentWidget(page);
          Pump(std::chrono::milliseconds(20));
        }
      }
      if (!table->isVisible())
        continue;
      ++grids;
      int columns = 0;
      for (int col = 0; col < table->columnCount(); ++col)
        columns += table->columnWidth(col);
      EXPECT_LE(columns, table->viewport()->width())
          << form->Name() << " " << table->objectName().toStdString();
    }
  }
  EXPECT_GE(grids, 8);
}

// A second editor opens beside or under the first where the screen has
// room, and the boundary editor that an edit forces open stays off the
// editor that forced it.
TEST_F(PlacementTest, EditorsOpenClearOfEachOther) {
  OpenShaped();
  ASSERT_TRUE(Main().BoundaryViewerMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().BoundaryViewerMenuItem.ClickAsUser());
  ASSERT_FALSE(P().BoundaryEditorForm.Visible());
  ASSERT_TRUE(Main().PieceViewerMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().NodeViewerMenuItem.ClickAsUser());
  EXPECT_FALSE(Overlap(OuterRectOf(P().PieceEditorForm), OuterRectOf(P().NodeEditorForm)));
  ASSERT_TRUE(Main().NodeViewerMenuItem.ClickAsUser());

  Coordinator().ForceBoundaryEdit();
  ASSERT_TRUE(P().BoundaryEditorForm.Visible());
  EXPECT_FALSE(Overlap(OuterRectOf(P().PieceEditorForm), OuterRectOf(P().BoundaryEditorForm)));
  EXPECT_TRUE(Within(OuterRectOf(P().BoundaryEditorForm), platform::AvailableScreenArea()));
}

// Three editors opened one after another, the wide material editor third:
// each within the screen, and none over another window, the viewers
// included.
TEST_F(PlacementTest, ThreeEditorsOpenClearOfEveryWindow) {
  OpenShaped();
  std::vector<platform::TForm*> open = {&P().BlockViewerForm, &P().BlockInfoViewerForm,
                                        &P().MainViewerForm};
  const std::pair<platform::TMenuItem*, platform::TForm*> editors[] = {
      {&Main().LinearDivisionViewerMenuItem, &P().LinearDivisionEditorForm},
      {&Main().NodeViewerMenuItem, &P().NodeEditorForm},
      {&Main().MaterialViewerMenuItem, &P().MaterialEditorForm}};
  for (const auto& [item, editor] : editors) {
    ASSERT_TRUE(item->ClickAsUser());
    const TOuterRect rect = OuterRectOf(*editor);
    EXPECT_TRUE(Within(rect, platform::AvailableScreenArea())) << editor->Name();
    for (platform::TForm* other : open)
      EXPECT_FALSE(Overlap(OuterRectOf(*other), rect))
          << editor->Name() << " over " << other->Name();
    open.push_back(editor);
  }
}

} // namespace
} // namespace orvane::testing
