// The figures orvane-batch and the message line take from the last line of
// an elasto-plastic solve and of a safety run.

#include "analysis/SolverDoneLine.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

// Takes the load factor as the text written and the step and point counts as integers.
TEST(SolverDoneLine, AnElastoPlasticSolvesFigures) {
  const auto end = ParsePlasticSolveEnd(
      "done: 174 nodes, 70 elements, load factor 1 reached in 14 steps, 37 of 210 integration "
      "points yielded, solved in 3.5 s\r\n");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->LoadFactor, "1");
  EXPECT_EQ(end->Steps, 14);
  EXPECT_EQ(end->Yielded, 37);
  EXPECT_EQ(end->IntegrationPoints, 210);

  // A line with no line end and a load factor below 1 is still read.
  const auto partial = ParsePlasticSolveEnd("done: 9 nodes, 2 elements, load factor 0.8375 "
                                            "reached in 3 steps, 0 of 6 integration points "
                                            "yielded, solved in 0.01 s");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->LoadFactor, "0.8375");
  EXPECT_EQ(partial->Yielded, 0);
}

TEST(SolverDoneLine, OtherLinesAreNotTakenForAPlasticSolve) {
  // Each line lacks one part of the expected shape: a direct solve, another prefix, a non-numeric
  // factor, a negative count, a missing word, a safety run or nothing at all.
  for (const char* line : {
           "done: 174 nodes, 70 elements, direct, solved in 1.25 s",
           "progress: load factor 1 reached in 14 steps, 37 of 210 integration points yielded",
           "done: load factor x reached in 14 steps, 37 of 210 integration points yielded",
           "done: load factor 1 reached in 14 steps, -3 of 210 integration points yielded",
           "done: load factor 1 reached in 14 steps, 37 of 210 integration points",
           "done: factor of safety 1.39, bracket 1.39 1.3925, 9 trials, solved in 12.5 s",
           "",
       })
    EXPECT_FALSE(ParsePlasticSolveEnd(line)) << line;
}

TEST(SolverDoneLine, ASafetyRunsFactorBracketAndTrials) {
  // A lone "\n" line end is accepted as well as "\r\n".
  const auto end =
      ParseSafetyRunEnd("done: factor of safety 1.39, bracket 1.39 1.3925, 9 trials, solved in "
                        "12.5 s\n");
  ASSERT_TRUE(end);
  // The factor and the bracket ends are kept as the text that was written.
  EXPECT_EQ(end->Factor, "1.39");
  EXPECT_EQ(end->BracketLow, "1.39");
  EXPECT_EQ(end->BracketHigh, "1.3925");
  EXPECT_EQ(end->Trials, 9);
  // Rejected: another kind of solve, a non-numeric factor, a missing bracket, a one-number
  // bracket, a progress line and an error line.
  for (const char* line : {
           "done: 174 nodes, 70 elements, direct, solved in 1.25 s",
           "done: factor of safety high, bracket 1.39 1.3925, 9 trials, solved in 1 s",
           "done: factor of safety 1.39 maybe, 9 trials, solved in 1 s",
           "done: factor of safety 1.39, bracket 1.39, 9 trials, solved in 1 s",
           "progress: factor of safety 1.39",
           "error: the factor of safety needs a Mohr-Coulomb material",
       })
    EXPECT_FALSE(ParseSafetyRunEnd(line)) << line;
}

} // namespace
} // namespace orvane::testing
