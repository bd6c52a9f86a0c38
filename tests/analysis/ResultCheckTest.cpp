/*
 * Checks ResultMismatch, which compares a result set against its node count and a needed number of
 * columns and returns the text of the first problem it finds, or an empty string when the set
 * fits. Each case starts from the same fitting set, spoils one part of it through a function
 * pointer, then compares the returned message exactly.
 */
#include "analysis/ResultCheck.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Three nodes, one triangle on them, a result of three rows by two columns.
TResultData Fitting() {
  TResultData data;
  data.ResultNodes.resize(3);
  // One triangle on nodes 1 to 3 with material 1. Node numbers count from 1, so 0 and 4 both fall
  // outside a three-node file.
  data.ResultElements = {{1, 2, 3, 1, 2, 3, 1}};
  data.ResultValues = {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}};
  return data;
}

// A case: the step that spoils the fitting set, the columns asked for, and the exact message
// expected.
struct TMismatchCase {
  const char* name;
  void (*spoil)(TResultData&);
  std::int32_t columnsNeeded;
  const char* message; // empty: it fits
};

class ResultMismatchTest : public ::testing::TestWithParam<TMismatchCase> {};

TEST_P(ResultMismatchTest, NamesTheFirstProblem) {
  TResultData data = Fitting();
  GetParam().spoil(data);
  EXPECT_EQ(ResultMismatch(data, GetParam().columnsNeeded), GetParam().message);
}

// The case name becomes the test name, so it has to stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultMismatchTest,
    ::testing::Values(
        TMismatchCase{"Fits", [](TResultData&) {}, 2, ""},
        TMismatchCase{"MoreRowsThanNodesFit",
                      [](TResultData& d) {
                        // A fourth row for three nodes is accepted, as the empty message shows:
                        // only too few rows are refused.
                        d.ResultValues.push_back({0.7, 0.8});
                      },
                      2, ""},
        TMismatchCase{"FewerRowsThanNodes", [](TResultData& d) { d.ResultValues.pop_back(); }, 1,
                      "The result file has 2 rows for 3 nodes"},
        TMismatchCase{"PartialRun", [](TResultData& d) { d.ResultValues.clear(); }, 1,
                      "The result file has 0 rows for 3 nodes"},
        TMismatchCase{"TooFewColumns", [](TResultData&) {}, 3,
                      "The result file has 2 columns, fewer than the 3 needed"},
        TMismatchCase{"RaggedRow", [](TResultData& d) { d.ResultValues[2].pop_back(); }, 2,
                      "The result file has 1 columns, fewer than the 2 needed"},
        TMismatchCase{"NodeBeyondTheNodeFile",
                      [](TResultData& d) {
                        // The added second element names node 4, so the message counts elements
                        // from 1 and names the node that lies out of range.
                        d.ResultElements.push_back({1, 2, 4, 1, 2, 3, 1});
                      },
                      1,
                      "Element 2 of the element file names node 4, but the node file has 3 nodes"},
        TMismatchCase{"NodeZero", [](TResultData& d) { d.ResultElements[0].Mid31 = 0; }, 1,
                      "Element 1 of the element file names node 0, but the node file has 3 nodes"},
        TMismatchCase{"EmptyMeshNeedsNoColumns", [](TResultData& d) { d = {}; }, 2, ""}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace orvane
