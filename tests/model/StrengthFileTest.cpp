// The strength file: its byte form, its strict reader, and its place in the
// open and the all-or-nothing save of a project.

#include "common/ModelFixtures.h"

#include "model/InOutError.h"
#include "model/ProjectFiles.h"
#include "model/ProjectOpen.h"
#include "model/StrengthFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace orvane {
namespace {

using orvane::testing::ExamplesDir;
using orvane::testing::MakeGrid;
using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Three materials, the second Mohr-Coulomb, the others elastic; blocks 1 to
// 3 use materials 1 to 3.
TModel ThreeMaterials() {
  // Builds a 3-by-1 grid with three materials and one strength entry per material, the second one
  // Mohr-Coulomb.
  TModel m = MakeGrid(3, 1);
  m.Materials = {{2e5, 0.3, 24.0}, {3e4, 0.25, 18.5}, {1e3, 0.2, 20.0}};
  m.MaterialCount = 3;
  m.Strengths = {{}, {1, 12.5, 32.0, 4.0}, {}};
  // Block b gets material b; RebuildMesh then remakes the mesh from the grid.
  for (std::int32_t b = 1; b <= 3; ++b)
    m.GridBlocks[static_cast<std::size_t>(b) - 1].Material = b;
  RebuildMesh(m);
  return m;
}

// Each real field follows a separating blank, so a non-negative value shows two blanks before its
// digits.
const std::string kZero = "  0.00000000000000E+0000";
// The expected .str text for ThreeMaterials: model 0 with three zeros for materials 1 and 3, and
// model 1 with 12.5, 32 and 4 for material 2.
const std::string kThreeLines = "0" + kZero + kZero + kZero + "\r\n" +
                                "1  1.25000000000000E+0001  3.20000000000000E+0001"
                                "  4.00000000000000E+0000\r\n" +
                                "0" + kZero + kZero + kZero + "\r\n";

// The output has one line for each material in the model, even when Strengths holds fewer entries.
TEST(StrengthFile, OneLinePerMaterialInTheMtlNumberForm) {
  TModel m = ThreeMaterials();
  EXPECT_EQ(StrFileText(m), kThreeLines);
  // A negative real takes the sign place of its field; a material without
  // an entry is written elastic.
  m.Strengths = {{1, -0.5, 0.0, 0.0}};
  EXPECT_EQ(StrFileText(m), "1 -5.00000000000000E-0001" + kZero + kZero + "\r\n" + "0" + kZero +
                                kZero + kZero + "\r\n" + "0" + kZero + kZero + kZero + "\r\n");
}

// ParseStrengths takes the bytes, a path used in messages and the number of materials expected;
// the written text parses back to equal entries.
TEST(StrengthFile, ReadsBackWhatItWrites) {
  const TModel m = ThreeMaterials();
  EXPECT_EQ(ParseStrengths(StrFileText(m), "p.str", 3), m.Strengths);
}

// Lines may end in LF, CR or CR LF, and the last line need not end. Blank lines and tabs are
// skipped, and a Ctrl-Z byte ends the text, so anything after it is ignored.
TEST(StrengthFile, TakesOtherLineEndsBlankLinesAndCtrlZ) {
  const std::vector<TStrength> expected = {{0, 0.0, 0.0, 0.0}, {1, 5.0, 30.0, 2.5}};
  for (const std::string& bytes :
       {std::string("0 0 0 0\n1 5 30 2.5\n"), std::string("0 0 0 0\r1 5 30 2.5"),
        std::string("\r\n  0\t0 0 0  \r\n\r\n1 5.0 3e1 2.5\r\n\r\n"),
        std::string("0 0 0 0\r\n1 5 30 2.5\r\n\x1a"
                    "garbage after the end")}) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(ParseStrengths(bytes, "p.str", 2), expected);
  }
}

// One refusal case: a test name, the file bytes and the message expected after the path and ": ".
struct TStrRefusal {
  const char* Name;
  std::string Bytes;
  std::string Message; // the whole message, after the path
};

class StrengthFileRefusal : public ::testing::TestWithParam<TStrRefusal> {};

// Every refusal throws an EProjectError whose message starts with the path passed to
// ParseStrengths.
TEST_P(StrengthFileRefusal, NamesTheFileAndTheLine) {
  try {
    ParseStrengths(GetParam().Bytes, "/p/base.str", 2);
    FAIL() << "not refused";
  } catch (const EProjectError& e) {
    EXPECT_EQ(std::string(e.what()), "/p/base.str: " + GetParam().Message);
  }
}

