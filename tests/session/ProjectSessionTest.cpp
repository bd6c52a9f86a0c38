// The open project without any window: open, save, save as, the saved mark
// and the analysis input.

#include "session/ProjectSession.h"
#include "analysis/AnalysisInput.h"
#include "model/InOutError.h"
#include "model/ProjectFiles.h"
#include "model/ProjectOpen.h"
#include "tests/analysis/AnalysisFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;
using session::TProjectSession;

// Each project file and the writer that gives its bytes.
const std::pair<const char*, std::string (*)(const TModel&)> kProjectFiles[] = {
    {".poj", PojFileText}, {".div", DivFileText}, {".unm", UnmFileText}, {".ubm", UbmFileText},
    {".mtl", MtlFileText}, {".trc", TrcFileText}, {".kin", KinFileText}};

// Compares each file under base with the bytes its writer gives for m, and names the file in any
// failure.
void ExpectFilesHold(const std::string& base, const TModel& m) {
  for (const auto& [ext, text] : kProjectFiles)
    EXPECT_EQ(ReadBytes(base + ext), text(m)) << base << ext;
}

// The primary data, as the project files would hold it.
std::string Primary(const TModel& m) {
  // The seven files' texts joined together; two models give equal strings only when the files
  // would hold the same data.
  std::string all;
  for (const auto& [ext, text] : kProjectFiles)
    all += text(m);
  return all;
}

class ProjectSessionTest : public ::testing::Test {
protected:
  // Each test starts in its own temporary folder holding copies of both example projects, with the
  // session reset to its start-up state.
  ProjectSessionTest() {
    for (const char* example : {"shaped4x3", "default1x1"})
      for (const auto& entry : fs::directory_iterator(ExamplesDir() + "/" + example))
        fs::copy_file(entry.path(), folder_.Path() / entry.path().filename());
    session_.Reset();
  }

  std::string Base(const std::string& name) const { return folder_ / name; }

  // UnsavedChanges must be true only while a project is open and not saved.
  void ExpectState(bool open, bool saved, const std::string& base) const {
    EXPECT_EQ(session_.ProjectOpen(), open);
    EXPECT_EQ(session_.ProjectSaved(), saved);
    EXPECT_EQ(session_.BasePath(), base);
    EXPECT_EQ(session_.UnsavedChanges(), open && !saved);
  }

  TTempFolder folder_;
  TModel model_;
  // Members are built in declaration order, so model_ exists before session_ takes it.
  TProjectSession session_{model_};
};

