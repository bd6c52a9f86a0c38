// File > Open, Save, Save As and the closing rules of the main control
// window.

#include "coordination/Coordinator.h"
#include "model/ProjectOpen.h"
#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"

#include <chrono>

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;
using platform::TConfirmAnswer;

// The seven files of one project, each named as the base path with one of these appended.
const char* const kExtensions[] = {".poj", ".div", ".unm", ".ubm", ".mtl", ".trc", ".kin"};

void RemoveProjectFiles(const std::string& base) {
  // std::filesystem::remove returns false for a missing file, so a partly missing set is no error.
  for (const char* ext : kExtensions)
    std::filesystem::remove(base + ext);
}

bool AllProjectFilesExist(const std::string& base) {
  // True only when all seven exist; a file at the bare base path is never looked at.
  for (const char* ext : kExtensions) {
    if (!std::filesystem::exists(base + ext))
      return false;
  }
  return true;
}

TEST_F(ProgramTest, OpenReadsTheProjectAndRefreshesEveryToolWindowInOrder) {
  // Taken before the open because the tool windows have already reloaded once at start, so each
  // must end at exactly one more.
  const std::uint64_t before = P().MainViewerForm.ReloadCount();
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));

  const std::string base = Project("shaped4x3");
  EXPECT_EQ(Main().Caption(), "Orvane--" + base);
  EXPECT_EQ(Session().BasePath(), base);
  EXPECT_TRUE(Session().ProjectOpen());
  EXPECT_TRUE(Session().ProjectSaved());
  EXPECT_EQ(State().SelectedBlock, 1);
  EXPECT_TRUE(Main().AnalyzeMenu.Enabled());
  EXPECT_TRUE(Main().SaveMenuItem.Enabled());
  EXPECT_EQ(P().Model().ncol, 4);
  EXPECT_EQ(P().Model().nrow, 3);
  EXPECT_TRUE(P().MainViewerForm.Visible());

  // Only the open-file dialog is shown; its filter lists description and pattern pairs separated
  // by bars.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::OpenFile);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "poj");
  EXPECT_EQ(dialogs.Shown()[0].Text, "Project File(*.poj)|*.poj|All(*.*)|*.*");

  const coordination::TToolForm* order[] = {&P().MainViewerForm,     &P().NodeEditorForm,
                                            &P().PieceEditorForm,    &P().BlockViewerForm,
                                            &P().MaterialEditorForm, &P().LinearDivisionEditorForm,
                                            &P().BoundaryEditorForm};
  // Each window reloads once, and the serials rise strictly in the listed order, so the reloads
  // ran in that order.
  for (std::size_t k = 0; k < std::size(order); ++k) {
    EXPECT_EQ(order[k]->ReloadCount(), before + 1) << order[k]->Name();
    if (k > 0) {
      EXPECT_LT(order[k - 1]->LastReloadSerial(), order[k]->LastReloadSerial());
    }
  }
}

TEST_F(ProgramTest, OpenCutsFourCharactersWhateverTheExtension) {
  struct TCut {
    const char* File;
    const char* Base;
  };
  // The base is the name with its last four characters cut, whatever they are: "beam.pj" has seven
  // characters and keeps "bea", "beam.proj" keeps "beam.", and names of four characters or fewer
  // give "".
  const TCut cuts[] = {
      {"beam.poj", "beam"}, {"beam.proj", "beam."},
      {"beam.pj", "bea"},   {"/p/q.r/beam.poj", "/p/q.r/beam"},
      {"abcd", ""},         {"abc", ""},
  };
  for (const TCut& c : cuts) {
    EXPECT_EQ(ProjectBasePathOf(c.File), c.Base) << c.File;
  }

  // Through the window: a file with a four-letter extension keeps its dot in
  // the base path, one with a two-letter extension loses a letter of its name.
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  for (const char* file : {"beam.proj", "beam.pj"}) {
    SCOPED_TRACE(file);
    const std::string base = ProjectBasePathOf(Project(file));
    // The set is written under the base that the open will derive, so the open finds it only if it
    // cuts the same four characters.
    SaveProject(P().Model(), base);
    ASSERT_TRUE(OpenAs(Project(file)));
    EXPECT_EQ(Session().BasePath(), base);
    EXPECT_EQ(Main().Caption(), "Orvane--" + base);
  }
}