const TStrRefusal kStrRefusals[] = {
    {"Empty", "", "it holds no line, but the project has 2 materials, one line each"},
    {"OnlyBlankLines", "\r\n \r\n",
     "it holds no line, but the project has 2 materials, one line each"},
    {"OneLineShort", "0 0 0 0\r\n",
     "it ends after line 1, but the project has 2 materials, one line each"},
    {"OneLineTooMany", "0 0 0 0\r\n0 0 0 0\r\n\r\n1 1 1 1\r\n",
     "line 4 has no material: the project has 2 materials, one line each"},
    {"ThreeFields", "0 0 0 0\r\n1 5 30\r\n",
     "line 2 holds 3 fields; it needs 4: Model Cohesion FrictionAngle DilatancyAngle"},
    {"FiveFields", "0 0 0 0 0\r\n1 5 30 0\r\n",
     "line 1 holds 5 fields; it needs 4: Model Cohesion FrictionAngle DilatancyAngle"},
    // Two short lines would read as one of four numbers to a token reader.
    {"SplitAcrossLines", "0 0\r\n0 0\r\n",
     "line 1 holds 2 fields; it needs 4: Model Cohesion "
     "FrictionAngle DilatancyAngle"},
    {"RealModel", "1.0 5 30 0\r\n0 0 0 0\r\n",
     "line 1 gives the Model 1.0, which is not an integer"},
    {"ModelTwo", "0 0 0 0\r\n2 5 30 0\r\n",
     "line 2 gives the Model 2; it must be 0 (linear elastic) or 1 (Mohr-Coulomb)"},
    {"CohesionText", "1 abc 30 0\r\n0 0 0 0\r\n",
     "line 1 gives the Cohesion abc, which is not a number"},
    {"FrictionWithComma", "0 0 0 0\r\n1 5 30,5 0\r\n",
     "line 2 gives the FrictionAngle 30,5, which is not a number"},
    {"DilatancyOverflow", "0 0 0 0\r\n1 5 30 1e999\r\n",
     "line 2 gives the DilatancyAngle 1e999, which is not a number"},
    {"LongTokenIsCut", "1 1 1 " + std::string(50, '9') + "x\r\n0 0 0 0\r\n",
     "line 1 gives the DilatancyAngle " + std::string(40, '9') + "..., which is not a number"},
};

// The fourth argument names each test after its case's Name.
INSTANTIATE_TEST_SUITE_P(Cases, StrengthFileRefusal, ::testing::ValuesIn(kStrRefusals),
                         [](const auto& param) { return std::string(param.param.Name); });

// With one material the message reads "1 material, one line" instead of the plural form. The inner
// catch checks the text and rethrows, so EXPECT_THROW still sees the type.
TEST(StrengthFile, OneMaterialIsNamedInTheSingular) {
  EXPECT_THROW(
      {
        try {
          ParseStrengths("", "s.str", 1);
        } catch (const EProjectError& e) {
          EXPECT_EQ(std::string(e.what()),
                    "s.str: it holds no line, but the project has 1 material, one line");
          throw;
        }
      },
      EProjectError);
}

// FileCount counts the entries in the folder, to show which files a save leaves behind. Opened
// opens the project into a model first set up by SetModelDefaults and expects TOpenResult::Opened.
class StrengthProject : public ::testing::Test {
protected:
  TTempFolder folder;
  std::string base = folder / "p";
  std::size_t FileCount() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()));
  }
  TModel Opened() {
    TModel m;
    SetModelDefaults(m, 1, 1, 1.0, 1.0, 1.0, 1.0);
    EXPECT_EQ(OpenProject(m, base), TOpenResult::Opened);
    return m;
  }
};

// A save with a Mohr-Coulomb material writes .str beside the seven other files, and opening gives
// back the same strengths.
TEST_F(StrengthProject, AMohrCoulombMaterialIsSavedInTheEighthFileAndOpensAgain) {
  const TModel saved = ThreeMaterials();
  SaveProject(saved, base);
  EXPECT_EQ(ReadBytes(base + ".str"), kThreeLines);
  EXPECT_EQ(FileCount(), 8u) << "no temporary file is left";
  EXPECT_EQ(Opened().Strengths, saved.Strengths);
}

// Once no material is Mohr-Coulomb, the save removes the .str from the earlier save, and opening
// gives a default strength for each material.
TEST_F(StrengthProject, AnElasticProjectWritesNoStrengthFileAndRemovesAnOldOne) {
  TModel m = ThreeMaterials();
  SaveProject(m, base);
  ASSERT_TRUE(fs::exists(base + ".str"));
  m.Strengths[1] = TStrength{};
  SaveProject(m, base);
  EXPECT_FALSE(fs::exists(base + ".str"));
  EXPECT_EQ(FileCount(), 7u);
  EXPECT_EQ(Opened().Strengths, std::vector<TStrength>(3));
}