TEST_F(ProjectSessionTest, OpenReadsTheProjectAndRecordsItsBasePath) {
  struct TCase {
    const char* File;
    std::int32_t Columns, Rows;
    std::size_t Materials, Kinematics;
  };
  const TCase cases[] = {
      {"shaped4x3.poj", 4, 3, 3, 2},
      // Only a .poj: the rest comes from the start-up defaults.
      {"default1x1.poj", 1, 1, 1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    session_.Reset();
    // MarkChanged before Open checks that a successful open sets the saved mark again.
    session_.MarkChanged();
    ASSERT_EQ(session_.Open(Base(c.File)), TOpenResult::Opened);
    ExpectState(true, true, ProjectBasePathOf(Base(c.File)));
    EXPECT_EQ(model_.ncol, c.Columns);
    EXPECT_EQ(model_.nrow, c.Rows);
    EXPECT_EQ(model_.Materials.size(), c.Materials);
    EXPECT_EQ(model_.Kinematics.size(), c.Kinematics);
    EXPECT_FALSE(model_.SubNodes.empty()) << "the mesh is built";
  }
}

TEST_F(ProjectSessionTest, ExactlyFourCharactersAreCutWhateverTheEnding) {
  struct TCut {
    const char* File;
    const char* Base;
  };
  const TCut cuts[] = {
      {"beam.poj", "beam"},
      {"beam.proj", "beam."},
      {"beam.pj", "bea"},
      {"/p/q.r/beam.poj", "/p/q.r/beam"},
      {"abcd", ""},
      {"abc", ""},
      {"", ""},
  };
  // ProjectBasePathOf removes the last four characters whatever they are: "beam.proj" gives
  // "beam." and "beam.pj" gives "bea". Any name of four characters or fewer gives "".
  for (const TCut& c : cuts)
    EXPECT_EQ(ProjectBasePathOf(c.File), c.Base) << c.File;

  // The session opens what the cut names, and records it as the base path.
  ASSERT_EQ(session_.Open(Base("shaped4x3.poj")), TOpenResult::Opened);
  // The open model is saved under each cut base and then opened by its uncut name. For example,
  // "beam.p" is found as "be".
  for (const char* file : {"beam.proj", "beam.pj", "beam.p"}) {
    SCOPED_TRACE(file);
    const std::string base = ProjectBasePathOf(Base(file));
    SaveProject(model_, base);
    session_.Reset();
    ASSERT_EQ(session_.Open(Base(file)), TOpenResult::Opened);
    ExpectState(true, true, base);
    EXPECT_EQ(model_.ncol, 4);
  }
}

// A missing project is a verdict, an unreadable or refused one an error;
// neither changes the model or the open project, nor clears its changes.
TEST_F(ProjectSessionTest, AFailedOpenChangesNothing) {
  struct TCase {
    const char* Name;
    // Returns the path to open; Raises tells whether Open must throw or return ProjectNotExist.
    std::function<std::string(const TTempFolder&)> Prepare; // the file to open
    bool Raises;
  };
  const TCase cases[] = {
      {"missing", [](const TTempFolder& f) { return f / "nothing.poj"; }, false},
      {"a .div without its .poj",
       [](const TTempFolder& f) {
         fs::copy_file((f / "shaped4x3.div"), (f / "half.div"));
         return f / "half.poj";
       },
       false},
      {"unreadable number",
       [](const TTempFolder& f) {
         WriteBytes((f / "broken.poj"), "2 x\r\n");
         return f / "broken.poj";
       },
       true},
      {"refused grid",
       [](const TTempFolder& f) {
         WriteBytes((f / "empty.poj"), "0 1\r\n");
         return f / "empty.poj";
       },
       true},
      {"refused block corner",
       [](const TTempFolder& f) {
         for (const char* ext : {".poj", ".div", ".unm", ".mtl", ".trc", ".kin"})
           fs::copy_file((f / std::string("shaped4x3") + ext), (f / std::string("bad") + ext));
         std::string ubm = ReadBytes((f / "shaped4x3.ubm"));
         ubm.replace(0, ubm.find(' '), "999");
         WriteBytes((f / "bad.ubm"), ubm);
         return f / "bad.poj";
       },
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case runs twice. With no project open, the state must stay not open, saved, with an
    // empty base; over an open and changed project, the old base and the unsaved mark must stay.
    for (const bool projectOpen : {false, true}) {
      SCOPED_TRACE(projectOpen ? "over an open project" : "before any");
      session_.Reset();
      if (projectOpen) {
        ASSERT_EQ(session_.Open(Base("shaped4x3.poj")), TOpenResult::Opened);
        session_.MarkChanged();
      }
      // The primary text and sub-node count are taken first, to show that neither the file data
      // nor the mesh changed.
      const std::string before = Primary(model_);
      const std::size_t subNodes = model_.SubNodes.size();
      const std::string file = c.Prepare(folder_);
      if (c.Raises) {
        EXPECT_ANY_THROW(session_.Open(file));
      } else {
        EXPECT_EQ(session_.Open(file), TOpenResult::ProjectNotExist);
      }
      ExpectState(projectOpen, !projectOpen, projectOpen ? Base("shaped4x3") : "");
      EXPECT_EQ(Primary(model_), before);
      EXPECT_EQ(model_.SubNodes.size(), subNodes);
      // Files a case created are removed, so the next round starts with only the two example
      // projects.
      for (const auto& entry : fs::directory_iterator(folder_.Path()))
        if (entry.path().stem() != "shaped4x3" && entry.path().stem() != "default1x1")
          fs::remove(entry.path());
    }
  }
}

TEST_F(ProjectSessionTest, SaveWritesTheWritersBytesUnderTheBasePath) {
  ASSERT_EQ(session_.Open(Base("default1x1.poj")), TOpenResult::Opened);
  model_.Materials[0].Elastic = 2.5;
  session_.MarkChanged();
  ExpectState(true, false, Base("default1x1"));

  // Save writes all seven files under the recorded base and sets the saved mark.
  session_.Save();
  ExpectState(true, true, Base("default1x1"));
  ExpectFilesHold(Base("default1x1"), model_);
  // What was saved opens to the same model.
  TModel reopened;
  SetModelDefaults(reopened, 1, 1, 1.0, 1.0, 1.0, 1.0);
  ASSERT_EQ(OpenProject(reopened, Base("default1x1")), TOpenResult::Opened);
  EXPECT_EQ(Primary(reopened), Primary(model_));
}

TEST_F(ProjectSessionTest, AFailedSaveKeepsTheChangesUnsaved) {
  // The project sits in a subfolder that is deleted after opening, so Save cannot write. The
  // changes stay unsaved and the base path stays the same.
  fs::create_directory(folder_.Path() / "gone");
  SaveProject(MakeGrid(1, 1), Base("gone/p"));
  ASSERT_EQ(session_.Open(Base("gone/p.poj")), TOpenResult::Opened);
  session_.MarkChanged();
  fs::remove_all(folder_.Path() / "gone");
  EXPECT_THROW(session_.Save(), EInOutError);
  ExpectState(true, false, Base("gone/p"));
}

TEST_F(ProjectSessionTest, SaveWithoutAnOpenProjectWritesNothing) {
  const fs::path here = fs::current_path();
  // With the working folder set to the temporary folder, a write under an empty base path would
  // land there and be counted; the old folder is restored at the end.
  fs::current_path(folder_.Path());
  const auto count = [this] {
    return std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator());
  };
  const auto files = count();
  session_.MarkChanged();
  try {
    session_.Save();
    ADD_FAILURE() << "saved without a project";
  } catch (const EProjectError& e) {
    // Save throws EProjectError with kNoProjectOpen and creates no file.
    EXPECT_STREQ(e.what(), session::kNoProjectOpen);
  }
  EXPECT_EQ(count(), files);
  // MarkChanged clears ProjectSaved even with no project open, while UnsavedChanges stays false,
  // as the Reset test shows.
  EXPECT_FALSE(session_.ProjectSaved());
  fs::current_path(here);
}

TEST_F(ProjectSessionTest, SaveAsNamesTheProjectAndALaterSaveWritesThere) {
  ASSERT_EQ(session_.Open(Base("shaped4x3.poj")), TOpenResult::Opened);
  const std::string original = ReadBytes(Base("shaped4x3.mtl"));
  model_.Materials[1].UnitWeight = 7.25;
  session_.MarkChanged();

  // SaveAs writes under the new base, reads those files back and switches the base path to them.
  // The old project's files are left untouched, and a later Save writes to the new base.
  session_.SaveAs(Base("renamed.poj"));
  ExpectState(true, true, Base("renamed"));
  ExpectFilesHold(Base("renamed"), model_);
  EXPECT_EQ(model_.Materials[1].UnitWeight, 7.25) << "read back from the new files";
  EXPECT_EQ(ReadBytes(Base("shaped4x3.mtl")), original) << "the old project is left alone";

  model_.Materials[1].UnitWeight = 8.5;
  session_.MarkChanged();
  session_.Save();
  ExpectFilesHold(Base("renamed"), model_);
  EXPECT_EQ(ReadBytes(Base("shaped4x3.mtl")), original);
}

TEST_F(ProjectSessionTest, SaveAsReplacesTheModelByWhatTheFilesHold) {
  ASSERT_EQ(session_.Open(Base("shaped4x3.poj")), TOpenResult::Opened);
  // Derived data that the files do not carry goes; the reals keep the
  // fifteen digits that the files give them.
  model_.Materials[0].Elastic = 1.0 / 3.0;
  // Clearing SubNodeRenumber before SaveAs shows that the read back rebuilds the derived mesh
  // data.
  model_.SubNodeRenumber.clear();
  session_.SaveAs(Base("again.poj"));
  EXPECT_FALSE(model_.SubNodeRenumber.empty());
  EXPECT_EQ(model_.Materials[0].Elastic, 0.333333333333333);
}

// A Save As that fails, in its write or in its read back, leaves the old
// name the open one and the changes unsaved under it.
TEST_F(ProjectSessionTest, AFailedSaveAsLeavesTheNameAndTheMarks) {
  struct TCase {
    const char* Name;
    std::string File;
    std::function<void(TModel&)> Change;
    std::optional<std::string> Written; // a base path whose files appear
  };
  // Into a missing folder, the write fails. "a.pj" cuts to an empty base, which is refused. 256
  // materials are written but refused on read back, so files appear under "many" while the model
  // and name stay the same.
  const TCase cases[] = {
      {"into a missing folder", Base("no/where.poj"), {}, std::nullopt},
      {"a name with nothing before its ending", "a.pj", {}, std::nullopt},
      {"a model the read back refuses", Base("many.poj"),
       [](TModel& m) {
         m.Materials.resize(256, m.Materials[0]);
         m.MaterialCount = 256;
       },
       Base("many")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    session_.Reset();
    ASSERT_EQ(session_.Open(Base("shaped4x3.poj")), TOpenResult::Opened);
    if (c.Change)
      c.Change(model_);
    session_.MarkChanged();
    const std::string before = Primary(model_);
    EXPECT_ANY_THROW(session_.SaveAs(c.File));
    ExpectState(true, false, Base("shaped4x3"));
    EXPECT_EQ(Primary(model_), before);
    if (c.Written) {
      ExpectFilesHold(*c.Written, model_);
    }
  }
  // Nothing was created under "no", and the empty base did not leave a ".poj" in the working
  // folder.
  EXPECT_FALSE(fs::exists(Base("no")));
  EXPECT_FALSE(fs::exists(".poj"));
}

TEST_F(ProjectSessionTest, ResetGivesTheStartUpStateAndMarkChangedCountsOnlyForAProject) {
  ASSERT_EQ(session_.Open(Base("shaped4x3.poj")), TOpenResult::Opened);
  session_.MarkChanged();
  ExpectState(true, false, Base("shaped4x3"));

  session_.Reset();
  ExpectState(false, true, "");
  // After Reset the model gives the same file texts as a default TModel, has no mesh and carries
  // these start-up defaults.
  EXPECT_EQ(Primary(model_), Primary(TModel{}));
  EXPECT_TRUE(model_.SubNodes.empty());
  const TModelDefaults& d = model_.ModelDefaults;
  EXPECT_EQ(d.DefaultMaterial, 1);
  EXPECT_EQ(d.DefaultSubDivision, 1);
  EXPECT_EQ(d.DefaultElastic, 1.0);
  EXPECT_EQ(d.DefaultLength, 1.0);

  // Nothing is open, so nothing can be lost.
  session_.MarkChanged();
  EXPECT_FALSE(session_.ProjectSaved());
  EXPECT_FALSE(session_.UnsavedChanges());
}

TEST_F(ProjectSessionTest, AnalysisInputLiesUnderTheStartupFolder) {
  TWorkFolder work;
  ASSERT_EQ(session_.Open(Base("default1x1.poj")), TOpenResult::Opened);
  // The returned paths lie under the given folder, the same ones TWorkFolder derives.
  const TAnalysisPaths paths = session_.WriteAnalysisInput(work.Path().string());
  const TAnalysisPaths expected = work.Paths();
  EXPECT_EQ(paths.ElementFile, expected.ElementFile);
  EXPECT_EQ(paths.NodeFile, expected.NodeFile);
  EXPECT_EQ(paths.RunDescription, expected.RunDescription);
  EXPECT_EQ(paths.SolverFolder, expected.SolverFolder);

  // Each element line holds seven numbers in right-aligned fields five characters wide, ending in
  // CRLF.
  EXPECT_EQ(ReadBytes(paths.ElementFile), "    1     7     9     4     8     5     1\r\n"
                                          "    1     9     3     5     6     2     1\r\n");
  // Nine nodes lie on a 3 x 3 grid at 0, 0.5 and 1, written with fifteen-digit mantissas and
  // three-digit exponents, each followed by the codes 1 1.
  EXPECT_EQ(ReadBytes(paths.NodeFile), "0.00000000000000E+000 0.00000000000000E+000 1 1\r\n"
                                       "0.00000000000000E+000 5.00000000000000E-001 1 1\r\n"
                                       "0.00000000000000E+000 1.00000000000000E+000 1 1\r\n"
                                       "5.00000000000000E-001 0.00000000000000E+000 1 1\r\n"
                                       "5.00000000000000E-001 5.00000000000000E-001 1 1\r\n"
                                       "5.00000000000000E-001 1.00000000000000E+000 1 1\r\n"
                                       "1.00000000000000E+000 0.00000000000000E+000 1 1\r\n"
                                       "1.00000000000000E+000 5.00000000000000E-001 1 1\r\n"
                                       "1.00000000000000E+000 1.00000000000000E+000 1 1\r\n");
  const std::string root = work.Path().string();
  // The first line is fixed text, followed by absolute paths under root for the in and out files.
  EXPECT_EQ(ReadBytes(paths.RunDescription),
            "9 2 2 6 0 1\r\n" + root + "/in/data.nnd\r\n" + root + "/in/data.iel\r\n" + root +
                "/in/data.mt0\r\n" + root + "/in/data.tr0\r\n" + root + "/out/data.plr\r\n");
}

TEST_F(ProjectSessionTest, AnalysisInputOfAnOpenedProjectIsWhatTheWritersGive) {
  ASSERT_EQ(session_.Open(Base("shaped4x3.poj")), TOpenResult::Opened);
  TWorkFolder bySession, byWriters;
  const TAnalysisPaths paths = session_.WriteAnalysisInput(bySession.Path().string());
  WriteAnalysisInput(model_, byWriters.Paths());
  const TAnalysisPaths other = byWriters.Paths();
  EXPECT_EQ(ReadBytes(paths.ElementFile), ReadBytes(other.ElementFile));
  EXPECT_EQ(ReadBytes(paths.NodeFile), ReadBytes(other.NodeFile));
  // The material file is the project's own .mtl, byte for byte.
  EXPECT_EQ(ReadBytes(paths.MaterialFile), ReadBytes(Base("shaped4x3.mtl")));
  EXPECT_EQ(ReadBytes(paths.TractionFile), ReadBytes(other.TractionFile));
  // The fixed node codes of the project's kinematic entry reach the file.
  EXPECT_NE(ReadBytes(paths.NodeFile).find(" 0 0\r\n"), std::string::npos);
  EXPECT_TRUE(session_.ProjectSaved()) << "writing the input changes nothing of the project";

  // Without its folders the writing fails, and says where.
  TTempFolder bare;
  // With no in and out folders under the bare folder, writing throws EInOutError, and its Path
  // names the element file.
  try {
    session_.WriteAnalysisInput(bare.Path().string());
    ADD_FAILURE() << "wrote into missing folders";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Path(), AnalysisPathsUnder(bare.Path().string()).ElementFile);
  }
}

} // namespace
} // namespace orvane::testing
