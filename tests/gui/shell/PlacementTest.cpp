// Where the windows stand and how they read when they open: within the
// screen's available area, no title bar hidden under another window, the
// editors and the result viewer beside the viewers, every button as wide as
// its text and every grid with its index column in sight.

#include "shell/WindowPlacement.h"
#include "tests/gui/editors/EditorFixture.h"

#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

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

  const std::tuple<platform::TForm*, int, int> sizes[] = {
      {&Main(), 512, 70},
      {&P().BlockViewerForm, 182, 171},
      {&P().BlockInfoViewerForm, 180, 176},
      {&P().MainViewerForm, 288, 213},
  };
  for (const auto& [form, width, height] : sizes) {
    EXPECT_EQ(form->Width(), width) << form->Name();
    EXPECT_EQ(form->Height(), height) << form->Name();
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
    if (viewer.Right() + rect.Width <= platform::AvailableScreenArea().Width) {
      EXPECT_GE(rect.Left, viewer.Right()) << editor->Name() << " beside the main viewer";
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

} // namespace
} // namespace orvane::testing
