// The node editor's apply step, without its window.

#include "session/NodeEdit.h"
#include "common/ModelFixtures.h"
#include "tests/session/ModelSnapshot.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvane::testing {
namespace {

// Master node 4 is read back at index 3, so node numbers are one-based. Only the shaped position
// takes the new coordinates, and the unshaped grid position of 1.0 stays. The master's sub-node,
// found through its one-based SubElementNode, shows the rebuilt mesh, and node 3 must not have
// moved.
TEST(NodeEditTest, AMovedNodeMovesItsMeshNodeWhateverShapeItGives) {
  // Negative coordinates and a fold of the block over its neighbour are taken.
  for (const auto& [x, y] : {std::pair{-1.0, 9.0}, std::pair{5.0, -2.0}}) {
    TModel m = MakeGrid(2, 1);
    session::TProjectSession session(m);
    const TMasterNode unmoved = m.MasterNodes[2];
    const session::TEditVerdict verdict = session::MoveMasterNode(session, 4, x, y);
    EXPECT_TRUE(verdict.Applied());
    EXPECT_FALSE(verdict.ForcesBoundaryEdit);
    EXPECT_FALSE(session.ProjectSaved());
    const TMasterNode& moved = m.MasterNodes[3];
    EXPECT_EQ(moved.ShapedX, x);
    EXPECT_EQ(moved.ShapedY, y);
    EXPECT_EQ(moved.UnshapedX, 1.0) << "the grid position stays";
    const TSubNode& sub = m.SubNodes.at(static_cast<std::size_t>(moved.SubElementNode) - 1);
    EXPECT_EQ(sub.ShapedX, x) << "the mesh was rebuilt";
    EXPECT_EQ(sub.ShapedY, y);
    EXPECT_EQ(m.MasterNodes[2].ShapedX, unmoved.ShapedX);
    EXPECT_EQ(m.MasterNodes[2].ShapedY, unmoved.ShapedY);
  }
}

TEST(NodeEditTest, ANumberThatNamesNoMasterNodeRaisesAndChangesNothing) {
  // Both 0 and -1 lie below the one-based numbers and 7 lies past the 2 x 1 grid's last node. Each
  // throws out_of_range, the snapshot shows no file text or mesh size changed, and the saved mark
  // stays.
  for (const std::int32_t node : {0, -1, 7}) {
    SCOPED_TRACE(node);
    TModel m = MakeGrid(2, 1);
    const TModelSnapshot before(m);
    session::TProjectSession session(m);
    EXPECT_THROW(session::MoveMasterNode(session, node, 1.0, 1.0), std::out_of_range);
    EXPECT_EQ(TModelSnapshot(m), before);
    EXPECT_TRUE(session.ProjectSaved());
  }
}

} // namespace
} // namespace orvane::testing
