// The file a factor-of-safety run leaves beside its result, and whether the
// result on disk is that run's.

#include "AnalysisFixtures.h"

#include "analysis/ResultLoad.h"
#include "analysis/SafetyResult.h"
#include "model/InOutError.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvane::testing {
namespace {

// A header, three trial lines, then the factor and a bracket whose low end equals the factor.
constexpr const char* kSafetyText = "F converged steps newton_iterations largest_displacement\r\n"
                                    "1 yes 6 21 0.0123\r\n"
                                    "2 no 9 40 0.0567\r\n"
                                    "1.5 yes 8 33 0.0301\r\n"
                                    "factor_of_safety 1.39\r\n"
                                    "bracket 1.39 1.3925\r\n";

TEST(SafetyResult, ReadsTheTrialsTheFactorAndTheBracket) {
  const TSafetyResult r = ParseSafetyText(kSafetyText, "out/safety.txt");
  ASSERT_EQ(r.Trials.size(), 3u);
  EXPECT_EQ(r.Trials[1].Factor, 2.0);
  EXPECT_FALSE(r.Trials[1].Converged);
  EXPECT_EQ(r.Trials[1].Steps, 9);
  EXPECT_EQ(r.Trials[1].NewtonIterations, 40);
  EXPECT_EQ(r.Trials[1].LargestDisplacement, 0.0567);
  EXPECT_TRUE(r.Trials[2].Converged);
  EXPECT_EQ(r.Factor, 1.39);
  EXPECT_EQ(r.BracketLow, 1.39);
  EXPECT_EQ(r.BracketHigh, 1.3925);

  // Line feeds alone and a missing last line end read the same.
  std::string lf = kSafetyText;
  // Removes every carriage return; pop_back then drops the final line feed.
  for (std::size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r'))
    lf.erase(at, 1);
  lf.pop_back();
  const TSafetyResult same = ParseSafetyText(lf, "out/safety.txt");
  EXPECT_EQ(same.Trials.size(), 3u);
  EXPECT_EQ(same.BracketHigh, 1.3925);
}

TEST(SafetyResult, RefusesAFileThatIsNotASafetyRunsNamingTheLine) {
  const std::string header = "F converged steps newton_iterations largest_displacement\r\n";
  const std::string end = "factor_of_safety 1.39\r\nbracket 1.39 1.3925\r\n";
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"", "s.txt: line 1: no factor_of_safety"},
      {"1 yes 6 21 0.1\r\n" + end, "s.txt: line 1: the first line must be"},
      {header + "1 maybe 6 21 0.1\r\n" + end, "s.txt: line 2: expected \"F yes|no"},
      {header + "1 yes 6 0.1\r\n" + end, "s.txt: line 2: expected \"F yes|no"},
      {header + "1,5 yes 6 21 0.1\r\n" + end, "s.txt: line 2: \"1,5\" is not a number"},
      {header + "1 yes -6 21 0.1\r\n" + end, "s.txt: line 2: \"-6\" is not a count"},
      {header + "factor_of_safety 1.39\r\n", "s.txt: line 3: no bracket"},
      {header + "bracket 1.39 1.3925\r\n", "s.txt: line 3: no factor_of_safety"},
      {header + "factor_of_safety 1.4\r\nbracket 1.39 1.3925\r\n",
       "s.txt: line 4: the factor of safety is not the bracket's low end"},
      {header + "factor_of_safety 1.39\r\nbracket 1.3925 1.39\r\n",
       "s.txt: line 3: the bracket's low end lies above its high end"},
      {header + end + "1 yes 6 21 0.1\r\n", "s.txt: line 4: a trial after the factor"},
      {header + end + end, "s.txt: line 4: expected one \"factor_of_safety F\""},
  };
  // Only the start of the message is compared, so text after the prefix may vary.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseSafetyText(c.text, "s.txt");
      ADD_FAILURE() << "read";
    } catch (const EProjectError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
    }
  }
  // A file that cannot be opened raises EInOutError, not the parse error.
  EXPECT_THROW(ReadSafetyFile("/nonexistent/safety.txt"), EInOutError);
}

