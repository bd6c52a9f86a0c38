// The boundary editor's apply step, without its window. On the 2 x 2 grid
// the master nodes are numbered up each column: 1 2 3 | 4 5 6 | 7 8 9, and
// block 1 is the bottom left one.

#include "session/BoundaryEdit.h"
#include "common/ModelFixtures.h"
#include "model/BoundaryResolution.h"
#include "tests/session/ModelSnapshot.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

using session::TBoundaryEnd;
using session::TBoundaryList;
using session::TKinematicEntry;
using session::TTractionEntry;

// Entries as the window reads them from ends typed plainly: equal numbers
// are equal texts.
TTractionEntry Traction(std::int32_t start, std::int32_t end) {
  // Pressure 2.5 and shear -1.0 differ from the old traction's 9.0 values, so the tests can tell
  // new values from kept ones. EndsTypedAlike is true exactly when the numbers are equal here; one
  // refusal case builds an entry by hand with it false, and its equal ends then reach the edge
  // check instead of the input check.
  return {.StartNode = start,
          .EndNode = end,
          .EndsTypedAlike = start == end,
          .Value = {.Pressure = 2.5, .Shear = -1.0}};
}

TKinematicEntry Kinematic(std::int32_t start, std::int32_t end) {
  // The codes iu 1 and iv 0 are both accepted values, so only the ends decide whether an entry
  // made here passes; YDeformation -0.25 is read back after a successful apply.
  return {.StartNode = start,
          .EndNode = end,
          .EndsTypedAlike = start == end,
          .Value = {.iu = 1, .iv = 0, .XDeformation = 0.0, .YDeformation = -0.25}};
}

// A 2 x 2 grid whose blocks exist, and an old traction along the top.
TModel GridWithATraction() {
  // With nodes numbered up each column, node 3 tops the first column and node 9 the third, so the
  // old traction runs along the whole top outline.
  TModel m = MakeGrid(2, 2);
  TBoundary top;
  top.StartNode = 3;
  top.EndNode = 9;
  // Resolving fills the entry's node lists, so the old boundary that every refusal must leave
  // untouched carries its derived lists too.
  ResolveBoundaryEntry(m, top);
  m.Tractions = {top};
  m.TractionValues = {{.Pressure = 9.0, .Shear = 9.0}};
  return m;
}

TEST(BoundaryEditTest, EntriesAlongEdgesOfTheStructureReplaceBothLists) {
  // Node 1 to node 7 passes through node 4 along the bottom line; 4 to 5 is the lower half of the
  // second column line, and 2 to 5 the left half of the middle row line.
  TModel m = GridWithATraction();
  session::TProjectSession session(m);
  // Tractions along the bottom outline and between blocks 1 and 3, a
  // kinematic entry between blocks 1 and 2.
  const session::TBoundaryVerdict verdict =
      session::ApplyBoundaries(session, {Traction(1, 7), Traction(4, 5)}, {Kinematic(2, 5)});
  // ProjectSaved goes false on this accepted apply; every refusal below leaves it true.
  EXPECT_TRUE(verdict.Applied());
  EXPECT_FALSE(verdict.ForcesBoundaryEdit);
  EXPECT_FALSE(verdict.BadEnd);
  EXPECT_FALSE(session.ProjectSaved());
  // Two entries, not three: the old top traction is replaced, not kept beside the new list.
  ASSERT_EQ(m.Tractions.size(), 2u);
  EXPECT_EQ(m.Tractions[0].StartNode, 1);
  EXPECT_EQ(m.Tractions[0].EndNode, 7);
  EXPECT_EQ(m.Tractions[0].MasterNodeList, (TIntArray{1, 4, 7}));
  EXPECT_EQ(m.Tractions[0].SubElementNodeList.size(), 5u) << "the entry was resolved";
  ASSERT_EQ(m.TractionValues.size(), 2u);
  EXPECT_EQ(m.TractionValues[1].Pressure, 2.5);
  EXPECT_EQ(m.TractionValues[1].Shear, -1.0);
  ASSERT_EQ(m.Kinematics.size(), 1u);
  // A single master edge gives just its two end nodes.
  EXPECT_EQ(m.Kinematics[0].MasterNodeList, (TIntArray{2, 5}));
  ASSERT_EQ(m.KinematicValues.size(), 1u);
  EXPECT_EQ(m.KinematicValues[0].iu, 1);
  EXPECT_EQ(m.KinematicValues[0].iv, 0);
  EXPECT_EQ(m.KinematicValues[0].YDeformation, -0.25);
}