// An example project without a .str opens with a default entry for each material, and saves the
// same seven files byte for byte with no .str added.
TEST_F(StrengthProject, AProjectWithoutTheFileOpensElasticAndSavesByteForByte) {
  const std::string example = ExamplesDir() + "/shaped4x3/shaped4x3";
  TModel m;
  SetModelDefaults(m, 1, 1, 1.0, 1.0, 1.0, 1.0);
  ASSERT_EQ(OpenProject(m, example), TOpenResult::Opened);
  EXPECT_EQ(m.Strengths, std::vector<TStrength>(m.Materials.size()));
  SaveProject(m, base);
  EXPECT_EQ(FileCount(), 7u);
  for (const char* ext : {".poj", ".div", ".unm", ".ubm", ".mtl", ".trc", ".kin"})
    EXPECT_EQ(ReadBytes(base + ext), ReadBytes(example + ext)) << ext;
}

// A .str with two lines for three materials is refused, and the model's materials, strengths and
// column count stay as they were before the open.
TEST_F(StrengthProject, AStrengthFileThatDoesNotFitIsRefusedAndLeavesTheModel) {
  SaveProject(ThreeMaterials(), base);
  WriteBytes(base + ".str", "0 0 0 0\r\n1 5 30 0\r\n");
  TModel m = MakeGrid(1, 1);
  const TModel before = m;
  try {
    OpenProject(m, base);
    FAIL() << "not refused";
  } catch (const EProjectError& e) {
    EXPECT_EQ(std::string(e.what()),
              base + ".str: it ends after line 2, but the project has 3 materials, one line each");
  }
  EXPECT_EQ(m.Materials, before.Materials);
  EXPECT_EQ(m.Strengths, before.Strengths);
  EXPECT_EQ(m.ncol, before.ncol);
}

TEST_F(StrengthProject, AStrengthFileIsReadOnlyWithTheMaterialFile) {
  // Without the .mtl the materials come from the defaults, and a strength
  // file of another material list is none of theirs.
  SaveProject(ThreeMaterials(), base);
  // Only the .mtl is removed; the three-line .str stays in the folder but is not read.
  fs::remove(base + ".mtl");
  const TModel m = Opened();
  EXPECT_EQ(m.Materials.size(), 1u);
  EXPECT_EQ(m.Strengths, std::vector<TStrength>(1));
}

// A folder at the .str path makes the read fail as an EInOutError, not as a refusal of the file's
// content.
TEST_F(StrengthProject, AStrengthFileThatCannotBeReadIsAnInOutError) {
  SaveProject(ThreeMaterials(), base);
  fs::remove(base + ".str");
  fs::create_directory(base + ".str");
  TModel m;
  EXPECT_THROW(OpenProject(m, base), EInOutError);
}

// The first save would replace .str with a new cohesion and the second would remove it; both throw
// and leave the old bytes. The count of 8 includes the folder now standing at .ubm.
TEST_F(StrengthProject, AFailedSaveNeitherReplacesNorRemovesTheStrengthFile) {
  TModel m = ThreeMaterials();
  SaveProject(m, base);
  const std::string old = ReadBytes(base + ".str");
  // A folder in the place of the .ubm stops the save before the strength
  // file's turn, whether it is to be replaced or removed.
  fs::remove(base + ".ubm");
  fs::create_directories(base + ".ubm/in-the-way");
  m.Strengths[1].Cohesion = 99.0;
  EXPECT_THROW(SaveProject(m, base), EInOutError);
  EXPECT_EQ(ReadBytes(base + ".str"), old);
  m.Strengths[1] = TStrength{};
  EXPECT_THROW(SaveProject(m, base), EInOutError);
  EXPECT_EQ(ReadBytes(base + ".str"), old);
  EXPECT_EQ(FileCount(), 8u) << "no temporary file is left";
}

// A model from MakeGrid writes no .str, so the save tries to clear that path. A folder holding
// another entry stays in place, and the error names the .str path.
TEST_F(StrengthProject, AStrengthFileThatCannotBeRemovedFailsTheSave) {
  TModel m = MakeGrid(1, 1);
  fs::create_directories(base + ".str/in-the-way");
  try {
    SaveProject(m, base);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Path(), base + ".str");
  }
}

} // namespace
} // namespace orvane