class SafetyBesideResult : public ::testing::Test {
protected:
  void SetUp() override {
    // Six nodes and one six-node element of material 1, with a result file of six rows.
    WriteBytes(paths.NodeFile,
               "0 0 1 1\r\n2 0 1 1\r\n2 2 1 1\r\n1 0 1 1\r\n2 1 1 1\r\n1 1 1 1\r\n");
    WriteBytes(paths.ElementFile, "1 2 3 4 5 6 1\r\n");
    WriteBytes(paths.ResultFile, Rows(9));
  }
  // Builds six rows, one per node, each holding columns copies of 0.5 separated by single spaces.
  static std::string Rows(int columns) {
    std::string row;
    for (int k = 0; k < columns; ++k)
      row += k == 0 ? "0.5" : " 0.5";
    std::string rows;
    for (int n = 0; n < 6; ++n)
      rows += row + "\r\n";
    return rows;
  }
  // Sets a file's time against the result file's, in seconds.
  void Age(const std::string& path, int seconds) {
    // A positive seconds value makes the file newer than the result file, and a negative one makes
    // it older.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(paths.ResultFile) +
                                               std::chrono::seconds(seconds));
  }
  // Members are built in declaration order, so work exists before paths and safety are taken from
  // it.
  TWorkFolder work;
  TAnalysisPaths paths = work.Paths();
  std::string safety = SafetyFileFor(paths);
};

TEST_F(SafetyBesideResult, TheFactorComesWithTheResultOnlyWhileTheyBelongTogether) {
  // The safety file sits in the result's folder, under a fixed name.
  EXPECT_EQ(safety, work.Path().string() + "/out/safety.txt");
  EXPECT_FALSE(FactorOfSafetyFor(paths)) << "an ordinary result";
  EXPECT_FALSE(LoadResultSet(paths).FactorOfSafety);

  WriteBytes(safety, kSafetyText);
  // Equal times still count as one run.
  Age(safety, 0);
  EXPECT_EQ(FactorOfSafetyFor(paths), 1.39) << "written together";
  Age(safety, 5);
  EXPECT_EQ(FactorOfSafetyFor(paths), 1.39);
  EXPECT_EQ(LoadResultSet(paths, TResultQuantityId::PlasticStrain).FactorOfSafety, 1.39);

  // A later ordinary result (a solver that does not clear it) beside an old
  // safety file.
  Age(safety, -5);
  EXPECT_FALSE(FactorOfSafetyFor(paths));
  EXPECT_FALSE(LoadResultSet(paths).FactorOfSafety);

  // A safety file that does not read hides the factor, not the result.
  WriteBytes(safety, "factor_of_safety 1.39\r\n");
  Age(safety, 5);
  EXPECT_FALSE(FactorOfSafetyFor(paths));
  EXPECT_EQ(LoadResultSet(paths).ResultValues.size(), 6u);
}

TEST_F(SafetyBesideResult, ElasticAndPlasticResultsLoadForTheQuantitiesTheyCarry) {
  enum class TOutcome { Loaded, Refused };
  const struct {
    int columns;
    TResultQuantityId quantity;
    TOutcome outcome;
  } cases[] = {
      {8, TResultQuantityId::VonMisesStress, TOutcome::Loaded},
      {9, TResultQuantityId::VonMisesStress, TOutcome::Loaded},
      {9, TResultQuantityId::PlasticStrain, TOutcome::Loaded},
      {8, TResultQuantityId::PlasticStrain, TOutcome::Refused},
      {2, TResultQuantityId::PlasticStrain, TOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " columns, quantity " +
                 std::to_string(static_cast<int>(c.quantity)));
    WriteBytes(paths.ResultFile, Rows(c.columns));
    try {
      const TResultData data = LoadResultSet(paths, c.quantity);
      EXPECT_EQ(c.outcome, TOutcome::Loaded);
      EXPECT_EQ(data.ResultValues.front().size(), static_cast<std::size_t>(c.columns));
    } catch (const EProjectError& error) {
      EXPECT_EQ(c.outcome, TOutcome::Refused);
      // The message names the count found and the 9 needed.
      EXPECT_EQ(std::string(error.what()), "The result file has " + std::to_string(c.columns) +
                                               " columns, fewer than the 9 needed");
    }
  }
}

} // namespace
} // namespace orvane::testing
