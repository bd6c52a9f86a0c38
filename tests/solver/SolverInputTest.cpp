// orvanesolve reads data.nnd and data.iel through the same record readers as
// the result viewer, with its own checks on top: both see the same numbers,
// and only the solver refuses what it cannot compute with.

#include "solver/SolverInput.h"
#include "analysis/ResultReaders.h"
#include "solver/SolverError.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvanesolve {
namespace {

// Each test gets its own folder under the system temp directory, named by the run's random seed
// and the test name so tests do not share files; TearDown deletes it with its contents.
class SolverInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("orvane-solver-input-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Binary mode keeps "\r\n" as written; the temporary stream is flushed and closed at the end of
  // the statement, before the path is returned.
  std::string Put(const std::string& name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(SolverInputTest, NodesAndElementsReadAsTheViewerReadsThem) {
  // Tabs inside a line, text after the last number, an exponent.
  const std::string nodes = Put("data.nnd", "0.0\t0.0 0 0 rest\r\n2.5E+000 0 1 0\r\n"
                                            "0 1.25 1 1\r\n1.25 0 1 1\r\n1.25 0.625 1 1\r\n"
                                            "0 0.625 1 1\r\n");
  const std::string elements = Put("data.iel", "1 2 3 4 5 6 1 tail\r\n");

  orvane::TResultData viewer;
  orvane::ReadNodeFile(nodes, viewer);
  orvane::ReadElementFile(elements, viewer);
  // The same two files are read by the viewer's readers and by the solver's, and every value must
  // match exactly, not within a tolerance.
  const std::vector<TNode> solverNodes = ReadNodeFile(nodes, 6);
  const std::vector<TElement> solverElements = ReadElementFile(elements, 1, 6, 1);

  ASSERT_EQ(viewer.ResultNodes.size(), solverNodes.size());
  for (std::size_t k = 0; k < solverNodes.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(solverNodes[k].X, viewer.ResultNodes[k].X);
    EXPECT_EQ(solverNodes[k].Y, viewer.ResultNodes[k].Y);
    EXPECT_EQ(solverNodes[k].CodeX, viewer.ResultNodes[k].iu);
    EXPECT_EQ(solverNodes[k].CodeY, viewer.ResultNodes[k].iv);
  }
  ASSERT_EQ(viewer.ResultElements.size(), 1u);
  const orvane::TResultElement& e = viewer.ResultElements[0];
  // The viewer keeps the file's one-based node numbers while the solver stores them zero-based,
  // hence the minus one; the material number is kept as read by both.
  const std::array<std::int32_t, 6> oneBased{e.Corner1, e.Corner2, e.Corner3,
                                             e.Mid12,   e.Mid23,   e.Mid31};
  for (std::size_t k = 0; k < oneBased.size(); ++k)
    EXPECT_EQ(solverElements[0].Nodes[k], oneBased[k] - 1);
  EXPECT_EQ(solverElements[0].Material, e.Material);
}

struct TRefusal {
  const char* name;
  std::string nodes;
  std::string elements;
  std::string message;
};

class SolverInputRefusal : public SolverInputTest,
                           public ::testing::WithParamInterface<TRefusal> {};

// Each input is well formed for the viewer, which must not throw, while the solver must throw
// ESolverError; once the node file is refused the element file is never read.
TEST_P(SolverInputRefusal, WhatTheViewerReadsTheSolverMayStillRefuse) {
  const std::string nodes = Put("data.nnd", GetParam().nodes);
  const std::string elements = Put("data.iel", GetParam().elements);
  orvane::TResultData viewer;
  EXPECT_NO_THROW(orvane::ReadNodeFile(nodes, viewer));
  EXPECT_NO_THROW(orvane::ReadElementFile(elements, viewer));
  try {
    ReadNodeFile(nodes, 3);
    ReadElementFile(elements, 1, 3, 1);
    ADD_FAILURE() << "accepted";
  } catch (const ESolverError& e) {
    const std::string what = e.what();
    // Everything up to the last slash, the folder part, is cut off so only file name and reason
    // are compared; a message without a slash is compared whole.
    EXPECT_EQ(what.substr(what.rfind('/') + 1), GetParam().message);
  }
}

// Each case holds three nodes and one material, matching the 3 and 1 passed to the solver's
// readers, so node 4 and material 2 fall outside the ranges named in the messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolverInputRefusal,
    ::testing::Values(
        TRefusal{"CodeOutOfRange", "0 0 1 1\r\n1 0 1 3\r\n0 1 1 1\r\n", "1 2 3 1 2 3 1\r\n",
                 "data.nnd: node 2 carries the kinematic code 3; only 0 (held) and 1 (free) "
                 "are known"},
        TRefusal{"MidSideOutOfRange", "0 0 1 1\r\n1 0 1 1\r\n0 1 1 1\r\n", "1 2 3 1 2 4 1\r\n",
                 "data.iel: line 1 names node 4, outside 1..3"},
        TRefusal{"MaterialOutOfRange", "0 0 1 1\r\n1 0 1 1\r\n0 1 1 1\r\n", "1 2 3 1 2 3 2\r\n",
                 "data.iel: element 1 has material 2, outside 1..1"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace orvanesolve
