// The scripted dialogs double, and the translation of file filters for Qt.

#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QString>

namespace orvane::platform {
namespace {

// Answers are queued by kind and each call takes the next answer of its own kind; Shown records
// all five calls in call order, message and information boxes included.
TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryText) {
  TScriptedDialogs dialogs;
  dialogs.AnswerFile("/p/beam.poj");
  dialogs.AnswerConfirm(TConfirmAnswer::No);
  dialogs.AnswerInput("2");

  dialogs.ShowMessage("m");
  EXPECT_EQ(dialogs.ExecuteOpenDialog({"poj", "Project File(*.poj)|*.poj"}), "/p/beam.poj");
  EXPECT_EQ(dialogs.ConfirmYesNoCancel("q?"), TConfirmAnswer::No);
  dialogs.ShowInformation("i");
  EXPECT_EQ(dialogs.InputBox("XYUnitScaleRatio Editor", "New XYUnitScaleRatio: ", "1"), "2");
  EXPECT_TRUE(dialogs.ScriptUsedUp());
  EXPECT_EQ(dialogs.UnansweredCount(), 0u);

  ASSERT_EQ(dialogs.Shown().size(), 5u);
  EXPECT_EQ(dialogs.Shown()[1].Kind, TDialogKind::OpenFile);
  // The first field of the file dialog spec is recorded as the box's Caption and the second, the
  // filter, as its text.
  EXPECT_EQ(dialogs.Shown()[1].Caption, "poj");
  EXPECT_EQ(dialogs.Shown()[4].Caption, "XYUnitScaleRatio Editor");
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"m", "Project File(*.poj)|*.poj", "q?", "i",
                                                       "New XYUnitScaleRatio: "}));
}

// With no answer of its kind queued, a confirmation returns Cancel, an input box its default text
// and a save dialog nullopt, and each counts as unanswered, giving 3; the open dialog still finds
// the queued file.
TEST(ScriptedDialogs, AQuestionWithoutItsAnswerIsCancelledAndMarked) {
  TScriptedDialogs dialogs;
  dialogs.AnswerFile("/p/beam.poj");
  // The confirmation finds a file answer first: it is not used up.
  EXPECT_EQ(dialogs.ConfirmYesNoCancel("Do you want to save the project?"), TConfirmAnswer::Cancel);
  EXPECT_EQ(dialogs.InputBox("c", "p", "default"), "default");
  EXPECT_EQ(dialogs.ExecuteOpenDialog({}), "/p/beam.poj");
  EXPECT_EQ(dialogs.ExecuteSaveDialog({}), std::nullopt);
  EXPECT_EQ(dialogs.UnansweredCount(), 3u);
  // A queued nullopt is taken by the next file dialog as a cancel that was scripted, so the count
  // stays at 3.
  dialogs.AnswerFile(std::nullopt);
  EXPECT_EQ(dialogs.ExecuteSaveDialog({}), std::nullopt);
  EXPECT_EQ(dialogs.UnansweredCount(), 3u) << "a scripted cancel is an answer";
}

// Each "name|pattern" pair becomes Qt's "name (pattern)", pairs are joined by ";;", the pattern
// *.* becomes *, and an empty filter gives a null QString.
TEST(QtDialogs, FiltersBecomeQtNameFilters) {
  EXPECT_EQ(QtNameFilters("Project File(*.poj)|*.poj|All(*.*)|*.*"),
            QStringLiteral("Project File(*.poj) (*.poj);;All(*.*) (*)"));
  EXPECT_EQ(QtNameFilters("Structure Project File(*.poj)|*.poj|All Files(*.*)|*.*"),
            QStringLiteral("Structure Project File(*.poj) (*.poj);;All Files(*.*) (*)"));
  EXPECT_EQ(QtNameFilters(""), QString());
}

} // namespace
} // namespace orvane::platform
