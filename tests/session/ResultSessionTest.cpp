// The result set the viewer shows, held by the session: a reload replaces it
// whole or not at all, and results are refused for any model state other
// than the one their analysis input was written for.

#include "session/ResultSession.h"
#include "model/InOutError.h"
#include "session/ProjectSession.h"
#include "tests/analysis/AnalysisFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace orvane::testing {
namespace {

using session::TProjectSession;
using session::TResultSession;

// Every number of a set, so that two sets compare whole.
std::string Dump(const TResultData& d) {
  // Writes every node, element and value row in a fixed order, so equal dumps mean equal sets.
  std::ostringstream out;
  for (const TResultNode& n : d.ResultNodes)
    out << n.X << ' ' << n.Y << ' ' << n.iu << ' ' << n.iv << '\n';
  for (const TResultElement& e : d.ResultElements)
    out << e.Corner1 << ' ' << e.Corner2 << ' ' << e.Corner3 << ' ' << e.Mid12 << ' ' << e.Mid23
        << ' ' << e.Mid31 << ' ' << e.Material << '\n';
  for (const T1DFloats& row : d.ResultValues) {
    for (const double v : row)
      out << v << ' ';
    out << '\n';
  }
  return out.str();
}

// One triangle of six nodes, and a second set of two triangles that share
// no number with it.
const char* const kOneNodes = "0 0 1 1\r\n2 0 1 1\r\n2 2 1 1\r\n1 0 1 1\r\n2 1 1 1\r\n1 1 1 1\r\n";
const char* const kOneElements = "1 2 3 4 5 6 1\r\n";
const char* const kOneValues = "0 5\r\n0 5\r\n0 5\r\n0 5\r\n0 5\r\n0 5\r\n";
// The second set has different coordinates, codes, materials and values, so a set kept from the
// first read shows in the dump.
const char* const kTwoNodes = "0 0 0 0\r\n4 0 0 0\r\n4 4 0 0\r\n2 0 0 0\r\n4 2 0 0\r\n2 2 0 0\r\n"
                              "0 4 0 0\r\n0 2 0 0\r\n";
const char* const kTwoElements = "1 2 3 4 5 6 2\r\n1 3 7 6 7 8 2\r\n";
const char* const kTwoValues = "1 9\r\n1 9\r\n1 9\r\n1 9\r\n1 9\r\n1 9\r\n1 9\r\n1 9\r\n";

class ResultSessionTest : public ::testing::Test {
protected:
  void Write(const std::string& nodes, const std::string& elements, const std::string& values) {
    WriteBytes(work_.Paths().NodeFile, nodes);
    WriteBytes(work_.Paths().ElementFile, elements);
    WriteBytes(work_.Paths().ResultFile, values);
  }
  // Reload always passes kState, so each test decides whether results match through InputWritten.
  std::string Reload(TResultQuantityId quantity = TResultQuantityId::Energy) {
    return results_.Reload(work_.Paths(), quantity, kState);
  }
  static constexpr std::uint64_t kState = 7;
  TWorkFolder work_;
  TResultSession results_;
};

TEST_F(ResultSessionTest, AReloadThatFailsOnAnyFileKeepsTheWholePreviousSet) {
  const struct {
    const char* name;
    std::string nodes, elements, values;
    std::string message;
  } cases[] = {
      // The first two files are good and new: only the third is wrong.
      {"a comma in the result file", kTwoNodes, kTwoElements, "1,5 9\r\n", "Invalid numeric input"},
      {"too few rows", kTwoNodes, kTwoElements, "1 9\r\n",
       "The result file has 1 rows for 8 nodes"},
      {"one column for Energy", kTwoNodes, kTwoElements, "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n",
       "The result file has 1 columns, fewer than the 2 needed"},
      {"an element past the nodes", kTwoNodes, "1 2 3 4 5 9 2\r\n", kTwoValues,
       "Element 1 of the element file names node 9, but the node file has 8 nodes"},
      {"a bad node file", "0 0 x 1\r\n", kTwoElements, kTwoValues, "Invalid numeric input"},
  };
  // Input is recorded for kState first, so the reload is not refused as belonging to an older
  // state.
  results_.InputWritten(kState);
  Write(kOneNodes, kOneElements, kOneValues);
  ASSERT_EQ(Reload(), "");
  ASSERT_NE(results_.Current(), nullptr);
  const std::string previous = Dump(*results_.Current());
  // In each case the node and element files are new and valid until one file fails. Reload then
  // returns the message and still holds the first set whole.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.nodes, c.elements, c.values);
    EXPECT_EQ(Reload(), c.message);
    ASSERT_NE(results_.Current(), nullptr);
    EXPECT_EQ(Dump(*results_.Current()), previous);
  }
  Write(kTwoNodes, kTwoElements, kTwoValues);
  std::filesystem::remove(work_.Paths().ResultFile);
  // A missing result file gives "File not found" and keeps the previous set.
  EXPECT_EQ(Reload(), "File not found");
  EXPECT_EQ(Dump(*results_.Current()), previous);

