// The Mohr-Coulomb update at one point, checked by what any correct return
// must satisfy rather than by its own algebra: strains add up, the stress
// ends on the plane, edge or apex it names, the plastic flow is coaxial and
// dilates by psi, Tresca's closed forms hold, the tangent is the derivative
// of the update, and turning the increment turns the answer.

#include "solver/MohrCoulomb.h"

#include "solver/Elasticity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace orvanesolve::testing {
namespace {

using TStress = std::array<double, 4>; // x, y, z, xy
using TStrain3 = std::array<double, 3>;

constexpr double kDegree = std::numbers::pi / 180.0;

TMohrCoulombMaterial Material(double phiDegrees, double psiDegrees, double cohesion = 10.0) {
  return {1.0e5, 0.3, cohesion, phiDegrees * kDegree, psiDegrees * kDegree};
}

double Shear(const TMohrCoulombMaterial& m) {
  return m.E / (2.0 * (1.0 + m.Nu));
}

double Bulk(const TMohrCoulombMaterial& m) {
  return m.E / (3.0 * (1.0 - 2.0 * m.Nu));
}

// Strain (x, y, z, engineering xy) of a stress, by the compliance.
TStress Compliance(const TMohrCoulombMaterial& m, const TStress& s) {
  return {(s[0] - m.Nu * (s[1] + s[2])) / m.E, (s[1] - m.Nu * (s[0] + s[2])) / m.E,
          (s[2] - m.Nu * (s[0] + s[1])) / m.E, s[3] / Shear(m)};
}

TStress Trial(const TMohrCoulombMaterial& m, const TPointState& start, const TStrain3& de) {
  // Lame's constants: an independent route from the solver's matrix.
  const double g = Shear(m);
  const double lambda = Bulk(m) - 2.0 * g / 3.0;
  const double trace = de[0] + de[1];
  return {start.Stress[0] + lambda * trace + 2.0 * g * de[0],
          start.Stress[1] + lambda * trace + 2.0 * g * de[1], start.Stress[2] + lambda * trace,
          start.Stress[3] + g * de[2]};
}

// The tensor's components in the frame turned by angle a; shear is the
// tensor's (half the engineering strain) when engineering is false.
TStress Turn(const TStress& t, double a, bool engineering) {
  const double c = std::cos(a), s = std::sin(a);
  const double xy = engineering ? 0.5 * t[3] : t[3];
  const double txy = -c * s * t[0] + c * s * t[1] + (c * c - s * s) * xy;
  return {c * c * t[0] + s * s * t[1] + 2.0 * c * s * xy,
          s * s * t[0] + c * c * t[1] - 2.0 * c * s * xy, t[2], engineering ? 2.0 * txy : txy};
}

double InPlaneAngle(const TStress& s) {
  return 0.5 * std::atan2(2.0 * s[3], s[0] - s[1]);
}

double StressScale(const TMohrCoulombMaterial& m, const TStress& s) {
  return m.Cohesion + std::abs(s[0]) + std::abs(s[1]) + std::abs(s[2]) + std::abs(s[3]);
}

// Principal values of stress and plastic strain increment in the trial's
// principal frame, ordered by the trial's principal values (largest first).
struct TPrincipal {
  std::array<double, 3> Stress{};
  std::array<double, 3> Plastic{};
  double StressOffDiagonal = 0.0;
  double PlasticOffDiagonal = 0.0;
};

TPrincipal InTrialFrame(const TStress& trial, const TStress& stress, const TStress& plastic) {
  const double a = InPlaneAngle(trial);
  const TStress t = Turn(trial, a, false);
  const TStress s = Turn(stress, a, false);
  const TStress p = Turn(plastic, a, true);
  std::array<int, 3> order{0, 1, 2};
  std::sort(order.begin(), order.end(), [&](int i, int j) { return t[i] > t[j]; });
  TPrincipal r;
  for (int i = 0; i < 3; ++i) {
    r.Stress[i] = s[order[i]];
    r.Plastic[i] = p[order[i]];
  }
  r.StressOffDiagonal = s[3];
  r.PlasticOffDiagonal = p[3];
  return r;
}

double MainYield(const TMohrCoulombMaterial& m, double s1, double s3) {
  return (s1 - s3) + (s1 + s3) * std::sin(m.Phi) - 2.0 * m.Cohesion * std::cos(m.Phi);
}

struct TCase {
  const char* Name;
  TMohrCoulombMaterial Material;
  TStress Start;
  TStrain3 Increment;
  TReturn Kind;
  // Tresca's closed form of the stress when set.
  bool HasExact = false;
  TStress Exact{};
};

// On the main plane of phi = 30 degrees, c = 10: s1 = -20, s3 = 3 s1 - 2 sqrt(3) c,
// turned in the plane, sz between them.
TStress OnTheSurface() {
  const double s1 = -20.0, s3 = 3.0 * s1 - 20.0 * std::sqrt(3.0);
  const double c = std::cos(0.3), s = std::sin(0.3);
  return {s1 * c * c + s3 * s * s, s1 * s * s + s3 * c * c, -50.0, (s1 - s3) * c * s};
}

std::vector<TCase> Cases() {
  const TMohrCoulombMaterial tresca = Material(0.0, 0.0);
  const TMohrCoulombMaterial mc = Material(30.0, 10.0);
  const double k = Bulk(tresca), c = tresca.Cohesion;
  const double e = 1.0e-3;
  const double gamma = 2.0e-3;
  return {
      {"elastic, small shear",
       mc,
       {-50.0, -60.0, -40.0, 2.0},
       {1.0e-5, -2.0e-5, 3.0e-5},
       TReturn::Elastic},
      // Pure shear: s1 = -s3 = txy, s2 = 0, so the plane holds txy = c.
      {"Tresca, pure shear",
       tresca,
       {},
       {0.0, 0.0, gamma},
       TReturn::Plane,
       true,
       {0.0, 0.0, 0.0, c}},
      // Uniaxial strain: the trial's lower two stresses are equal, the flow is
      // deviatoric, so the mean K e stays and the deviator becomes 2c.
      {"Tresca, uniaxial extension",
       tresca,
       {},
       {e, 0.0, 0.0},
       TReturn::RightEdge,
       true,
       {k * e + 4.0 * c / 3.0, k * e - 2.0 * c / 3.0, k * e - 2.0 * c / 3.0, 0.0}},
      {"Tresca, uniaxial compression",
       tresca,
       {},
       {0.0, -e, 0.0},
       TReturn::LeftEdge,
       true,
       {-k * e + 2.0 * c / 3.0, -k * e - 4.0 * c / 3.0, -k * e + 2.0 * c / 3.0, 0.0}},
      // A shear past yield from a hydrostatic start keeps the mean (psi = 0)
      // and the in-plane mean, so sx = sy = sz = p and |txy| = c.
      {"Tresca, shear on a hydrostatic start",
       tresca,
       {-30.0, -30.0, -30.0, 0.0},
       {0.0, 0.0, -gamma},
       TReturn::Plane,
       true,
       {-30.0, -30.0, -30.0, -c}},
      {"Tresca, turned general state",
       tresca,
       {-20.0, 5.0, -8.0, 3.0},
       {3.0e-4, -3.0e-4, 5.0e-4},
       TReturn::Plane},
      {"Tresca, turned general state to the right edge",
       tresca,
       {-20.0, 5.0, -8.0, 3.0},
       {6.0e-4, -3.0e-4, 5.0e-4},
       TReturn::RightEdge},
      {"non-associated, shear under confinement",
       mc,
       {-100.0, -100.0, -100.0, 0.0},
       {0.0, 0.0, 3.0e-3},
       TReturn::Plane},
      {"non-associated, turned general state",
       mc,
       {-80.0, -30.0, -50.0, 15.0},
       {-4.0e-4, 6.0e-4, 9.0e-4},
       TReturn::Plane},
      {"associated, turned general state",
       Material(30.0, 30.0),
       {-80.0, -30.0, -50.0, 15.0},
       {-4.0e-4, 6.0e-4, 9.0e-4},
       TReturn::Plane},
      {"no dilatancy, turned general state",
       Material(30.0, 0.0),
       {-80.0, -30.0, -50.0, 15.0},
       {-4.0e-4, 6.0e-4, 9.0e-4},
       TReturn::Plane},
      {"non-associated, extension to the right edge",
       mc,
       {-100.0, -100.0, -100.0, 0.0},
       {1.0e-3, -1.0e-5, 2.0e-5},
       TReturn::RightEdge},
      {"non-associated, extension to the left edge",
       mc,
       {-60.0, -62.0, -150.0, 1.0},
       {3.0e-4, 3.1e-4, 1.0e-5},
       TReturn::LeftEdge},
      // sx = sy in the plane, txy = 0: the two upper stresses are in-plane and
      // equal, so the edge's frame is arbitrary and must not matter.
      {"non-associated, in-plane tie to the left edge",
       mc,
       {-60.0, -60.0, -150.0, 0.0},
       {4.0e-4, 4.0e-4, 0.0},
       TReturn::LeftEdge},
      // Nearly tied: the ratio of the returned to the trial gap is rounding
      // over rounding there, so only its limit is safe.
      {"non-associated, near in-plane tie to the left edge",
       mc,
       {-60.0, -60.0, -150.0, 1.0e-12},
       {4.0e-4, 4.0e-4, 0.0},
       TReturn::LeftEdge},
      // sz is the largest principal stress here.
      {"non-associated, sz the largest",
       mc,
       {-200.0, -180.0, -40.0, 10.0},
       {-2.0e-3, 5.0e-4, 2.0e-4},
       TReturn::Plane},
      {"non-associated, tension to the apex", mc, {}, {2.0e-3, 2.0e-3, 1.0e-4}, TReturn::Apex},
      {"no dilatancy, tension to the apex",
       Material(30.0, 0.0),
       {-10.0, -10.0, -10.0, 0.0},
       {3.0e-3, 1.0e-3, -5.0e-4},
       TReturn::Apex},
      {"no cohesion, tension to the apex",
       Material(35.0, 5.0, 0.0),
       {-10.0, -12.0, -11.0, 1.0},
       {1.0e-3, 2.0e-3, 0.0},
       TReturn::Apex},
      {"no dilatancy, from a start on the surface onwards",
       Material(30.0, 0.0),
       OnTheSurface(),
       {1.0e-4, -1.0e-4, 1.4e-4},
       TReturn::Plane},
  };
}

const char* KindName(TReturn k) {
  switch (k) {
  case TReturn::Elastic:
    return "Elastic";
  case TReturn::Plane:
    return "Plane";
  case TReturn::RightEdge:
    return "RightEdge";
  case TReturn::LeftEdge:
    return "LeftEdge";
  case TReturn::Apex:
    return "Apex";
  }
  return "?";
}

TEST(MohrCoulomb, EachCaseReturnsWhereItMust) {
  for (const TCase& tc : Cases()) {
    SCOPED_TRACE(tc.Name);
    const TMohrCoulombMaterial& m = tc.Material;
    TPointState start;
    start.Stress = tc.Start;
    start.PlasticStrain = {1.0e-4, -2.0e-4, 3.0e-5, 5.0e-5};
    start.EquivalentPlasticStrain = 7.0e-4;
    const TPointUpdate u = UpdateMohrCoulomb(m, start, tc.Increment);
    EXPECT_STREQ(KindName(u.Kind), KindName(tc.Kind));

    const TStress trial = Trial(m, start, tc.Increment);
    const double scale = StressScale(m, trial);
    const double tol = 1e-10 * scale;
    const TStress& s = u.State.Stress;

    // Total strain = elastic + plastic before and after, with ez = 0.
    const TStress before = Compliance(m, start.Stress);
    const TStress after = Compliance(m, s);
    const TStress total{tc.Increment[0], tc.Increment[1], 0.0, tc.Increment[2]};
    TStress plastic{};
    double plasticSquare = 0.0;
    for (int i = 0; i < 4; ++i) {
      plastic[i] = u.State.PlasticStrain[i] - start.PlasticStrain[i];
      EXPECT_NEAR(after[i] + u.State.PlasticStrain[i],
                  before[i] + start.PlasticStrain[i] + total[i], 1e-12)
          << "component " << i;
      plasticSquare += i < 3 ? plastic[i] * plastic[i] : 0.5 * plastic[i] * plastic[i];
    }
    EXPECT_NEAR(u.State.EquivalentPlasticStrain - start.EquivalentPlasticStrain,
                std::sqrt(2.0 / 3.0 * plasticSquare), 1e-13);

    if (tc.HasExact) {
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(s[i], tc.Exact[i], tol) << "component " << i;
    }

    if (tc.Kind == TReturn::Elastic) {
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(s[i], trial[i], tol);
      for (double p : plastic)
        EXPECT_EQ(p, 0.0);
      continue;
    }
    // A return that did nothing would pass the checks below vacuously.
    const TPrincipal p = InTrialFrame(trial, s, plastic);
    const TPrincipal t = InTrialFrame(trial, trial, plastic);
    EXPECT_GT(MainYield(m, t.Stress[0], t.Stress[2]), 0.0);
    const double sinPsi = std::sin(m.Psi);
    const auto& ps = p.Stress;
    const auto& pe = p.Plastic;
    const double strainTol = 1e-10 * (std::abs(pe[0]) + std::abs(pe[1]) + std::abs(pe[2]));
    if (tc.Kind == TReturn::Apex) {
      const double apex = m.Cohesion / std::tan(m.Phi);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(s[i], apex, tol);
      EXPECT_NEAR(s[3], 0.0, tol);
      continue;
    }
    // Coaxial with the trial, ordered, and on the main plane.
    EXPECT_NEAR(p.StressOffDiagonal, 0.0, tol);
    EXPECT_NEAR(p.PlasticOffDiagonal, 0.0, strainTol);
    EXPECT_GE(ps[0], ps[1] - tol);
    EXPECT_GE(ps[1], ps[2] - tol);
    EXPECT_NEAR(MainYield(m, ps[0], ps[2]), 0.0, tol);
    // Every flow of the cone dilates by sin psi of its absolute sum; it
    // fails when a multiplier turns negative.
    EXPECT_NEAR(pe[0] + pe[1] + pe[2],
                sinPsi * (std::abs(pe[0]) + std::abs(pe[1]) + std::abs(pe[2])), strainTol);
    EXPECT_GT(pe[0], 0.0);
    EXPECT_LT(pe[2], 0.0);
    switch (tc.Kind) {
    case TReturn::Plane:
      EXPECT_NEAR(pe[1], 0.0, strainTol);
      EXPECT_NEAR(pe[0] / pe[2], -(1.0 + sinPsi) / (1.0 - sinPsi), 1e-9);
      break;
    case TReturn::RightEdge:
      EXPECT_NEAR(ps[1], ps[2], tol);
      EXPECT_LE(pe[1], strainTol);
      break;
    case TReturn::LeftEdge:
      EXPECT_NEAR(ps[0], ps[1], tol);
      EXPECT_GE(pe[1], -strainTol);
      break;
    default:
      break;
    }
  }
}

TEST(MohrCoulomb, ElasticStepGivesExactlyTheElasticityMatrix) {
  const TMohrCoulombMaterial m = Material(30.0, 10.0);
  TMaterial elastic;
  elastic.Elastic = m.E;
  elastic.PossionRate = m.Nu;
  const TMatrix3 d = ElasticityMatrix(elastic, TPlaneMode::Strain);
  // From rest (every principal value equal) and from a stressed state.
  for (const TStress& start : {TStress{}, TStress{-50.0, -60.0, -40.0, 2.0}}) {
    TPointState s;
    s.Stress = start;
    const TPointUpdate u = UpdateMohrCoulomb(m, s, {1.0e-5, -2.0e-5, 3.0e-5});
    EXPECT_EQ(u.Kind, TReturn::Elastic);
    EXPECT_EQ(u.Tangent, d);
    EXPECT_EQ(u.State.PlasticStrain, s.PlasticStrain);
    EXPECT_EQ(u.State.EquivalentPlasticStrain, 0.0);
  }
}

// d(sx, sy, txy) of the update along the strain direction v, by central
// differences of step h.
std::array<double, 3> Directional(const TMohrCoulombMaterial& m, const TPointState& start,
                                  const TStrain3& de, const TStrain3& v, double h) {
  TStrain3 plus = de, minus = de;
  for (int i = 0; i < 3; ++i) {
    plus[i] += h * v[i];
    minus[i] -= h * v[i];
  }
  const TStress a = UpdateMohrCoulomb(m, start, plus).State.Stress;
  const TStress b = UpdateMohrCoulomb(m, start, minus).State.Stress;
  return {(a[0] - b[0]) / (2.0 * h), (a[1] - b[1]) / (2.0 * h), (a[3] - b[3]) / (2.0 * h)};
}

double Norm(const TStrain3& v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

TEST(MohrCoulomb, TangentIsTheDerivativeOfTheUpdate) {
  for (const TCase& tc : Cases()) {
    SCOPED_TRACE(tc.Name);
    TPointState start;
    start.Stress = tc.Start;
    const TPointUpdate u = UpdateMohrCoulomb(tc.Material, start, tc.Increment);
    const double h = 1e-6 * Norm(tc.Increment);
    double largest = 0.0;
    for (double t : u.Tangent)
      largest = std::max(largest, std::abs(t));
    largest = std::max(largest, tc.Material.E);
    const std::array<TStrain3, 4> directions{
        {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {0.3, -0.7, 0.64}}};
    for (const TStrain3& v : directions) {
      const auto fd = Directional(tc.Material, start, tc.Increment, v, h);
      for (int row = 0; row < 3; ++row) {
        const double t = u.Tangent[row * 3] * v[0] + u.Tangent[row * 3 + 1] * v[1] +
                         u.Tangent[row * 3 + 2] * v[2];
        EXPECT_NEAR(t, fd[row], 1e-6 * largest)
            << "row " << row << " along " << v[0] << ' ' << v[1] << ' ' << v[2];
      }
    }
  }
}

// Where the principal directions turn, the update is curved and the error
// of its linearization must fall as h^2.
TEST(MohrCoulomb, LinearizationErrorFallsAsTheSquareOfTheStep) {
  for (const TCase& tc : Cases()) {
    SCOPED_TRACE(tc.Name);
    TPointState start;
    start.Stress = tc.Start;
    const TPointUpdate u = UpdateMohrCoulomb(tc.Material, start, tc.Increment);
    const TStrain3 v{0.3, -0.7, 0.64};
    std::vector<double> errors;
    for (double h = 1e-2 * Norm(tc.Increment); errors.size() < 4; h *= 0.5) {
      TStrain3 moved = tc.Increment;
      for (int i = 0; i < 3; ++i)
        moved[i] += h * v[i];
      const TStress a = UpdateMohrCoulomb(tc.Material, start, moved).State.Stress;
      const std::array<double, 3> change{a[0] - u.State.Stress[0], a[1] - u.State.Stress[1],
                                         a[3] - u.State.Stress[3]};
      double error = 0.0;
      for (int row = 0; row < 3; ++row)
        error = std::max(error, std::abs(change[row] - h * (u.Tangent[row * 3] * v[0] +
                                                            u.Tangent[row * 3 + 1] * v[1] +
                                                            u.Tangent[row * 3 + 2] * v[2])));
      errors.push_back(error);
    }
    // A return whose update is linear along v leaves only rounding.
    const double rounding = 1e-9 * StressScale(tc.Material, u.State.Stress);
    for (std::size_t i = 1; i < errors.size(); ++i)
      if (errors[i - 1] > rounding) {
        EXPECT_NEAR(errors[i - 1] / errors[i], 4.0, 0.5) << "halving " << i;
      } else {
        EXPECT_LE(errors[i], rounding);
      }
  }
}

TEST(MohrCoulomb, TurningTheIncrementTurnsTheResult) {
  for (const TCase& tc : Cases()) {
    SCOPED_TRACE(tc.Name);
    for (double angle : {0.4, -1.1, std::numbers::pi / 2.0}) {
      SCOPED_TRACE(angle);
      TPointState start;
      start.Stress = tc.Start;
      start.PlasticStrain = {1.0e-4, -2.0e-4, 3.0e-5, 5.0e-5};
      TPointState turned = start;
      turned.Stress = Turn(start.Stress, angle, false);
      turned.PlasticStrain = Turn(start.PlasticStrain, angle, true);
      const TStress inc{tc.Increment[0], tc.Increment[1], 0.0, tc.Increment[2]};
      const TStress turnedInc = Turn(inc, angle, true);
      const TPointUpdate a = UpdateMohrCoulomb(tc.Material, start, tc.Increment);
      const TPointUpdate b =
          UpdateMohrCoulomb(tc.Material, turned, {turnedInc[0], turnedInc[1], turnedInc[3]});
      EXPECT_EQ(a.Kind, b.Kind);
      const double tol = 1e-10 * StressScale(tc.Material, a.State.Stress);
      const TStress expectStress = Turn(a.State.Stress, angle, false);
      const TStress expectPlastic = Turn(a.State.PlasticStrain, angle, true);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(b.State.Stress[i], expectStress[i], tol) << "stress " << i;
        EXPECT_NEAR(b.State.PlasticStrain[i], expectPlastic[i], 1e-13) << "plastic " << i;
      }
      EXPECT_NEAR(b.State.EquivalentPlasticStrain, a.State.EquivalentPlasticStrain, 1e-13);
      // The turned tangent maps a turned strain to the turned stress: for
      // every unit strain e, Tb (R e) = R (Ta e).
      for (int col = 0; col < 3; ++col) {
        TStress e{};
        e[col < 2 ? col : 3] = 1.0;
        const TStress re = Turn(e, angle, true);
        TStress ta{};
        for (int row = 0; row < 3; ++row)
          ta[row < 2 ? row : 3] = a.Tangent[row * 3 + col];
        const TStress rta = Turn(ta, angle, false);
        for (int row = 0; row < 3; ++row) {
          const double tbre = b.Tangent[row * 3] * re[0] + b.Tangent[row * 3 + 1] * re[1] +
                              b.Tangent[row * 3 + 2] * re[3];
          EXPECT_NEAR(tbre, rta[row < 2 ? row : 3], 1e-9 * tc.Material.E)
              << "row " << row << " col " << col;
        }
      }
    }
  }
}

// The solver factors the tangent of an associated job as symmetric positive
// definite, from one triangle of it, so it must be symmetric on every
// return that has one.
TEST(MohrCoulomb, NonAssociatedTangentIsNotSymmetricAndAssociatedIs) {
  struct TTangentCase {
    TPointState Start;
    TStrain3 De;
    TReturn Kind;
    // On this left edge both upper stresses are in the plane and the
    // non-associated tangent happens to be symmetric too.
    bool NonAssociatedAsymmetric = true;
  };
  auto stress = [](double sx, double sy, double sz, double txy) {
    TPointState p;
    p.Stress = {sx, sy, sz, txy};
    return p;
  };
  const TTangentCase cases[] = {
      {stress(-80.0, -30.0, -50.0, 15.0), {-4.0e-4, 6.0e-4, 9.0e-4}, TReturn::Plane},
      {stress(-100.0, -100.0, -100.0, 0.0), {1.0e-3, -1.0e-5, 2.0e-5}, TReturn::RightEdge},
      {stress(-60.0, -62.0, -150.0, 1.0), {3.0e-4, 3.1e-4, 1.0e-5}, TReturn::LeftEdge, false},
  };
  auto asymmetry = [](const TPointUpdate& u) {
    double worst = 0.0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < i; ++j)
        worst = std::max(worst, std::abs(u.Tangent[i * 3 + j] - u.Tangent[j * 3 + i]));
    return worst;
  };
  for (const TTangentCase& c : cases) {
    const TPointUpdate nonAssociated = UpdateMohrCoulomb(Material(30.0, 10.0), c.Start, c.De);
    const TPointUpdate associated = UpdateMohrCoulomb(Material(30.0, 30.0), c.Start, c.De);
    SCOPED_TRACE(KindName(c.Kind));
    ASSERT_EQ(nonAssociated.Kind, c.Kind);
    ASSERT_EQ(associated.Kind, c.Kind);
    if (c.NonAssociatedAsymmetric) {
      EXPECT_GT(asymmetry(nonAssociated), 1e-3 * 1.0e5);
    }
    EXPECT_LT(asymmetry(associated), 1e-9 * 1.0e5);
  }
}

TEST(MohrCoulomb, ApexCarriesNoFurtherStress) {
  TPointState start;
  const TPointUpdate u = UpdateMohrCoulomb(Material(30.0, 10.0), start, {2.0e-3, 2.0e-3, 1.0e-4});
  ASSERT_EQ(u.Kind, TReturn::Apex);
  for (double t : u.Tangent)
    EXPECT_EQ(t, 0.0);
}

} // namespace
} // namespace orvanesolve::testing
