/*
 * Checks splitting a grid number into its (i, j) place and joining it back, and the range check on
 * material numbers.
 */
#include "model/Numbering.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The cases fit n = (i - 1) * c + j with j from 1 to c: c = 3, n = 7 splits into i = 3, j = 1, and
// GridNumber gives 2 * 3 + 1 = 7.
TEST(GridNumber, SplitIsItsInverse) {
  struct Case {
    std::int32_t c, n, i, j;
  } const cases[] = {{3, 6, 2, 3}, {3, 7, 3, 1}, {1, 5, 5, 1}, {4, 1, 1, 1}, {4, 4, 1, 4}};
  for (const Case& k : cases) {
    const TGridPlace p = SplitGridNumber(k.c, k.n);
    EXPECT_EQ(p.i, k.i) << "c=" << k.c << " n=" << k.n;
    EXPECT_EQ(p.j, k.j) << "c=" << k.c << " n=" << k.n;
    EXPECT_EQ(GridNumber(k.c, p.i, p.j), k.n);
  }
}

// A material number is valid from 1 to MaterialCount, and 255 caps it even when the count is 300.
TEST(IsExistingMaterial, HoldsFromOneToTheCountAndNeverAbove255) {
  TModel m;
  m.MaterialCount = 3;
  EXPECT_FALSE(IsExistingMaterial(m, 0));
  EXPECT_TRUE(IsExistingMaterial(m, 1));
  EXPECT_TRUE(IsExistingMaterial(m, 3));
  EXPECT_FALSE(IsExistingMaterial(m, 4));
  EXPECT_FALSE(IsExistingMaterial(m, -1));
  m.MaterialCount = 300;
  EXPECT_TRUE(IsExistingMaterial(m, 255));
  EXPECT_FALSE(IsExistingMaterial(m, 256));
}

} // namespace
} // namespace orvane
