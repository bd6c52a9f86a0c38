// A whole result set read and checked in one call: the batch commands and
// the viewer get the same refusals, of the same kinds.

#include "AnalysisFixtures.h"

#include "analysis/ResultLoad.h"
#include "model/InOutError.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

// How one load ended: data returned, or which of the two exception types escaped.
enum class TOutcome { Loaded, InOutError, ProjectError };

TEST(LoadResultSet, ReadsTheThreeFilesAndRefusesASetThatDoesNotFitTheQuantity) {
  // Six nodes and one six-node element on them. Each line ends in CR LF, the form the readers
  // treat as a line end.
  const char* const nodes = "0 0 1 1\r\n2 0 1 1\r\n2 2 1 1\r\n1 0 1 1\r\n2 1 1 1\r\n1 1 1 1\r\n";
  const char* const element = "1 2 3 4 5 6 1\r\n";
  // One value per row for all six nodes: enough for the mesh alone and for a one-column quantity,
  // too few for those needing two or eight columns.
  const std::string oneColumn = "0.5\r\n0.5\r\n0.5\r\n0.5\r\n0.5\r\n0.5\r\n";
  const struct {
    const char* name;
    std::string values;
    TResultQuantityId quantity;
    TOutcome outcome;
  } cases[] = {
      {"the mesh alone needs no column", oneColumn, TResultQuantityId::None, TOutcome::Loaded},
      {"Pressure needs one", oneColumn, TResultQuantityId::Pressure, TOutcome::Loaded},
      {"Energy needs two", oneColumn, TResultQuantityId::Energy, TOutcome::ProjectError},
      {"the solver's quantities need eight", oneColumn, TResultQuantityId::StressX,
       TOutcome::ProjectError},
      {"a row short", "0.5\r\n", TResultQuantityId::None, TOutcome::ProjectError},
      {"not a number", "0.5\r\nx\r\n", TResultQuantityId::None, TOutcome::InOutError},
  };
  // The node and element files are written once; each case rewrites only the result file.
  TWorkFolder work;
  const TAnalysisPaths paths = work.Paths();
  WriteBytes(paths.NodeFile, nodes);
  WriteBytes(paths.ElementFile, element);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(paths.ResultFile, c.values);
    TOutcome outcome = TOutcome::Loaded;
    // EInOutError is caught before EProjectError, so a number that cannot be read is recorded as
    // its own outcome.
    try {
      const TResultData data = LoadResultSet(paths, c.quantity);
      EXPECT_EQ(data.ResultNodes.size(), 6u);
      EXPECT_EQ(data.ResultElements.size(), 1u);
      EXPECT_EQ(data.ResultValues.size(), 6u);
    } catch (const EInOutError&) {
      outcome = TOutcome::InOutError;
    } catch (const EProjectError&) {
      outcome = TOutcome::ProjectError;
    }
    EXPECT_EQ(outcome, c.outcome);
  }
}

} // namespace
} // namespace orvane::testing