TEST_F(ProgramTest, ACancelledOpenChangesNothingAndKeepsTheViewerHiddenIfItWas) {
  // No file chosen: the click still succeeds, but nothing is opened.
  dialogs.AnswerFile(std::nullopt);
  ASSERT_TRUE(Main().OpenMenuItem.ClickAsUser());
  EXPECT_EQ(Main().Caption(), "Orvane");
  EXPECT_FALSE(Session().ProjectOpen());
  EXPECT_TRUE(P().MainViewerForm.Visible());
  // One reload, the one at start; the cancelled open added none.
  EXPECT_EQ(P().NodeEditorForm.ReloadCount(), 1u);

  // This click hides the main viewer, and the open after it must leave it hidden.
  ASSERT_TRUE(Main().MainViewerMenuItem.ClickAsUser());
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  EXPECT_FALSE(P().MainViewerForm.Visible());
}

TEST_F(ProgramTest, OpeningAMissingProjectSaysSoAndKeepsTheOpenOne) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  dialogs.Clear();
  // The earlier Clear leaves only this open's dialogs to look at.
  ASSERT_TRUE(OpenAs(Project("nothing.poj")));
  EXPECT_EQ(dialogs.Texts().back(), "Project not exist");
  EXPECT_EQ(dialogs.Shown().back().Kind, platform::TDialogKind::Information);
  EXPECT_EQ(Session().BasePath(), Project("shaped4x3"));
  EXPECT_EQ(Main().Caption(), "Orvane--" + Project("shaped4x3"));
  EXPECT_EQ(P().Model().ncol, 4);
  EXPECT_TRUE(P().MainViewerForm.Visible());
}

TEST_F(ProgramTest, AnOpenThatFailsToReadShowsTheErrorAndKeepsEverything) {
  // A project file whose content cannot be read as numbers.
  std::ofstream(Project("broken.poj"), std::ios::binary) << "2 x\r\n";
  ASSERT_TRUE(OpenAs(Project("broken.poj")));
  // The open-file dialog first, then the read error.
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].Kind, platform::TDialogKind::Message);
  EXPECT_EQ(dialogs.Shown()[1].Text, "Invalid numeric input");
  EXPECT_FALSE(Session().ProjectOpen());
  EXPECT_EQ(Main().Caption(), "Orvane");
  EXPECT_FALSE(Main().AnalyzeMenu.Enabled());
  EXPECT_TRUE(P().MainViewerForm.Visible()) << "the viewer agrees with its check mark again";
}

TEST_F(ProgramTest, SaveIsDisabledUntilAProjectIsOpen) {
  // Before any open the item cannot be reached, so the click reports false.
  EXPECT_FALSE(Main().SaveMenuItem.ClickAsUser());
  for (const char* ext : kExtensions) {
    // With an empty base path a save would have written files named by the bare extensions in the
    // start-up directory.
    EXPECT_FALSE(std::filesystem::exists(startup.Path() / ext)) << ext;
  }
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  EXPECT_TRUE(Main().SaveMenuItem.Reachable());
}

// The empty model before any open is no project: Save As under a new name
// would only meet the writer's refusal in an error box.
TEST_F(ProgramTest, SaveAsIsDisabledUntilAProjectIsOpen) {
  EXPECT_FALSE(Main().SaveAsMenuItem.ClickAsUser());
  EXPECT_TRUE(dialogs.Shown().empty());
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  EXPECT_TRUE(Main().SaveAsMenuItem.Reachable());
}

