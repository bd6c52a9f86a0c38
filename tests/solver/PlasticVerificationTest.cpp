// The elasto-plastic solve against problems with known answers, run as a
// real process: Prandtl's strip load on weightless undrained soil under load
// control and by strength reduction, a homogeneous slope against Bishop's
// simplified method, and soil too strong to yield against the elastic
// solve. The meshes here are the coarse ones that run in seconds; with
// ORVANE_PLASTIC_TABLE set, ConvergenceTable refines them and prints the
// table (bench/plastic-convergence.sh).

#include "SolverJob.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

namespace orvanesolve::testing {
namespace {

using orvane::testing::TTempFolder;

constexpr double kPrandtl = 2.0 + std::numbers::pi;

// Half of a strip of uniform pressure of half-width 1 on weightless
// undrained soil (phi = 0), by symmetry: 5 wide, 4 deep, held at the base,
// on rollers at both sides; level L has square cells of 0.5 / L.
struct TFooting {
  int Level = 1;
  double Cohesion = 10.0;
  TGrid Grid() const { return {10 * Level, 8 * Level, 5.0, 4.0}; }
  std::string Mesh() const {
    return std::to_string(Grid().Nx) + " x " + std::to_string(Grid().Ny) + " cells";
  }
};

TJob FootingJob(const TFooting& f, double q) {
  const TGrid g = f.Grid();
  TJob job = GridJob(g);
  job.Materials = {{1.0e5, 0.3, 0.0, 1, f.Cohesion, 0.0, 0.0}};
  for (int j = 0; j < g.Rows(); ++j)
    for (int i = 0; i < g.Columns(); ++i) {
      TJobNode& n = job.Nodes[static_cast<std::size_t>(g.Node(i, j))];
      if (j == 0)
        n.CodeX = n.CodeY = 0;
      if (i == 0 || i == g.Columns() - 1)
        n.CodeX = 0;
    }
  // The strip covers 0 <= x <= 1: 2 L cells.
  const int top = g.Rows() - 1;
  for (int i = 0; i < 4 * f.Level; i += 2)
    job.Edges.push_back({g.Node(i, top), g.Node(i + 1, top), g.Node(i + 2, top), -1, q, 0.0});
  return job;
}

// A homogeneous slope of Height rising over Run from its toe at the origin,
// a crest Crest long behind it, on a firm base at the level of the toe
// (Griffiths and Lane's first example: 2:1, H = 10, unit weight 20, c = 10,
// phi = 20 degrees, no dilatancy).
struct TSlope {
  double Height = 10.0;
  double Run = 20.0;
  double Crest = 15.0;
  double UnitWeight = 20.0;
  double Cohesion = 10.0;
  double FrictionAngle = 20.0; // degrees
  double DilatancyAngle = 0.0;
  double Width() const { return Run + Crest; }
  double Ground(double x) const { return x <= Run ? x * Height / Run : Height; }
};

TGrid SlopeGrid(const TSlope& s, int level) {
  return {14 * level, 4 * level, s.Width(), s.Height};
}

std::string SlopeMesh(int level) {
  return std::to_string(14 * level) + " x " + std::to_string(4 * level) + " cells";
}

// The rectangle's grid drawn onto the slope: every row keeps its height
// and is stretched between the face and the right side. The cells' sides
// stay straight but their diagonals would bend, so every mid-side node goes
// to the middle of its side: straight-sided triangles, whose elastic stress
// field is linear.
TJob SlopeJob(const TSlope& s, int level) {
  const TGrid g = SlopeGrid(s, level);
  TJob job = GridJob(g);
  job.Materials = {{1.0e5, 0.3, s.UnitWeight, 1, s.Cohesion, s.FrictionAngle, s.DilatancyAngle}};
  for (int j = 0; j < g.Rows(); ++j)
    for (int i = 0; i < g.Columns(); ++i) {
      TJobNode& n = job.Nodes[static_cast<std::size_t>(g.Node(i, j))];
      const double face = n.Y * s.Run / s.Height;
      n.X = face + n.X * (s.Width() - face) / s.Width();
      if (j == 0)
        n.CodeX = n.CodeY = 0;
      if (i == g.Columns() - 1)
        n.CodeX = 0;
    }
  for (const auto& e : job.Elements)
    for (std::size_t side = 0; side < 3; ++side) {
      const TJobNode& a = job.Nodes[static_cast<std::size_t>(e[side])];
      const TJobNode& b = job.Nodes[static_cast<std::size_t>(e[(side + 1) % 3])];
      TJobNode& mid = job.Nodes[static_cast<std::size_t>(e[3 + side])];
      mid.X = 0.5 * (a.X + b.X);
      mid.Y = 0.5 * (a.Y + b.Y);
    }
  return job;
}

// Pressure and shear along the whole crest.
std::vector<TJobEdge> CrestLoad(const TSlope& s, int level, double pressure, double shear) {
  const TGrid g = SlopeGrid(s, level);
  TJob job;
  LoadBottomOrTop(job, g, g.Rows() - 1, -1, pressure, shear);
  return job.Edges;
}

// Bishop's simplified method (Bishop 1955, The use of the slip circle in the
// stability analysis of slopes, Geotechnique 5(1)): slices of a circular
// sliding mass, moments about the centre, the slices' side forces taken
// horizontal, so that F = sum (c b + W tan phi) / m / sum W sin a with
// m = cos a + sin a tan phi / F, found by iteration.
struct TBishopCircle {
  double Xc = 0.0, Yc = 0.0, Radius = 0.0;
  double Factor = -1.0; // -1: the circle cuts no admissible mass
  double XEntry = 0.0, XExit = 0.0;
};

TBishopCircle BishopFactor(const TSlope& s, double xc, double yc, double r, int slices) {
  TBishopCircle c{xc, yc, r};
  const auto arc = [&](double x) {
    return yc - std::sqrt(std::max(0.0, r * r - (x - xc) * (x - xc)));
  };
  const auto depth = [&](double x) { return s.Ground(x) - arc(x); };
  // The mass must lie within the soil and above the firm base.
  if (yc - r < -1e-9 && xc > 0.0 && xc < s.Width())
    return c;
  const double lo = std::max(0.0, xc - r), hi = std::min(s.Width(), xc + r);
  if (hi <= lo)
    return c;
  // One interval where the arc runs below the ground, found on a fine
  // sampling and closed by bisection.
  constexpr int kSamples = 400;
  int first = -1, last = -1;
  for (int k = 0; k <= kSamples; ++k) {
    const double x = lo + (hi - lo) * k / kSamples;
    if (depth(x) > 0.0) {
      if (first < 0)
        first = k;
      else if (last != k - 1)
        return c;
      last = k;
    }
  }
  if (first <= 0 || last < 0 || last >= kSamples)
    return c;
  const auto edge = [&](double inside, double outside) {
    for (int k = 0; k < 100; ++k) {
      const double mid = 0.5 * (inside + outside);
      (depth(mid) > 0.0 ? inside : outside) = mid;
    }
    return 0.5 * (inside + outside);
  };
  const double step = (hi - lo) / kSamples;
  c.XEntry = edge(lo + first * step, lo + (first - 1) * step);
  c.XExit = edge(lo + last * step, lo + (last + 1) * step);
  if (arc(c.XEntry) < -1e-9 || arc(c.XExit) < -1e-9)
    return c;
  const double tanPhi = std::tan(s.FrictionAngle * std::numbers::pi / 180.0);
  const double b = (c.XExit - c.XEntry) / slices;
  double driving = 0.0;
  std::vector<double> weight(static_cast<std::size_t>(slices)), sine(weight.size()),
      cosine(weight.size());
  for (int k = 0; k < slices; ++k) {
    const double x = c.XEntry + (k + 0.5) * b;
    const std::size_t i = static_cast<std::size_t>(k);
    weight[i] = s.UnitWeight * b * depth(x);
    sine[i] = (x - xc) / r;
    cosine[i] = (yc - arc(x)) / r;
    driving += weight[i] * sine[i];
  }
  if (driving <= 0.0)
    return c;
  double f = 1.0;
  for (int iteration = 0; iteration < 500; ++iteration) {
    double resisting = 0.0;
    for (std::size_t i = 0; i < weight.size(); ++i) {
      const double m = cosine[i] + sine[i] * tanPhi / f;
      if (m <= 0.0)
        return c;
      resisting += (s.Cohesion * b + weight[i] * tanPhi) / m;
    }
    const double next = resisting / driving;
    const bool settled = std::abs(next - f) <= 1e-12 * next;
    f = next;
    if (settled)
      break;
  }
  c.Factor = f;
  return c;
}

// The least factor over circles: a coarse grid of centres and radii, then
// a pattern search around the best.
TBishopCircle BishopSearch(const TSlope& s) {
  TBishopCircle best;
  const auto consider = [&](double xc, double yc, double r, int slices) {
    const TBishopCircle c = BishopFactor(s, xc, yc, r, slices);
    if (c.Factor > 0.0 && (best.Factor < 0.0 || c.Factor < best.Factor)) {
      best = c;
      return true;
    }
    return false;
  };
  for (double xc = -10.0; xc <= 30.0; xc += 1.0)
    for (double yc = 2.0; yc <= 40.0; yc += 1.0)
      for (double r = 1.0; r <= 50.0; r += 1.0)
        consider(xc, yc, r, 100);
  best = BishopFactor(s, best.Xc, best.Yc, best.Radius, 400);
  for (double h = 0.5; h > 1e-3;) {
    bool moved = false;
    for (const auto& [dx, dy, dr] : {std::array<double, 3>{1, 0, 0},
                                     {-1, 0, 0},
                                     {0, 1, 0},
                                     {0, -1, 0},
                                     {0, 0, 1},
                                     {0, 0, -1},
                                     {0, 1, 1},
                                     {0, -1, -1}})
      moved = consider(best.Xc + h * dx, best.Yc + h * dy, best.Radius + h * dr, 400) || moved;
    if (!moved)
      h *= 0.5;
  }
  return best;
}

double NumberAfter(const std::string& out, const std::string& head) {
  const std::size_t at = out.find(head);
  if (at == std::string::npos)
    return -1.0;
  return std::strtod(out.c_str() + at + head.size(), nullptr);
}

double CollapseLoadFactor(const std::string& out) {
  return NumberAfter(out, "error: no equilibrium past load factor ");
}

double SafetyFactor(const std::string& out) {
  return NumberAfter(out, "done: factor of safety ");
}

TEST(PlasticVerification, BishopSearchFindsThePublishedFactorOfTheTwoToOneSlope) {
  // Griffiths and Lane (1999), Slope stability analysis by finite elements,
  // Geotechnique 49(3), their first example: 1.38 by Bishop's simplified
  // method for this slope on a firm base at the toe.
  const TBishopCircle best = BishopSearch(TSlope{});
  EXPECT_NEAR(best.Factor, 1.38, 0.02);
  // The critical circle of a slope this flat and weak in friction runs
  // down to the firm base.
  EXPECT_NEAR(best.Yc - best.Radius, 0.0, 0.5);
}

TEST(PlasticVerification, BishopFactorOfFrictionlessSoilIsTheRatioOfMoments) {
  // With phi = 0, F = c L R / (unit weight x first moment of the mass about
  // the centre's vertical); here L and the moment come from the circle's
  // geometry and the mass's outline (a polygon of the ground and a finely
  // divided arc), not from slices. The circle touches the base under the
  // face and leaves through the crest.
  TSlope s;
  s.FrictionAngle = 0.0;
  const double xc = 5.0, yc = 20.0, r = 20.0;
  const TBishopCircle c = BishopFactor(s, xc, yc, r, 4000);
  ASSERT_GT(c.Factor, 0.0);
  ASSERT_LT(c.XEntry, 5.0);
  ASSERT_GT(c.XExit, s.Run);
  std::vector<std::array<double, 2>> outline{
      {c.XEntry, s.Ground(c.XEntry)}, {s.Run, s.Height}, {c.XExit, s.Ground(c.XExit)}};
  const double a0 = std::atan2(s.Ground(c.XExit) - yc, c.XExit - xc);
  const double a1 = std::atan2(s.Ground(c.XEntry) - yc, c.XEntry - xc);
  constexpr int kArc = 20000;
  for (int k = 1; k < kArc; ++k) {
    const double a = a0 + (a1 - a0) * k / kArc;
    outline.push_back({xc + r * std::cos(a), yc + r * std::sin(a)});
  }
  double area = 0.0, moment = 0.0; // of x, by the polygon's sums
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const auto& p = outline[i];
    const auto& q = outline[(i + 1) % outline.size()];
    const double cross = p[0] * q[1] - q[0] * p[1];
    area += 0.5 * cross;
    moment += (p[0] + q[0]) * cross / 6.0;
  }
  const double driving = std::abs(moment - xc * area);
  const double exact = s.Cohesion * r * (r * std::abs(a1 - a0)) / (s.UnitWeight * driving);
  EXPECT_NEAR(c.Factor, exact, 1e-5 * exact);
  // Friction adds strength.
  EXPECT_GT(BishopFactor(TSlope{}, xc, yc, r, 4000).Factor, c.Factor);
}

TEST(PlasticVerification, PrandtlCollapseUnderLoadControl) {
  TTempFolder folder;
  const TFooting f{1};
  // Loaded well past collapse: the last converged load is the collapse load.
  const double q = 1.25 * kPrandtl * f.Cohesion;
  WriteJob(FootingJob(f, q), folder.Path());
  const TResult r = RunSolver(folder.Path());
  ASSERT_EQ(r.Process.status, 1) << r.Process.out << r.Process.err;
  const double factor = CollapseLoadFactor(r.Process.out);
  ASSERT_GT(factor, 0.0) << r.Process.out;
  EXPECT_NEAR(factor * q / f.Cohesion, kPrandtl, 0.05 * kPrandtl) << r.Process.out;
}

TEST(PlasticVerification, PrandtlStrengthReduction) {
  TTempFolder folder;
  const TFooting f{1};
  WriteJob(FootingJob(f, 4.0 * f.Cohesion), folder.Path());
  // A bracket of 4% (the lower end is reported) halves the trials that find
  // no equilibrium, the dearest ones; the 5% check still holds the search.
  const TResult r = RunSolver(folder.Path(), {"--safety", "--safety-tolerance", "0.04"});
  ASSERT_EQ(r.Process.status, 0) << r.Process.out << r.Process.err;
  EXPECT_NEAR(SafetyFactor(r.Process.out), kPrandtl / 4.0, 0.05 * kPrandtl / 4.0) << r.Process.out;
}

TEST(PlasticVerification, SlopeStrengthReductionAgreesWithBishop) {
  TTempFolder folder;
  // Associated flow: the limit theorems that tie limit equilibrium to
  // plasticity hold for it. With psi below phi the factor does not settle
  // as the mesh is refined and depends on the search's path (the
  // convergence table), so no mesh would settle a comparison. 28 x 8
  // cells: 14 x 4 lies 7% above, outside the 5%.
  TSlope s;
  s.DilatancyAngle = s.FrictionAngle;
  const TBishopCircle bishop = BishopSearch(s);
  WriteJob(SlopeJob(s, 2), folder.Path());
  const TResult r = RunSolver(folder.Path(), {"--safety"});
  ASSERT_EQ(r.Process.status, 0) << r.Process.out << r.Process.err;
  EXPECT_NEAR(SafetyFactor(r.Process.out), bishop.Factor, 0.05 * bishop.Factor) << r.Process.out;
}

TEST(PlasticVerification, SoilTooStrongToYieldGivesTheElasticSolution) {
  TSlope s;
  s.Cohesion = 1.0e9;
  TTempFolder plastic, elastic;
  TJob job = SlopeJob(s, 1);
  // A pressure and a shear on the crest as well as the weight, so that every
  // column has something to carry.
  job.Edges = CrestLoad(s, 1, 30.0, 5.0);
  WriteJob(job, plastic.Path());
  job.Materials[0].Model = 0;
  WriteJob(job, elastic.Path());
  const TResult a = RunSolver(plastic.Path());
  const TResult b = RunSolver(elastic.Path());
  ASSERT_EQ(a.Process.status, 0) << a.Process.out << a.Process.err;
  ASSERT_EQ(b.Process.status, 0) << b.Process.out << b.Process.err;
  ASSERT_EQ(a.Rows.size(), b.Rows.size());
  ASSERT_EQ(a.PlasticStrain.size(), a.Rows.size());
  EXPECT_TRUE(b.PlasticStrain.empty());
  for (std::size_t col = 0; col < 8; ++col) {
    double scale = 0.0, worst = 0.0;
    for (std::size_t i = 0; i < b.Rows.size(); ++i) {
      scale = std::max(scale, std::abs(b.Rows[i][col]));
      worst = std::max(worst, std::abs(a.Rows[i][col] - b.Rows[i][col]));
    }
    ASSERT_GT(scale, 0.0) << "column " << col;
    EXPECT_LE(worst, 1e-10 * scale) << "column " << col;
  }
  for (double e : a.PlasticStrain)
    EXPECT_EQ(e, 0.0);
}

// Both problems on finer meshes; run by bench/plastic-convergence.sh.
TEST(PlasticVerification, ConvergenceTable) {
  const char* levels = std::getenv("ORVANE_PLASTIC_TABLE");
  if (levels == nullptr)
    GTEST_SKIP() << "set ORVANE_PLASTIC_TABLE to the finest level (1, 2, 3, ...)";
  const int finest = std::max(1, std::atoi(levels));
  const TSlope slope;
  const double bishop = BishopSearch(slope).Factor;
  std::printf("| problem | mesh | elements | result | exact | error | seconds |\n"
              "|---|---|---|---|---|---|---|\n");
  for (int level = 1; level <= finest; ++level) {
    const TFooting f{level};
    {
      TTempFolder folder;
      const double q = 1.25 * kPrandtl * f.Cohesion;
      const TJob job = FootingJob(f, q);
      WriteJob(job, folder.Path());
      const auto t0 = std::chrono::steady_clock::now();
      const TResult r = RunSolver(folder.Path());
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const double v = CollapseLoadFactor(r.Process.out) * q / f.Cohesion;
      std::printf("| Prandtl, load control q/c | %s | %zu | %.4f | %.4f | %+.2f%% | %.1f |\n",
                  f.Mesh().c_str(), job.Elements.size(), v, kPrandtl,
                  100.0 * (v - kPrandtl) / kPrandtl, s);
    }
    {
      TTempFolder folder;
      const TJob job = FootingJob(f, 4.0 * f.Cohesion);
      WriteJob(job, folder.Path());
      const auto t0 = std::chrono::steady_clock::now();
      const TResult r = RunSolver(folder.Path(), {"--safety"});
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const double v = SafetyFactor(r.Process.out);
      std::printf("| Prandtl, strength reduction F at q = 4c | %s | %zu | %.4f | %.4f | %+.2f%% "
                  "| %.1f |\n",
                  f.Mesh().c_str(), job.Elements.size(), v, kPrandtl / 4.0,
                  100.0 * (v - kPrandtl / 4.0) / (kPrandtl / 4.0), s);
    }
    // Limit equilibrium knows no dilatancy; the limit theorems that tie it
    // to plasticity hold for associated flow (psi = phi), so both are shown.
    for (const double psi : {slope.DilatancyAngle, slope.FrictionAngle}) {
      TSlope sp = slope;
      sp.DilatancyAngle = psi;
      TTempFolder folder;
      const TJob job = SlopeJob(sp, level);
      WriteJob(job, folder.Path());
      const auto t0 = std::chrono::steady_clock::now();
      const TResult r = RunSolver(folder.Path(), {"--safety"});
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const double v = SafetyFactor(r.Process.out);
      std::printf("| slope, strength reduction F, psi = %g | %s | %zu | %.4f | %.4f (Bishop) | "
                  "%+.2f%% | %.1f |\n",
                  psi, SlopeMesh(level).c_str(), job.Elements.size(), v, bishop,
                  100.0 * (v - bishop) / bishop, s);
    }
    std::fflush(stdout);
  }
}

} // namespace
} // namespace orvanesolve::testing
