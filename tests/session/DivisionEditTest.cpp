// The linear division editor's apply step, without its window.

#include "session/DivisionEdit.h"
#include "common/ModelFixtures.h"
#include "tests/session/ModelSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane::testing {
namespace {

TEST(DivisionEditTest, NewDivisionsRebuildTheGridLinesNodesAndMeshButKeepTheShapedNodes) {
  // Two columns and one row, so ApplyDivisions needs exactly two X divisions and one Y division,
  // each given as {SubDivision, Length}.
  TModel m = MakeGrid(2, 1);
  // Index 3 is the top of the middle node column and index 5 the top right corner.
  m.MasterNodes[3].ShapedX = 7.5;
  session::TProjectSession session(m);
  const session::TEditVerdict verdict =
      session::ApplyDivisions(session, {{2, 1.5}, {3, 2.0}}, {{2, 1.0}});
  EXPECT_TRUE(verdict.Applied());
  EXPECT_FALSE(verdict.ForcesBoundaryEdit);
  EXPECT_FALSE(session.ProjectSaved());
  std::vector<double> positions;
  std::vector<std::int32_t> elementLines, subLines;
  for (const TGridLine& line : m.XGridLines) {
    positions.push_back(line.Position);
    elementLines.push_back(line.ElementLine);
    subLines.push_back(line.SubElementLine);
  }
  // Positions add up the Lengths: 0, 1.5, then 1.5 + 2.0 = 3.5.
  EXPECT_EQ(positions, (std::vector<double>{0, 1.5, 3.5}));
  // Element lines add each SubDivision: 1, 1 + 2 = 3, 3 + 3 = 6.
  EXPECT_EQ(elementLines, (std::vector<std::int32_t>{1, 3, 6}));
  // Sub-element lines add twice the SubDivision: 1, 1 + 4 = 5, 5 + 6 = 11; the Y side likewise
  // gives 1 + 2 × 2 = 5 for NSY.
  EXPECT_EQ(subLines, (std::vector<std::int32_t>{1, 5, 11}));
  EXPECT_EQ(m.NSY(), 5);
  EXPECT_EQ(m.MasterNodes[3].ShapedX, 7.5) << "a division edit keeps the shaped coordinates";
  EXPECT_EQ(m.MasterNodes[5].UnshapedX, 3.5);
  // 11 × 5 = 55 is the last of the 55 sub-nodes.
  EXPECT_EQ(m.MasterNodes[5].SubElementNode, 11 * 5) << "the top right corner";
  // Five element columns (six lines) by two element rows.
  EXPECT_EQ(m.Elements.size(), 5u * 2u) << "the mesh follows the new divisions";
  EXPECT_EQ(m.SubNodes.size(), 11u * 5u);
}

TEST(DivisionEditTest, DivisionsNoProjectCouldHoldAreRefusedAndChangeNothing) {
  struct TCase {
    const char* What;
    std::vector<TDivision> X;
    std::vector<TDivision> Y;
    const char* Refusal;
  };
  // A SubDivision of 1e9 gives 2000000003 sub-element lines across, times 3 in Y, far past
  // 2147483647. Any Length that is not a finite number above zero, NaN and infinity included, gets
  // the zero message; X rows are judged before Y rows; two Lengths of 1e308 each pass alone but
  // sum past the largest double.
  const TCase cases[] = {
      {"more nodes than a number counts",
       {{1000000000, 1.0}, {1, 1.0}},
       {{1, 1.0}},
       "Linear divisions: the mesh would have more nodes than node numbers can count "
       "(2147483647)"},
      {"a SubDivision below 1",
       {{1, 1.0}, {0, 1.0}},
       {{1, 1.0}},
       "Invalid Inputs\nRow 2 of the X direction divisions: the SubDivision must be at least 1"},
      {"a row's SubDivision below 1",
       {{1, 1.0}, {1, 1.0}},
       {{-3, 1.0}},
       "Invalid Inputs\nRow 1 of the Y direction divisions: the SubDivision must be at least 1"},
      {"a Length of 0",
       {{1, 1.0}, {1, 0.0}},
       {{1, 1.0}},
       "Invalid Inputs\nRow 2 of the X direction divisions: the Length must be larger than zero"},
      {"a negative Length",
       {{1, 1.0}, {1, 1.0}},
       {{1, -2.5}},
       "Invalid Inputs\nRow 1 of the Y direction divisions: the Length must be larger than zero"},
      {"a Length that is no finite real",
       {{1, std::numeric_limits<double>::infinity()}, {1, 1.0}},
       {{1, 1.0}},
       "Invalid Inputs\nRow 1 of the X direction divisions: the Length must be larger than zero"},
      {"the first bad row of the columns comes before the rows",
       {{1, 1.0}, {1, std::nan("")}},
       {{0, 1.0}},
       "Invalid Inputs\nRow 2 of the X direction divisions: the Length must be larger than zero"},
      {"Lengths beyond a real",
       {{1, 1e308}, {1, 1e308}},
       {{1, 1.0}},
       "Linear divisions: the Lengths add up to more than a real can hold"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TModel m = MakeGrid(2, 1);
    const TModelSnapshot before(m);
    session::TProjectSession session(m);
    // Each refusal leaves the model equal to its snapshot and the session saved.
    const session::TEditVerdict verdict = session::ApplyDivisions(session, c.X, c.Y);
    EXPECT_FALSE(verdict.Applied());
    EXPECT_EQ(verdict.Refusal, c.Refusal);
    EXPECT_EQ(TModelSnapshot(m), before);
    EXPECT_TRUE(session.ProjectSaved());
  }
}

TEST(DivisionEditTest, ListsThatAreNotOnePerColumnAndRowRaiseAndChangeNothing) {
  TModel m = MakeGrid(2, 1);
  const TModelSnapshot before(m);
  session::TProjectSession session(m);
  // A list whose size is not one per column or row raises std::out_of_range rather than returning
  // a verdict, and still changes nothing.
  EXPECT_THROW(session::ApplyDivisions(session, {{1, 1.0}}, {{1, 1.0}}), std::out_of_range);
  EXPECT_THROW(session::ApplyDivisions(session, {{1, 1.0}, {1, 1.0}}, {}), std::out_of_range);
  EXPECT_EQ(TModelSnapshot(m), before);
  EXPECT_TRUE(session.ProjectSaved());
}

} // namespace
} // namespace orvane::testing