TEST_F(ProgramTest, SaveWritesTheSevenFilesUnderTheBasePath) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  const std::string base = Project("shaped4x3");
  // Kept to show that saving the unchanged model writes the .poj byte for byte as before.
  const std::string poj = ReadFile(base + ".poj");
  RemoveProjectFiles(base);
  Session().MarkChanged();
  ASSERT_TRUE(Main().SaveMenuItem.ClickAsUser());
  EXPECT_TRUE(AllProjectFilesExist(base));
  EXPECT_EQ(ReadFile(base + ".poj"), poj);
  EXPECT_TRUE(Session().ProjectSaved());
  EXPECT_TRUE(Main().Enabled());
  EXPECT_TRUE(Main().FileMenu.Enabled());
  // Nothing left queued, and the open-file dialog was the only one shown: the save asked nothing.
  EXPECT_TRUE(dialogs.UnansweredCount() == 0 && dialogs.Shown().size() == 1);
}

TEST_F(ProgramTest, SaveAsWritesAndReadsBackTheNewSetAndNamesItInTheCaption) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  const std::string renamed = Project("renamed");
  Session().MarkChanged();
  // Cleared so that only the Save As dialog is counted below.
  dialogs.Clear();
  dialogs.AnswerFile(renamed + ".poj");
  ASSERT_TRUE(Main().SaveAsMenuItem.ClickAsUser());
  // A save dialog, which asks before it replaces a file, with Open's filter.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::SaveFile);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "poj");
  EXPECT_EQ(dialogs.Shown()[0].Text, "Project File(*.poj)|*.poj|All(*.*)|*.*");
  EXPECT_TRUE(AllProjectFilesExist(renamed));
  EXPECT_EQ(Session().BasePath(), renamed);
  EXPECT_TRUE(Session().ProjectSaved());
  EXPECT_EQ(Main().Caption(), "Orvane--" + renamed);
  EXPECT_TRUE(Main().Enabled());

  // Save now writes under the new name.
  RemoveProjectFiles(renamed);
  // The set was just removed, so its return proves that Save uses the new base path.
  ASSERT_TRUE(Main().SaveMenuItem.ClickAsUser());
  EXPECT_TRUE(AllProjectFilesExist(renamed));
}

TEST_F(ProgramTest, AFailedSaveShowsTheErrorAndGivesTheWindowsBack) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  dialogs.Clear();
  // The folder does not exist, so writing there fails.
  dialogs.AnswerFile((startup.Path() / "no folder" / "x.poj").string());
  ASSERT_TRUE(Main().SaveAsMenuItem.ClickAsUser());
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].Kind, platform::TDialogKind::Message);
  EXPECT_FALSE(dialogs.Shown()[1].Text.empty());
  EXPECT_EQ(Session().BasePath(), Project("shaped4x3"));
  for (platform::TForm* form :
       {static_cast<platform::TForm*>(&Main()), static_cast<platform::TForm*>(&P().BlockViewerForm),
        static_cast<platform::TForm*>(&P().MainViewerForm),
        static_cast<platform::TForm*>(&P().NodeEditorForm)})
    EXPECT_TRUE(form->Enabled()) << form->Name();
  EXPECT_TRUE(Main().FileMenu.Enabled());

  // The same for Save, into a base path whose folder has gone.
  std::filesystem::create_directory(startup.Path() / "gone");
  // Sets the base path into a folder that is then removed, so the next Save fails to write.
  Session().SaveAs((startup.Path() / "gone" / "x.poj").string());
  std::filesystem::remove_all(startup.Path() / "gone");
  dialogs.Clear();
  ASSERT_TRUE(Main().SaveMenuItem.ClickAsUser());
  // Only the error box: Save asks for no file name.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_TRUE(Main().Enabled());
  EXPECT_TRUE(Main().EditMenu.Enabled());
}

