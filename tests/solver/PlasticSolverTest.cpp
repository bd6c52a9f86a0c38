// orvanesolve on jobs with Mohr-Coulomb soil, run as a real process: the
// load path with Newton's method, collapse, the nine result columns, the
// factor of safety and its file, the refusals, and two MPI ranks against one.

#include "SolverJob.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace orvanesolve::testing {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;

constexpr double kCohesion = 10.0;

// Half of a strip footing of half-width 1 on weightless undrained clay
// (phi = 0), by symmetry: 5 wide, 4 deep, cells of 0.5; rollers on both
// sides, held at the base, the footing's pressure `q` on the top two cells
// at the left. Prandtl's collapse pressure is (2 + pi) c.
TGrid FootingGrid() {
  return {10, 8, 5.0, 4.0};
}
TJob Footing(double q, double frictionAngle = 0.0, double weight = 0.0,
             double dilatancyAngle = 0.0) {
  const TGrid g = FootingGrid();
  TJob job = GridJob(g);
  job.Materials = {{1.0e5, 0.3, weight, 1, kCohesion, frictionAngle, dilatancyAngle}};
  for (int j = 0; j < g.Rows(); ++j)
    for (int i = 0; i < g.Columns(); ++i) {
      TJobNode& n = job.Nodes[static_cast<std::size_t>(g.Node(i, j))];
      if (j == 0)
        n.CodeX = n.CodeY = 0;
      if (i == 0 || i == g.Columns() - 1)
        n.CodeX = 0;
    }
  const int top = g.Rows() - 1;
  for (int i = 0; i < 4; i += 2)
    job.Edges.push_back({g.Node(i, top), g.Node(i + 1, top), g.Node(i + 2, top), -1, q, 0.0});
  return job;
}

std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n") {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t next = text.find(end, at);
    out.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos)
      break;
    at = next + end.size();
  }
  return out;
}

