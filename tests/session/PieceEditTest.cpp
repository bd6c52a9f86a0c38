// The piece editor's apply step, without its window.

#include "session/PieceEdit.h"
#include "common/ModelFixtures.h"
#include "tests/session/ModelSnapshot.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvane::testing {
namespace {

// Each case sets one material per block of a 3 x 1 grid. ExistingBlocks then lists the one-based
// numbers of the blocks that keep a usable material. In {1, 2, 1}, material 2 lies beyond the
// grid's materials, so block 2 drops out and {1, 3} remains.
TEST(PieceEditTest, NewMaterialsDecideWhichBlocksExistAndForceABoundaryEdit) {
  struct TCase {
    std::vector<std::int32_t> Materials;
    TIntArray Existing;
  };
  // Material 0 and a number beyond the materials both leave a block out.
  const TCase cases[] = {{{1, 1, 1}, {1, 2, 3}}, {{0, 1, 0}, {2}}, {{1, 2, 1}, {1, 3}}};
  for (const TCase& c : cases) {
    TModel m = MakeGrid(3, 1);
    session::TProjectSession session(m);
    const session::TEditVerdict verdict = session::ApplyBlockMaterials(session, c.Materials);
    EXPECT_TRUE(verdict.Applied());
    // Every applied list here asks for a boundary edit, including {1, 1, 1}, which keeps all three
    // blocks.
    EXPECT_TRUE(verdict.ForcesBoundaryEdit);
    EXPECT_FALSE(session.ProjectSaved());
    for (std::size_t k = 0; k < c.Materials.size(); ++k)
      EXPECT_EQ(m.GridBlocks[k].Material, c.Materials[k]);
    EXPECT_EQ(m.ExistingBlocks, c.Existing);
  }
}

TEST(PieceEditTest, AListThatIsNotOnePerBlockRaisesAndChangesNothing) {
  // Two or four entries for three blocks throw out_of_range, and the snapshot and saved mark show
  // the model was not touched.
  for (const std::vector<std::int32_t>& materials :
       {std::vector<std::int32_t>{0, 0}, std::vector<std::int32_t>{0, 0, 0, 0}}) {
    TModel m = MakeGrid(3, 1);
    const TModelSnapshot before(m);
    session::TProjectSession session(m);
    EXPECT_THROW(session::ApplyBlockMaterials(session, materials), std::out_of_range);
    EXPECT_EQ(TModelSnapshot(m), before);
    EXPECT_TRUE(session.ProjectSaved());
  }
}

TEST(PieceEditTest, ANegativeMaterialNumberIsRefusedNamingItsRowAndChangesNothing) {
  struct TCase {
    std::vector<std::int32_t> Materials;
    const char* Refusal;
  };
  // The refusal names the one-based row of the negative entry. INT32_MIN is written as -2147483647
  // - 1 because 2147483648 does not fit an int literal. A refusal returns in the verdict instead
  // of throwing, asks for no boundary edit and leaves the model and saved mark as they were.
  const TCase cases[] = {
      {{-1, 1}, "Invalid Input\nRow 1: the material number must be 0 or more"},
      {{1, -2147483647 - 1}, "Invalid Input\nRow 2: the material number must be 0 or more"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Refusal);
    TModel m = MakeGrid(2, 1);
    const TModelSnapshot before(m);
    session::TProjectSession session(m);
    const session::TEditVerdict verdict = session::ApplyBlockMaterials(session, c.Materials);
    EXPECT_EQ(verdict.Refusal, c.Refusal);
    EXPECT_FALSE(verdict.ForcesBoundaryEdit);
    EXPECT_EQ(TModelSnapshot(m), before);
    EXPECT_TRUE(session.ProjectSaved());
  }
}

} // namespace
} // namespace orvane::testing