  // A good full set then replaces the old one: eight nodes, with a first value of 1.
  Write(kTwoNodes, kTwoElements, kTwoValues);
  ASSERT_EQ(Reload(), "");
  EXPECT_EQ(results_.Current()->ResultNodes.size(), 8u);
  EXPECT_EQ(results_.Current()->ResultValues[0][0], 1.0);
}

TEST_F(ResultSessionTest, ResultsAreRefusedForAnyStateButTheAnalysedOneAndAfterAFailedSolve) {
  const std::string older = session::kResultsOfOlderState;
  const struct {
    const char* name;
    // Each case runs its events on a fresh result session; Unusable returns "" when results can be
    // shown and the reason otherwise.
    void (*events)(TResultSession&);
    std::uint64_t state;
    std::string why;
  } cases[] = {
      {"no input written", [](TResultSession&) {}, 3, older},
      {"input for this state", [](TResultSession& r) { r.InputWritten(3); }, 3, ""},
      {"input for another state", [](TResultSession& r) { r.InputWritten(3); }, 4, older},
      {"a write that did not end", [](TResultSession& r) { r.InputWritten(3), r.InputWriting(); },
       3, older},
      {"a failed solve",
       [](TResultSession& r) { r.InputWritten(3), r.SolveFailed("the structure is not held"); }, 3,
       "The last analysis failed: the structure is not held"},
      {"a failed solve, then new input",
       [](TResultSession& r) { r.InputWritten(3), r.SolveFailed("x"), r.InputWritten(4); }, 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TResultSession results;
    c.events(results);
    EXPECT_EQ(results.Unusable(c.state), c.why);
  }
}

TEST_F(ResultSessionTest, RefusedResultsTakeTheHeldSetAlong) {
  results_.InputWritten(kState);
  Write(kOneNodes, kOneElements, kOneValues);
  ASSERT_EQ(Reload(), "");
  // SolveFailed drops the held set, and a reload then returns the failure message.
  results_.SolveFailed("exit status 4");
  EXPECT_EQ(results_.Current(), nullptr);
  EXPECT_EQ(Reload(), "The last analysis failed: exit status 4");

  results_.InputWritten(kState);
  ASSERT_EQ(Reload(), "");
  // A reload for a different state than the one written is refused and also drops the held set.
  EXPECT_EQ(results_.Reload(work_.Paths(), TResultQuantityId::Energy, kState + 1),
            session::kResultsOfOlderState);
  EXPECT_EQ(results_.Current(), nullptr);
}

// The project session records the state its analysis input was written
// for: an edit makes the results older, its undo makes them current again,
// and another project never takes them over.
TEST(ProjectSessionResults, FollowTheModelStateTheInputWasWrittenFor) {
  TTempFolder folder;
  for (const auto& entry : std::filesystem::directory_iterator(ExamplesDir() + "/default1x1"))
    std::filesystem::copy_file(entry.path(), folder.Path() / entry.path().filename());
  TModel model;
  TProjectSession session(model);
  session.Reset();
  ASSERT_EQ(session.Open(folder / "default1x1.poj"), TOpenResult::Opened);
  TWorkFolder work;
  // Asks the session's results about the session's current model state.
  const auto unusable = [&] { return session.Results().Unusable(session.ModelState()); };
  EXPECT_EQ(unusable(), session::kResultsOfOlderState) << "nothing analysed yet";

  session.WriteAnalysisInput(work.Path().string());
  EXPECT_EQ(unusable(), "");
  // BeginChange and MarkChanged move the model state away from the analysed one, and Undo brings
  // it back.
  session.BeginChange("Node edit");
  session.MarkChanged();
  EXPECT_EQ(unusable(), session::kResultsOfOlderState);
  session.Undo();
  EXPECT_EQ(unusable(), "");

  // Opening the same files again gives a new state, so the earlier input does not count for it.
  ASSERT_EQ(session.Open(folder / "default1x1.poj"), TOpenResult::Opened);
  EXPECT_EQ(unusable(), session::kResultsOfOlderState) << "the project opened again is new";

  // A write that fails leaves input that belongs to no state.
  session.WriteAnalysisInput(work.Path().string());
  TTempFolder bare;
  EXPECT_THROW(session.WriteAnalysisInput(bare.Path().string()), EInOutError);
  EXPECT_EQ(unusable(), session::kResultsOfOlderState);
}

} // namespace
} // namespace orvane::testing