TEST(BoundaryEditTest, EmptyListsClearTheBoundaries) {
  TModel m = GridWithATraction();
  session::TProjectSession session(m);
  // Empty lists are an accepted apply, not a refusal, and they remove the old traction together
  // with its value.
  EXPECT_TRUE(session::ApplyBoundaries(session, {}, {}).Applied());
  EXPECT_TRUE(m.Tractions.empty());
  EXPECT_TRUE(m.TractionValues.empty());
  EXPECT_FALSE(session.ProjectSaved());
}

// A kinematic entry along the bottom left edge with the given codes.
TKinematicEntry Coded(std::int32_t iu, std::int32_t iv) {
  // Nodes 1 and 4 bound the bottom edge of block 1, so in the full grid only the codes set below
  // decide the outcome.
  TKinematicEntry entry = Kinematic(1, 4);
  entry.Value.iu = iu;
  entry.Value.iv = iv;
  return entry;
}

TEST(BoundaryEditTest, RefusedEntriesChangeNothingAndTheRefusalNamesTheRowAndWhy) {
  struct TCase {
    const char* What;
    std::vector<TTractionEntry> Tractions;
    std::vector<TKinematicEntry> Kinematics;
    // When set, block 1 is taken out of the model before applying.
    bool BlockOneGone;
    std::string Refusal;
    // Present only for refusals charged to an entry's end; code and edge refusals leave it empty
    // but still name a Row.
    std::optional<session::TBadBoundaryEnd> BadEnd;
    // Index is 0-based while the refusal text counts rows from 1: the second traction is Index 1
    // and "Row 2".
    session::TBoundaryRow Row;
  };
  // Input refusals (a node outside 1 to 9, equal ends typed alike, a code other than 0 or 1) open
  // with kInvalidBoundaryInput; refusals about where an entry lies open with
  // kInvalidBoundaryExists.
  const std::string input = std::string(session::kInvalidBoundaryInput) + "\nRow ";
  const std::string edges = std::string(session::kInvalidBoundaryExists) + "\nRow ";
  constexpr auto T = TBoundaryList::Tractions;
  constexpr auto K = TBoundaryList::Kinematics;
  // The cases fix the order of judgement: a bad start is named before a bad end of the same entry,
  // the tractions' ends before anything in the kinematic list, the first bad row of a list before
  // later ones, and every input refusal before any edge refusal.
  const TCase cases[] = {
      {"start node 0",
       {Traction(1, 7), Traction(0, 2)},
       {},
       false,
       input + "2: StartNode 0 is no master node (1 to 9)",
       session::TBadBoundaryEnd{T, 1, TBoundaryEnd::Start},
       {T, 1}},
      {"end beyond the master nodes",
       {},
       {Kinematic(2, 5), Kinematic(5, 10)},
       false,
       input + "2: EndNode 10 is no master node (1 to 9)",
       session::TBadBoundaryEnd{K, 1, TBoundaryEnd::End},
       {K, 1}},
      {"both ends bad: the start is named",
       {Traction(10, 10)},
       {},
       false,
       input + "1: StartNode 10 is no master node (1 to 9)",
       session::TBadBoundaryEnd{T, 0, TBoundaryEnd::Start},
       {T, 0}},
      {"equal ends are charged to the end",
       {},
       {Kinematic(3, 3)},
       false,
       input + "1: StartNode and EndNode are the same node",
       session::TBadBoundaryEnd{K, 0, TBoundaryEnd::End},
       {K, 0}},
      {"tractions are looked at first",
       {Traction(1, 10)},
       {Kinematic(0, 1)},
       false,
       input + "1: EndNode 10 is no master node (1 to 9)",
       session::TBadBoundaryEnd{T, 0, TBoundaryEnd::End},
       {T, 0}},
      {"iu 2",
       {},
       {Coded(2, 0)},
       false,
       input + "1: iu is 2; a code is 0 (held) or 1 (free)",
       {},
       {K, 0}},
      {"iv -1 in the second entry",
       {},
       {Coded(1, 1), Coded(0, -1)},
       false,
       input + "2: iv is -1; a code is 0 (held) or 1 (free)",
       {},
       {K, 1}},
      {"a bad end of a traction before a bad code",
       {Traction(1, 7), Traction(1, 0)},
       {Coded(5, 5)},
       false,
       input + "2: EndNode 0 is no master node (1 to 9)",
       session::TBadBoundaryEnd{T, 1, TBoundaryEnd::End},
       {T, 1}},
      {"a bad code before any edge is judged",
       {Traction(1, 5)},
       {Coded(0, 7)},
       false,
       input + "1: iv is 7; a code is 0 (held) or 1 (free)",
       {},
       {K, 0}},
      {"equal ends typed otherwise (3 and 03) reach the edge check",
       {TTractionEntry{.StartNode = 3, .EndNode = 3, .EndsTypedAlike = false, .Value = {}}},
       {},
       false,
       edges + "1: nodes 3 and 3 are one node, so the entry has no edge",
       {},
       {T, 0}},
      {"ends on no common grid line",
       {Traction(1, 7), Traction(1, 5)},
       {},
       false,
       edges + "2: nodes 1 and 5 are not on one master grid line",
       {},
       {T, 1}},
      {"an edge beside no existing block",
       {},
       {Kinematic(1, 4)},
       true,
       edges + "1: the edge from node 1 to node 4 has no existing block beside it",
       {},
       {K, 0}},
      {"the kinematic list is judged when the tractions pass",
       {Traction(1, 7)},
       {Kinematic(2, 5), Kinematic(3, 1), Kinematic(2, 9)},
       false,
       edges + "3: nodes 2 and 9 are not on one master grid line",
       {},
       {K, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TModel m = GridWithATraction();
    // Giving block 1 material 0 and rebuilding the mesh leaves the edge from node 1 to node 4,
    // which borders only block 1, with no existing block beside it.
    if (c.BlockOneGone) {
      m.GridBlocks[0].Material = 0;
      RebuildMesh(m);
    }
    // Taken after the setup, so the altered grid and the old traction are what a refusal must
    // leave as they were.
    const TModelSnapshot before(m);
    session::TProjectSession session(m);
    const session::TBoundaryVerdict verdict =
        session::ApplyBoundaries(session, c.Tractions, c.Kinematics);
    EXPECT_FALSE(verdict.Applied());
    EXPECT_EQ(verdict.Refusal, c.Refusal);
    ASSERT_EQ(verdict.BadEnd.has_value(), c.BadEnd.has_value());
    if (c.BadEnd) {
      EXPECT_EQ(verdict.BadEnd->List, c.BadEnd->List);
      EXPECT_EQ(verdict.BadEnd->Index, c.BadEnd->Index);
      EXPECT_EQ(verdict.BadEnd->End, c.BadEnd->End);
    }
    // Every refusal names a row, including those with no BadEnd.
    ASSERT_TRUE(verdict.Row.has_value());
    EXPECT_EQ(verdict.Row->List, c.Row.List);
    EXPECT_EQ(verdict.Row->Index, c.Row.Index);
    EXPECT_EQ(TModelSnapshot(m), before);
    // A refusal leaves the session marked saved.
    EXPECT_TRUE(session.ProjectSaved());
  }
}

TEST(BoundaryEditTest, CodesZeroAndOneAreTaken) {
  // All four pairs of 0 and 1 pass and are stored unchanged; the refusal cases show 2, -1, 5 and 7
  // turned away.
  for (const auto& [iu, iv] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
    TModel m = GridWithATraction();
    session::TProjectSession session(m);
    EXPECT_TRUE(session::ApplyBoundaries(session, {}, {Coded(iu, iv)}).Applied()) << iu << iv;
    ASSERT_EQ(m.KinematicValues.size(), 1u);
    EXPECT_EQ(m.KinematicValues[0].iu, iu);
    EXPECT_EQ(m.KinematicValues[0].iv, iv);
  }
}

} // namespace
} // namespace orvane::testing
