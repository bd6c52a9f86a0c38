// A new structure as the wizard gathers it: the checks before anything is
// written, and the two files it writes, byte for byte as the wizard always
// wrote them.

#include "session/NewStructure.h"
#include "common/ModelFixtures.h"
#include "model/InOutError.h"
#include "model/ProjectOpen.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

using session::TNewStructure;
using session::TTypedDivision;

// The typed integer holds both the parsed value and the text as the user typed it, so the files
// can repeat spellings such as "02" or "+1".
session::TTypedInteger Integer(const char* text) {
  return {static_cast<std::int32_t>(std::stol(text)), text};
}

// One division is a sub-division count and a Length, each kept with its typed text.
TTypedDivision Division(const char* subDivision, const char* length) {
  return {.SubDivision = Integer(subDivision), .Length = {std::stod(length), length}};
}

// Gives count divisions, each with one sub-division of Length 1.
std::vector<TTypedDivision> Ones(int count) {
  return std::vector<TTypedDivision>(static_cast<std::size_t>(count), Division("1", "1"));
}

TEST(NewStructureTest, TheTwoFilesHoldTheTextsAsTyped) {
  struct TCase {
    const char* What;
    TNewStructure Structure;
    const char* Poj;
    const char* Div;
  };
  // The bytes the wizard wrote before it built the structure first.
  const TCase cases[] = {
      {"untouched 2 x 1",
       {Integer("2"), Integer("1"), Ones(2), Ones(1)},
       "2 1\r\n",
       "1 1 1 1 \r\n1 1 "},
      {"sizes and Lengths typed otherwise than written",
       {Integer("02"), Integer("+1"), {Division("1", "1e0"), Division("1", "2.50")}, Ones(1)},
       "02 +1\r\n",
       "1 1e0 1 2.50 \r\n1 1 "},
      {"3 x 2 with divisions of its own",
       {Integer("3"),
        Integer("2"),
        {Division("2", "1.5"), Division("3", "2.0"), Division("1", "0.25")},
        {Division("4", "10"), Division("1", "3")}},
       "3 2\r\n",
       "2 1.5 3 2.0 1 0.25 \r\n4 10 1 3 "},
      {"ten columns",
       {Integer("10"), Integer("1"), Ones(10), {Division("12", "0.125")}},
       "10 1\r\n",
       "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 \r\n12 0.125 "},
  };
  // The .poj holds the two sizes followed by CRLF. The .div lists sub-division and Length for each
  // X division with a trailing space, ends that row with CRLF, then lists the Y divisions with no
  // line end. In the second case "02", "+1", "1e0" and "2.50" reach the files unchanged.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(session::NewStructurePojText(c.Structure), c.Poj);
    EXPECT_EQ(session::NewStructureDivText(c.Structure), c.Div);
    const TTempFolder folder;
    const std::string base = (folder / "model");
    // WriteNewStructure returns the base path, which is the .poj name with its ending cut, and
    // writes exactly the two texts checked above.
    EXPECT_EQ(session::WriteNewStructure(c.Structure, base + ".poj"), base);
    EXPECT_EQ(ReadBytes(base + ".poj"), c.Poj);
    EXPECT_EQ(ReadBytes(base + ".div"), c.Div);
  }
}

TEST(NewStructureTest, WrittenOverAProjectItReplacesTheWholeSetAndOpensAsTyped) {
  const TTempFolder folder;
  const std::string base = (folder / "shaped4x3");
  // A full project set and a .str are placed first. Writing the new 2 x 3 structure over them must
  // remove every other file, so the open below cannot read data made for the old grid.
  for (const char* extension : {".poj", ".div", ".unm", ".ubm", ".mtl", ".trc", ".kin"})
    std::filesystem::copy_file(ExamplesDir() + "/shaped4x3/shaped4x3" + extension,
                               base + extension);
  WriteBytes(base + ".str", "1 1 30 0\r\n1 1 30 0\r\n1 1 30 0\r\n");
  const TNewStructure structure{
      Integer("2"), Integer("3"), {Division("2", "1.5"), Division("1", "1")}, Ones(3)};
  session::WriteNewStructure(structure, base + ".poj");
  for (const char* extension : {".unm", ".ubm", ".mtl", ".trc", ".kin", ".str"})
    EXPECT_FALSE(std::filesystem::exists(base + extension)) << extension;
  TModel m;
  // The defaults supply values for everything the new structure's two files do not carry.
  SetModelDefaults(m, 1, 1, 1.0, 0.3, 1.0, 1.0);
  ASSERT_EQ(OpenProject(m, base), TOpenResult::Opened);
  EXPECT_EQ(m.ncol, 2);
  EXPECT_EQ(m.nrow, 3);
  EXPECT_EQ(m.XDivisions[0].SubDivision, 2);
  // The last X grid line lies at 1.5 + 1 = 2.5, the sum of the typed X Lengths.
  EXPECT_EQ(m.XGridLines.back().Position, 2.5);
}

TEST(NewStructureTest, AFileThatCannotBeWrittenRaises) {
  const TTempFolder folder;
  const TNewStructure structure{Integer("1"), Integer("1"), Ones(1), Ones(1)};
  // The folder named in the path does not exist, so the write fails with EInOutError.
  EXPECT_THROW(session::WriteNewStructure(structure, (folder / "no-such-folder/model.poj")),
               EInOutError);
}

TEST(NewStructureTest, SizesAndDivisionsNoProjectCouldHoldAreRefused) {
  // A 3 x 2 structure is accepted, while 2e9 x 2e9 blocks would need more nodes than the int32
  // limit 2147483647 can number.
  EXPECT_EQ(session::RefuseNewStructureSizes(3, 2), std::nullopt);
  const auto sizes = session::RefuseNewStructureSizes(2000000000, 2000000000);
  ASSERT_TRUE(sizes);
  EXPECT_EQ(*sizes, "New structure: the mesh would have more nodes than node numbers can count "
                    "(2147483647)");

  TNewStructure structure{Integer("2"), Integer("1"), Ones(2), Ones(1)};
  EXPECT_EQ(session::RefuseNewStructureDivisions(structure), std::nullopt);
  // A single division of 1e9 sub-divisions is enough on its own to pass the node limit.
  structure.XDivisions[1] = Division("1000000000", "1");
  EXPECT_EQ(session::RefuseNewStructureDivisions(structure),
            "New structure: the mesh would have more nodes than node numbers can count "
            "(2147483647)");
  // Two Lengths of 1e308 add up to more than the largest double, about 1.8e308, so the sum is
  // refused before any file is written.
  structure.XDivisions[1] = Division("1", "1e308");
  structure.XDivisions[0] = Division("1", "1e308");
  EXPECT_EQ(session::RefuseNewStructureDivisions(structure),
            "New structure: the Lengths add up to more than a real can hold");
}

} // namespace
} // namespace orvane::testing