struct TCloseCase {
  const char* Name;
  bool Open;
  bool Unsaved;
  bool Locked;
  // Texts lists what the dialogs shown by the close said; Saves is read from whether the .kin file
  // is back.
  std::optional<TConfirmAnswer> Answer; // nullopt: the box is closed without a choice
  std::vector<std::string> Texts;
  bool Closes;
  bool Saves;
};

TEST_F(ProgramTest, TheClosingRules) {
  // The question names the project by its base path on a line of its own.
  const std::string ask = std::string(shell::kSaveQuestion) + "\n" + Project("shaped4x3");
  const std::string editing = shell::kCloseWhileEditing;
  const TCloseCase cases[] = {
      {"right after start", false, false, false, {}, {}, true, false},
      {"open and unchanged", true, false, false, {}, {}, true, false},
      {"unsaved, Yes", true, true, false, TConfirmAnswer::Yes, {ask}, true, true},
      {"unsaved, No", true, true, false, TConfirmAnswer::No, {ask}, true, false},
      {"unsaved, Cancel", true, true, false, TConfirmAnswer::Cancel, {ask}, false, false},
      {"unsaved, box closed", true, true, false, std::nullopt, {ask}, false, false},
      {"editing, no project", false, false, true, {}, {editing}, false, false},
      {"editing, unsaved", true, true, true, {}, {editing}, false, false},
  };
  for (const TCloseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh program per case, so no lock, change mark or open project is left over from the case
    // before.
    program.reset();
    dialogs.Clear();
    Start();
    const std::string base = Project("shaped4x3");
    if (c.Open) {
      ASSERT_TRUE(OpenAs(base + ".poj"));
    }
    // Removed so that it reappears only if the close saved the project.
    std::filesystem::remove(base + ".kin");
    if (c.Unsaved)
      Session().MarkChanged();
    if (c.Locked)
      Coordinator().BeginEditing();
    if (c.Answer)
      dialogs.AnswerConfirm(*c.Answer);
    // Texts from the open are left out of the comparison.
    const std::size_t shownBefore = dialogs.Shown().size();

    Main().Close();
    // Lets events that the close queued run before the checks.
    Pump(std::chrono::milliseconds(20));

    const std::vector<std::string> all = dialogs.Texts();
    const std::vector<std::string> texts(all.begin() + static_cast<long>(shownBefore), all.end());
    EXPECT_EQ(texts, c.Texts);
    EXPECT_EQ(P().Application().Terminated(), c.Closes);
    EXPECT_EQ(Main().Visible(), !c.Closes);
    EXPECT_EQ(std::filesystem::exists(base + ".kin"), c.Saves);
    // Whatever was chosen, the project files come back for the next case.
    CopyExample("shaped4x3");
  }
}

TEST_F(ProgramTest, ExitAsksLikeTheCloseBoxAndAFailedSaveKeepsTheProgram) {
  ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
  std::filesystem::create_directory(startup.Path() / "gone");
  // Points the base path at a folder then removed, so the save that Yes starts fails.
  Session().SaveAs((startup.Path() / "gone" / "x.poj").string());
  std::filesystem::remove_all(startup.Path() / "gone");
  Session().MarkChanged();
  dialogs.AnswerConfirm(TConfirmAnswer::Yes);
  ASSERT_TRUE(Main().ExitMenuItem.ClickAsUser());
  Pump(std::chrono::milliseconds(20));
  // The open-file dialog, the save question naming the new base path, and the save error.
  ASSERT_EQ(dialogs.Shown().size(), 3u);
  EXPECT_EQ(dialogs.Shown()[1].Text,
            std::string(shell::kSaveQuestion) + "\n" + (startup.Path() / "gone" / "x").string());
  EXPECT_EQ(dialogs.Shown()[2].Kind, platform::TDialogKind::Message);
  EXPECT_FALSE(P().Application().Terminated()) << "unsaved work is not thrown away";
  EXPECT_TRUE(Main().Visible());
}

} // namespace
} // namespace orvane::testing
