// What the user meets in the main control window beyond the menus' own
// work: the caption that tells of unsaved changes, the keyboard, and the
// boundary editor brought to the front when its edit is forced.

#include "coordination/Coordinator.h"
#include "tests/gui/editors/EditorFixture.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <set>

namespace orvane::testing {
namespace {

class UsabilityTest : public EditorTest {};

TEST_F(UsabilityTest, TheCaptionMarksUnsavedChangesUntilTheyAreSaved) {
  EXPECT_EQ(Main().Caption(), "Orvane");
  OpenShaped();
  const std::string base = Project("shaped4x3");
  EXPECT_EQ(Main().Caption(), "Orvane--" + base);

  // A confirmed edit marks the caption.
  ASSERT_TRUE(Main().PieceViewerMenuItem.ClickAsUser());
  ASSERT_TRUE(Press(P().PieceEditorForm.ModifyButton));
  EXPECT_EQ(Main().Caption(), "Orvane--" + base) << "editing alone changes nothing";
  ASSERT_TRUE(Press(P().PieceEditorForm.OKButton));
  // The forced boundary edit that follows is confirmed as it stands.
  ASSERT_TRUE(Press(P().BoundaryEditorForm.OKButton));
  EXPECT_FALSE(Session().ProjectSaved());
  EXPECT_EQ(Main().Caption(), "Orvane--" + base + "*");

  ASSERT_TRUE(Main().SaveMenuItem.ClickAsUser());
  EXPECT_EQ(Main().Caption(), "Orvane--" + base);

  // Save As under a new name, from an unsaved state: the new name, unmarked.
  Session().MarkChanged();
  Main().UpdateCaption();
  EXPECT_EQ(Main().Caption(), "Orvane--" + base + "*");
  dialogs.AnswerFile(Project("copy.poj"));
  ASSERT_TRUE(Main().SaveAsMenuItem.ClickAsUser());
  EXPECT_EQ(Main().Caption(), "Orvane--" + Project("copy"));
}

TEST_F(UsabilityTest, TheSaveQuestionNamesTheProject) {
  OpenShaped();
  Session().MarkChanged();
  dialogs.AnswerConfirm(platform::TConfirmAnswer::Cancel);
  Main().Close();
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_EQ(dialogs.Texts()[0], "Do you want to save the project?\n" + Project("shaped4x3"));
}

TEST_F(UsabilityTest, TheFileMenuHasAccessKeysAndShortcuts) {
  const std::pair<platform::TMenuItem*, const char*> shortcuts[] = {
      {&Main().NewMenuItem, "Ctrl+N"},  {&Main().OpenMenuItem, "Ctrl+O"},
      {&Main().SaveMenuItem, "Ctrl+S"}, {&Main().SaveAsMenuItem, "Ctrl+Shift+S"},
      {&Main().ExitMenuItem, "Ctrl+Q"},
  };
  for (const auto& [item, keys] : shortcuts)
    EXPECT_EQ(item->ShortCut(), keys) << item->Name();
  // Every menu of the bar has an access key, each its own.
  std::set<QChar> keys;
  for (std::size_t i = 0; i < Main().Menu().Count(); ++i) {
    const QString text = Main().Menu().Menu(i).Action()->text();
    const auto mark = text.indexOf(QLatin1Char('&'));
    ASSERT_GE(mark, 0) << text.toStdString();
    EXPECT_TRUE(keys.insert(text.at(mark + 1).toLower()).second) << text.toStdString();
  }

  // Alt+F opens the File menu.
  ASSERT_TRUE(ActivateWindow(Main().Window()));
  QTest::keyClick(Main().Window(), Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(WaitUntil([&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return popup && popup->objectName() == "FileMenu";
  }));
  QApplication::activePopupWidget()->close();
  Pump(std::chrono::milliseconds(20));
}

TEST_F(UsabilityTest, ShortcutsRunTheirItemsOnlyWhileTheMenusLetThemBeReached) {
  OpenShaped();
  ASSERT_TRUE(ActivateWindow(Main().Window()));
  const std::string base = Project("shaped4x3");
  std::filesystem::remove(base + ".kin");
  QTest::keyClick(Main().Window(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(base + ".kin")) << "Ctrl+S saved";

  // Ctrl+O and Ctrl+Shift+S show their dialogs.
  dialogs.Clear();
  QTest::keyClick(Main().Window(), Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(Main().Window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::OpenFile);
  EXPECT_EQ(dialogs.Shown()[1].Kind, platform::TDialogKind::SaveFile);

  // While an editor edits, File is out of reach, and so are its keys.
  Coordinator().BeginEditing();
  std::filesystem::remove(base + ".kin");
  QTest::keyClick(Main().Window(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(std::filesystem::exists(base + ".kin"));
  Coordinator().EndEditing();

  // Ctrl+N opens the wizard.
  QTest::keyClick(Main().Window(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(P().StructureInitializerForm.Visible());
  P().StructureInitializerForm.CancelButtonClick();

  // Ctrl+Q closes the program, as Exit does.
  ASSERT_TRUE(ActivateWindow(Main().Window()));
  QTest::keyClick(Main().Window(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(P().Application().Terminated());
}

TEST_F(UsabilityTest, AForcedBoundaryEditBringsTheBoundaryEditorToTheFront) {
  const platform::TForm& boundary = P().BoundaryEditorForm;
  OpenShaped();
  // The boundary editor open first, the material editor then on top of it
  // with the keyboard.
  ASSERT_TRUE(Main().BoundaryViewerMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().MaterialViewerMenuItem.ClickAsUser());
  const platform::TForm& material = P().MaterialEditorForm;
  ASSERT_TRUE(ActivateWindow(material.Window()));

  ASSERT_TRUE(Press(P().MaterialEditorForm.ModifyButton));
  ASSERT_TRUE(Press(P().MaterialEditorForm.OKButton));
  ASSERT_TRUE(State().BoundaryEditForced);
  EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == boundary.Window(); }))
      << "the editor that the message line names has the keyboard";
}

} // namespace
} // namespace orvane::testing