std::string LastLine(const std::string& out) {
  const std::vector<std::string> lines = Lines(out);
  return lines.empty() ? std::string() : lines.back();
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The Newton residuals (over the load's norm) of each step, from the
// -plastic_monitor lines on standard error: one list per load factor tried.
std::vector<std::vector<double>> NewtonSteps(const std::string& err) {
  std::vector<std::vector<double>> steps;
  for (const std::string& line : Lines(err)) {
    if (!StartsWith(line, "newton load "))
      continue;
    std::istringstream in(line);
    std::string word;
    double load = 0.0, residual = 0.0;
    int iteration = 0;
    in >> word >> word >> load >> word >> iteration >> word >> residual;
    if (iteration == 0)
      steps.emplace_back();
    steps.back().push_back(residual);
  }
  return steps;
}

TEST(PlasticSolve, FootingNearCollapseNewtonConvergesQuadratically) {
  TTempFolder folder;
  // 4.6 c: about 90% of Prandtl's 5.14 c; the yielded zone reaches from
  // the footing's edge deep into the soil.
  WriteJob(Footing(4.6 * kCohesion), folder.Path());
  const TResult r = RunSolver(folder.Path(), {"--direct", "-plastic_monitor"});
  ASSERT_EQ(r.Process.status, 0) << r.Process.out << r.Process.err;
  const std::vector<std::vector<double>> steps = NewtonSteps(r.Process.err);
  ASSERT_FALSE(steps.empty()) << r.Process.err;
  const std::vector<double>& last = steps.back();
  for (double v : last)
    std::printf("%.3e ", v);
  std::printf("\n");
  ASSERT_GE(last.size(), 3u);
  EXPECT_LE(last.back(), 1e-8);
  // Where the asymptotic rate shows, each residual is about the square of
  // the one before: the exponent log r(k+1) / log r(k) is near 2.
  bool quadratic = false;
  for (std::size_t k = 1; k < last.size(); ++k)
    if (last[k - 1] < 1e-3 && last[k - 1] > 1e-7)
      quadratic = quadratic || std::log(last[k]) / std::log(last[k - 1]) > 1.7;
  EXPECT_TRUE(quadratic) << "no quadratic stage in the last step";
  const std::string done = LastLine(r.Process.out);
  EXPECT_TRUE(StartsWith(done, "done: 357 nodes, 160 elements, load factor 1 reached in ")) << done;
  EXPECT_NE(done.find(" of 480 integration points yielded, solved in "), std::string::npos) << done;
}

TEST(PlasticSolve, NineColumnsWithPlasticStrainWhereTheSoilYielded) {
  TTempFolder folder;
  WriteJob(Footing(4.0 * kCohesion), folder.Path());
  const TResult r = RunSolver(folder.Path());
  ASSERT_EQ(r.Process.status, 0) << r.Process.out << r.Process.err;
  ASSERT_EQ(r.PlasticStrain.size(), r.Rows.size());
  const TGrid g = FootingGrid();
  // Under the footing's edge the soil yields; the far corner stays elastic.
  EXPECT_GT(r.PlasticStrain[static_cast<std::size_t>(g.Node(4, g.Rows() - 1))], 0.0);
  EXPECT_EQ(r.PlasticStrain[static_cast<std::size_t>(g.Node(g.Columns() - 1, 0))], 0.0);
  for (double e : r.PlasticStrain)
    EXPECT_GE(e, 0.0);
  // p is the mean of the three normal stresses, compression positive.
  for (const auto& row : r.Rows)
    EXPECT_NEAR(row[0], -(row[4] + row[5] + row[7]) / 3.0, 1e-9 * (1.0 + std::abs(row[0])));
  // The footing sinks; no stress exceeds what the soil can carry by much:
  // |sx - sy| / 2 and txy bounded by c at every point, so at the nodes too
  // (means of linear extensions) within the extension's overshoot.
  const std::size_t corner = static_cast<std::size_t>(g.Node(0, g.Rows() - 1));
  EXPECT_LT(r.Rows[corner][3], 0.0);
  for (const auto& row : r.Rows)
    EXPECT_LT(std::hypot(0.5 * (row[4] - row[5]), row[6]), 1.5 * kCohesion);
  const std::vector<std::string> out = Lines(r.Process.out);
  const auto loadLines = std::count_if(out.begin(), out.end(), [](const std::string& l) {
    return StartsWith(l, "progress: load factor ");
  });
  EXPECT_GE(loadLines, 2);
  EXPECT_LE(loadLines, 60);
  EXPECT_NE(std::find(out.begin(), out.end(), "progress: load factor 1"), out.end());
}

TEST(PlasticSolve, ElasticJobWithTheLongMaterialFormKeepsEightColumnsByteForByte) {
  TTempFolder shortForm, longForm;
  TJob job = Footing(30.0);
  job.Materials[0].Model = 0;
  WriteJob(job, shortForm.Path());
  WriteJob(job, longForm.Path());
  // The same material with its strength fields, Model 0: still elastic.
  const std::string mt0 = ReadBytes((shortForm.Path() / "data.mt0").string());
  WriteBytes((longForm.Path() / "data.mt0").string(),
             mt0.substr(0, mt0.size() - 2) + " 0 5 30 0\r\n");
  const TResult a = RunSolver(shortForm.Path());
  const TResult b = RunSolver(longForm.Path());
  ASSERT_EQ(a.Process.status, 0) << a.Process.out;
  ASSERT_EQ(b.Process.status, 0) << b.Process.out;
  EXPECT_TRUE(b.PlasticStrain.empty());
  EXPECT_EQ(ReadBytes((shortForm.Path() / "data.plr").string()),
            ReadBytes((longForm.Path() / "data.plr").string()));
}

TEST(PlasticSolve, CollapseEndsWithTheLastLoadFactorAndKeepsThePreviousResult) {
  TTempFolder folder;
  const double q = 8.0 * kCohesion;
  WriteJob(Footing(q), folder.Path());
  const std::string previous = "previous result\r\n";
  WriteBytes((folder.Path() / "data.plr").string(), previous);
  WriteBytes((folder.Path() / "safety.txt").string(), "factor_of_safety 2\r\n");
  const TResult r = RunSolver(folder.Path());
  EXPECT_EQ(r.Process.status, 1);
  const std::string last = LastLine(r.Process.out);
  const std::string head = "error: no equilibrium past load factor ";
  const std::string tail = ": the structure cannot carry its loads";
  ASSERT_TRUE(StartsWith(last, head)) << last;
  ASSERT_EQ(last.substr(last.size() - tail.size()), tail);
  const std::string factor = last.substr(head.size(), last.size() - head.size() - tail.size());
  const double reached = std::stod(factor);
  // At most four decimals.
  const auto point = factor.find('.');
  EXPECT_TRUE(point == std::string::npos || factor.size() - point - 1 <= 4) << factor;
  // The mesh's collapse pressure lies a little above Prandtl's.
  EXPECT_GT(reached * q, 5.0 * kCohesion);
  EXPECT_LT(reached * q, 6.2 * kCohesion);
  EXPECT_EQ(ReadBytes((folder.Path() / "data.plr").string()), previous);
  EXPECT_EQ(ReadBytes((folder.Path() / "safety.txt").string()), "factor_of_safety 2\r\n");
}

TEST(PlasticSolve, AnOrdinaryRunRemovesAStaleFactorOfSafety) {
  for (int model : {0, 1}) {
    TTempFolder folder;
    TJob job = Footing(2.0 * kCohesion);
    job.Materials[0].Model = model;
    WriteJob(job, folder.Path());
    WriteBytes((folder.Path() / "safety.txt").string(), "factor_of_safety 2\r\n");
    const TResult r = RunSolver(folder.Path());
    ASSERT_EQ(r.Process.status, 0) << r.Process.out;
    EXPECT_FALSE(std::filesystem::exists((folder.Path() / "safety.txt").string()))
        << "model " << model;
  }
}

struct TRefusal {
  const char* Name;
  std::function<void(TJob&)> Edit;
  std::vector<std::string> Args;
  std::string Expected; // the whole last line
  int Status;
};

class PlasticRefusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(PlasticRefusal, EndsWithItsErrorLineAndKeepsThePreviousResult) {
  TTempFolder folder;
  TJob job = Footing(3.0 * kCohesion);
  GetParam().Edit(job);
  WriteJob(job, folder.Path());
  WriteBytes((folder.Path() / "data.plr").string(), "previous\r\n");
  const TResult r = RunSolver(folder.Path(), GetParam().Args);
  EXPECT_EQ(r.Process.status, GetParam().Status);
  EXPECT_EQ(LastLine(r.Process.out), GetParam().Expected);
  EXPECT_EQ(ReadBytes((folder.Path() / "data.plr").string()), "previous\r\n");
  EXPECT_FALSE(std::filesystem::exists((folder.Path() / "safety.txt").string()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlasticRefusal,
    ::testing::Values(
        TRefusal{"PlaneStress",
                 [](TJob&) {},
                 {"--plane-stress"},
                 "error: A Mohr-Coulomb material is solved in plane strain only: leave out "
                 "--plane-stress or make every material linear elastic (Model 0).",
                 1},
        TRefusal{"SafetyOnElasticJob",
                 [](TJob& j) { j.Materials[0].Model = 0; },
                 {"--safety"},
                 "error: the factor of safety needs a Mohr-Coulomb material",
                 1},
        TRefusal{"FrictionAngleOutOfRange",
                 [](TJob& j) {
                   j.Materials.push_back(j.Materials[0]);
                   j.Materials[1].FrictionAngle = 95.0;
                 },
                 {},
                 "error: Material 2 cannot be solved: FrictionAngle 95 must lie in [0, 90).",
                 1},
        TRefusal{"NoStrengthAtAll",
                 [](TJob& j) { j.Materials[0].Cohesion = 0.0; },
                 {},
                 "error: Material 1 cannot be solved: a Mohr-Coulomb material needs a Cohesion "
                 "or a FrictionAngle above 0.",
                 1},
        TRefusal{"UnknownModel",
                 [](TJob& j) { j.Materials[0].Model = 2; },
                 {},
                 "error: Material 1 cannot be solved: Model 2 must be 0 (linear elastic) or 1 "
                 "(Mohr-Coulomb).",
                 1},
        TRefusal{"ToleranceNotANumber",
                 [](TJob&) {},
                 {"--safety", "--safety-tolerance", "x"},
                 "error: --safety-tolerance needs a number above 0 and below 1",
                 2}),
    [](const auto& test) { return std::string(test.param.Name); });

// safety.txt's lines: header, one per trial, factor, bracket.
struct TSafetyFile {
  std::vector<std::vector<std::string>> Trials;
  std::string Factor;
  std::string Lower, Upper;
};

TSafetyFile ReadSafety(const std::string& path) {
  const std::string text = ReadBytes(path);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::vector<std::string> lines = Lines(text.substr(0, text.size() - 2), "\r\n");
  TSafetyFile f;
  EXPECT_GE(lines.size(), 5u);
  if (lines.size() < 5)
    return f;
  EXPECT_EQ(lines[0], "F converged steps newton_iterations largest_displacement");
  for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    std::vector<std::string> fields;
    for (std::string w; in >> w;)
      fields.push_back(w);
    EXPECT_EQ(fields.size(), 5u) << lines[i];
    f.Trials.push_back(fields);
  }
  const std::string& factor = lines[lines.size() - 2];
  const std::string& bracket = lines.back();
  EXPECT_TRUE(StartsWith(factor, "factor_of_safety ")) << factor;
  f.Factor = factor.substr(17);
  std::istringstream in(bracket);
  std::string word;
  in >> word >> f.Lower >> f.Upper;
  EXPECT_EQ(word, "bracket");
  EXPECT_EQ(bracket, "bracket " + f.Lower + " " + f.Upper);
  return f;
}

TEST(SafetyFactor, FootingBracketItsTrialsAndTheStateOfItsLowerEnd) {
  TTempFolder folder;
  const double q = 4.0 * kCohesion;
  WriteJob(Footing(q), folder.Path());
  const TResult r = RunSolver(folder.Path(), {"--safety", "--safety-tolerance", "0.05"});
  ASSERT_EQ(r.Process.status, 0) << r.Process.out << r.Process.err;
  const TSafetyFile f = ReadSafety((folder.Path() / "safety.txt").string());
  const double lower = std::stod(f.Lower), upper = std::stod(f.Upper);
  EXPECT_EQ(f.Factor, f.Lower);
  EXPECT_LE(upper - lower, 0.05 * lower + 1e-12);
  // Prandtl: (2 + pi) c / q = 1.285; the coarse mesh is a little stiffer.
  EXPECT_GT(lower, 1.2);
  EXPECT_LT(lower, 1.55);
  // One progress line per trial, in the file's order, then the done line.
  const std::vector<std::string> out = Lines(r.Process.out);
  std::vector<std::string> trialLines;
  for (const std::string& l : out)
    if (StartsWith(l, "progress: F = "))
      trialLines.push_back(l);
  ASSERT_EQ(trialLines.size(), f.Trials.size());
  for (std::size_t i = 0; i < f.Trials.size(); ++i) {
    const auto& t = f.Trials[i];
    const std::string head = "progress: F = " + t[0] + ": ";
    EXPECT_TRUE(StartsWith(trialLines[i], head)) << trialLines[i];
    if (t[1] == "yes")
      EXPECT_EQ(trialLines[i], head + "converged in " + t[2] + " steps");
    else
      // From rest the load factor it reached; on from a lower factor
      // that converged, the strength divisor it reached.
      EXPECT_TRUE(StartsWith(trialLines[i], head + "no equilibrium past load factor ") ||
                  StartsWith(trialLines[i], head + "no equilibrium past F = "))
          << trialLines[i];
    const double factor = std::stod(t[0]);
    EXPECT_EQ(std::round(factor * 1e4) / 1e4, factor);
    EXPECT_EQ(t[1] == "yes", factor <= lower) << "trial " << t[0];
  }
  const std::string done = LastLine(r.Process.out);
  EXPECT_EQ(done.substr(0, done.rfind(" solved in ")),
            "done: factor of safety " + f.Lower + ", bracket " + f.Lower + " " + f.Upper + ", " +
                std::to_string(f.Trials.size()) + " trials,");
  EXPECT_EQ(done.substr(done.size() - 2), " s");
  // data.plr is the state of the lower end. The search reaches it by
  // reducing the strength at full load, an ordinary run with the strength
  // divided by it by raising the load: both are equilibria of the same
  // strengths and loads, but plasticity remembers its path, so near
  // collapse they agree only roughly. A state of another factor, or one
  // not in equilibrium, is far off.
  ASSERT_EQ(r.PlasticStrain.size(), r.Rows.size());
  TTempFolder check;
  TJob reduced = Footing(q);
  reduced.Materials[0].Cohesion = kCohesion / lower;
  WriteJob(reduced, check.Path());
  const TResult plain = RunSolver(check.Path());
  ASSERT_EQ(plain.Process.status, 0) << plain.Process.out;
  double scale = 0.0, diff = 0.0;
  for (std::size_t n = 0; n < r.Rows.size(); ++n)
    for (std::size_t c : {2u, 3u}) {
      scale = std::max(scale, std::abs(plain.Rows[n][c]));
      diff = std::max(diff, std::abs(plain.Rows[n][c] - r.Rows[n][c]));
    }
  EXPECT_LE(diff, 0.2 * scale);
}

TEST(SafetyFactor, BelowOneWhenTheLoadsAlreadyExceedTheStrength) {
  TTempFolder folder;
  WriteJob(Footing(8.0 * kCohesion), folder.Path());
  const TResult r = RunSolver(folder.Path(), {"--safety", "--safety-tolerance", "0.05"});
  ASSERT_EQ(r.Process.status, 0) << r.Process.out << r.Process.err;
  const TSafetyFile f = ReadSafety((folder.Path() / "safety.txt").string());
  ASSERT_FALSE(f.Trials.empty());
  EXPECT_EQ(f.Trials[0][0], "1");
  EXPECT_EQ(f.Trials[0][1], "no");
  const double lower = std::stod(f.Lower);
  EXPECT_GT(lower, 0.6);
  EXPECT_LT(lower, 0.8);
}

// Non-associated (LU of the tangent) and associated (factored as positive
// definite): each factorization distributed over the ranks.
class ParallelFlow : public ::testing::TestWithParam<double> {};

TEST_P(ParallelFlow, TwoRanksAgreeWithOneOnThePlasticPathAndTheBracket) {
  TTempFolder folder;
  // Friction and weight too, so that the three returns all occur.
  WriteJob(Footing(6.0 * kCohesion, 20.0, 18.0, GetParam()), folder.Path());
  const TResult one = RunSolver(folder.Path(), {}, 1);
  ASSERT_EQ(one.Process.status, 0) << one.Process.out << one.Process.err;
  const TResult two = RunSolver(folder.Path(), {}, 2);
  ASSERT_EQ(two.Process.status, 0) << two.Process.out << two.Process.err;
  ASSERT_EQ(one.Rows.size(), two.Rows.size());
  double scale = 0.0, diff = 0.0, plastic = 0.0, plasticDiff = 0.0;
  for (std::size_t n = 0; n < one.Rows.size(); ++n) {
    for (std::size_t c : {2u, 3u}) {
      scale = std::max(scale, std::abs(one.Rows[n][c]));
      diff = std::max(diff, std::abs(one.Rows[n][c] - two.Rows[n][c]));
    }
    plastic = std::max(plastic, one.PlasticStrain[n]);
    plasticDiff = std::max(plasticDiff, std::abs(one.PlasticStrain[n] - two.PlasticStrain[n]));
  }
  EXPECT_GT(plastic, 0.0);
  EXPECT_LE(diff, 1e-6 * scale);
  EXPECT_LE(plasticDiff, 1e-6 * plastic);

  const TResult safetyOne = RunSolver(folder.Path(), {"--safety", "--safety-tolerance", "0.05"}, 1);
  ASSERT_EQ(safetyOne.Process.status, 0) << safetyOne.Process.out;
  const std::string fileOne = ReadBytes((folder.Path() / "safety.txt").string());
  const TResult safetyTwo = RunSolver(folder.Path(), {"--safety", "--safety-tolerance", "0.05"}, 2);
  ASSERT_EQ(safetyTwo.Process.status, 0) << safetyTwo.Process.out;
  const TSafetyFile a = ReadSafety((folder.Path() / "safety.txt").string());
  const std::string fileTwo = ReadBytes((folder.Path() / "safety.txt").string());
  EXPECT_EQ(Lines(fileOne, "\r\n").back(), Lines(fileTwo, "\r\n").back());
  EXPECT_EQ(Lines(fileOne, "\r\n").size(), Lines(fileTwo, "\r\n").size());
  EXPECT_FALSE(a.Lower.empty());
}

INSTANTIATE_TEST_SUITE_P(Dilatancy, ParallelFlow, ::testing::Values(0.0, 20.0),
                         [](const ::testing::TestParamInfo<double>& param) {
                           return param.param == 0.0 ? std::string("NoDilatancy")
                                                     : std::string("Associated");
                         });

} // namespace
} // namespace orvanesolve::testing
