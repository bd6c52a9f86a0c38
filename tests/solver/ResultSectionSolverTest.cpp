// A section through what the solver computed: a confined column under its
// weight and a top pressure, which the six-node triangle holds exactly, so
// that the stress along any line in it is known in closed form.

#include "SolverJob.h"
#include "common/TempFolder.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultLoad.h"
#include "analysis/ResultSection.h"
#include "analysis/ResultTable.h"
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orvanesolve::testing {
namespace {

using orvane::testing::TTempFolder;

constexpr double kE = 2.0e5, kNu = 0.3, kGamma = 20.0, kH = 6.0, kQ = 150.0;

double Sy(double y) {
  return -kGamma * (kH - y) - kQ;
}

// The column of the analytic cases, its nodes moved when `distortion` > 0;
// solved, and read back as the viewer reads it.
orvane::TResultData SolvedColumn(const TTempFolder& folder, double distortion) {
  const TGrid grid{3, 8, 2.0, kH};
  TJob job = GridJob(grid);
  job.Materials = {{kE, kNu, kGamma}};
  if (distortion > 0.0)
    Distort(job, grid, distortion, 7, true);
  for (int j = 0; j < grid.Rows(); ++j)
    for (int i = 0; i < grid.Columns(); ++i) {
      TJobNode& n = job.Nodes[static_cast<std::size_t>(grid.Node(i, j))];
      if (i == 0 || i == grid.Columns() - 1)
        n.CodeX = 0;
      if (j == 0)
        n.CodeX = n.CodeY = 0;
    }
  LoadBottomOrTop(job, grid, grid.Rows() - 1, -1, kQ, 0.0);
  WriteJob(job, folder.Path());
  const TResult r = RunSolver(folder.Path());
  EXPECT_EQ(r.Process.status, 0) << r.Process.out << r.Process.err;
  orvane::TAnalysisPaths paths;
  paths.NodeFile = folder / "data.nnd";
  paths.ElementFile = folder / "data.iel";
  paths.ResultFile = folder / "data.plr";
  return orvane::LoadResultSet(paths);
}

TEST(ResultSectionOfTheSolver, TheConfinedColumnsStressAlongLines) {
  for (const double distortion : {0.0, 0.3}) {
    TTempFolder folder;
    const orvane::TResultData data = SolvedColumn(folder, distortion);
    ASSERT_FALSE(data.ResultElements.empty());
    const double scale = std::abs(Sy(0.0));
    // Vertical, slanted, and from outside to outside across the whole height.
    const double lines[][4] = {{0.7, 0.0, 0.7, kH}, {0.1, 0.2, 1.9, 5.9}, {1.3, -1.0, 1.3, 7.0}};
    for (const auto& l : lines) {
      const orvane::TSection s = orvane::SampleSection(data, l[0], l[1], l[2], l[3]);
      ASSERT_GE(s.Samples.size(), 200u);
      std::size_t inside = 0;
      for (const orvane::TSectionSample& p : s.Samples) {
        if (!p.Inside)
          continue;
        ++inside;
        ASSERT_EQ(p.Columns.size(), 8u);
        EXPECT_NEAR(p.Columns[5], Sy(p.Y), 1e-9 * scale)
            << "distortion " << distortion << " at " << p.X << ", " << p.Y;
        EXPECT_NEAR(p.Columns[4], kNu / (1 - kNu) * Sy(p.Y), 1e-9 * scale);
        EXPECT_NEAR(p.Columns[6], 0.0, 1e-9 * scale);
      }
      EXPECT_GE(inside, 150u);
    }
  }
}

TEST(ResultSectionOfTheSolver, TheTableGivesTheSolversValuesBack) {
  TTempFolder folder;
  const orvane::TResultData data = SolvedColumn(folder, 0.3);
  const std::string table = orvane::ResultTableCsv(data, false);
  std::size_t at = table.find("\r\n") + 2;
  for (std::size_t node = 0; node < data.ResultNodes.size(); ++node) {
    const std::size_t end = table.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = table.substr(at, end - at);
    at = end + 2;
    std::size_t cell = 0, from = 0;
    for (;;) {
      const std::size_t comma = line.find(',', from);
      const std::string text = line.substr(from, comma - from);
      if (cell >= 3) {
        double value = 0.0;
        ASSERT_TRUE(orvane::ParseReal(text, value)) << text;
        EXPECT_EQ(value, data.ResultValues[node][cell - 3]) << "node " << node + 1;
      }
      ++cell;
      if (comma == std::string::npos)
        break;
      from = comma + 1;
    }
    EXPECT_EQ(cell, 3u + 8u);
  }
  EXPECT_EQ(at, table.size());
}

} // namespace
} // namespace orvanesolve::testing
