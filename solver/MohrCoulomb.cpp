#include "solver/MohrCoulomb.h"

#include "solver/Elasticity.h"

#include <algorithm>
#include <cmath>

namespace orvanesolve {
namespace {

using TVec3 = std::array<double, 3>;
using TMat3 = std::array<double, 9>;

double Dot(const TVec3& a, const TVec3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Elasticity between principal stresses and principal strains.
struct TPrincipalElasticity {
  double Lambda = 0.0;
  double G = 0.0;

  TVec3 Apply(const TVec3& v) const {
    const double trace = v[0] + v[1] + v[2];
    return {Lambda * trace + 2.0 * G * v[0], Lambda * trace + 2.0 * G * v[1],
            Lambda * trace + 2.0 * G * v[2]};
  }
};

// Active planes in sorted principal space: yield gradients F (each plane is
// F . s - K = 0) and flow directions Flow.
struct TActivePlanes {
  int Count = 1;
  std::array<TVec3, 2> F{};
  std::array<TVec3, 2> Flow{};
};

struct TPrincipalReturn {
  TVec3 Stress{};
  TMat3 Derivative{}; // d(returned sorted principal) / d(trial sorted principal)
};

// The yield function is linear in the principal stresses and nothing
// hardens, so the return onto the active planes is one linear solve:
// s = t - sum_j dg_j De Flow_j with F_i . s = K for every active plane.
TPrincipalReturn ReturnToPlanes(const TPrincipalElasticity& el, const TActivePlanes& p, double k,
                                const TVec3& trial) {
  std::array<TVec3, 2> dFlow{};
  for (int j = 0; j < p.Count; ++j)
    dFlow[j] = el.Apply(p.Flow[j]);
  // inverse of A_ij = F_i . De Flow_j
  std::array<std::array<double, 2>, 2> inv{};
  if (p.Count == 1) {
    inv[0][0] = 1.0 / Dot(p.F[0], dFlow[0]);
  } else {
    const double a00 = Dot(p.F[0], dFlow[0]), a01 = Dot(p.F[0], dFlow[1]);
    const double a10 = Dot(p.F[1], dFlow[0]), a11 = Dot(p.F[1], dFlow[1]);
    const double det = a00 * a11 - a01 * a10;
    inv = {{{a11 / det, -a01 / det}, {-a10 / det, a00 / det}}};
  }
  std::array<double, 2> residual{};
  for (int i = 0; i < p.Count; ++i)
    residual[i] = Dot(p.F[i], trial) - k;
  TPrincipalReturn r;
  r.Stress = trial;
  for (int j = 0; j < p.Count; ++j) {
    double multiplier = 0.0;
    for (int i = 0; i < p.Count; ++i)
      multiplier += inv[j][i] * residual[i];
    for (int q = 0; q < 3; ++q)
      r.Stress[q] -= multiplier * dFlow[j][q];
  }
  // d s / d t = I - sum_ij De Flow_j (A^-1)_ji F_i^T
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      double v = row == col ? 1.0 : 0.0;
      for (int j = 0; j < p.Count; ++j)
        for (int i = 0; i < p.Count; ++i)
          v -= dFlow[j][row] * inv[j][i] * p.F[i][col];
      r.Derivative[row * 3 + col] = v;
    }
  return r;
}

// The principal return of one sorted trial (t1 >= t2 >= t3) that yields,
// choosing the plane, an edge or the apex as de Souza Neto, Peric and Owen
// (Computational Methods for Plasticity, chapter 8) do: the main plane
// first; when its result breaks the order, the edge on the side the trial
// leans to; when the edge's result breaks the order, the apex.
struct TPrincipalOutcome {
  TPrincipalReturn Return;
  TReturn Kind = TReturn::Plane;
};

TPrincipalOutcome ReturnPrincipal(const TPrincipalElasticity& el, const TMohrCoulombMaterial& m,
                                  const TVec3& t) {
  const double sinPhi = std::sin(m.Phi);
  const double sinPsi = std::sin(m.Psi);
  const double k = 2.0 * m.Cohesion * std::cos(m.Phi);
  const TVec3 mainF{1.0 + sinPhi, 0.0, -(1.0 - sinPhi)};
  const TVec3 mainFlow{1.0 + sinPsi, 0.0, -(1.0 - sinPsi)};

  TActivePlanes plane;
  plane.F[0] = mainF;
  plane.Flow[0] = mainFlow;
  TPrincipalOutcome out;
  out.Return = ReturnToPlanes(el, plane, k, t);
  const TVec3& s = out.Return.Stress;
  if (s[0] >= s[1] && s[1] >= s[2])
    return out;

  // The main plane's return lowers s1 - s2 by 2G(1 + sin psi) per unit
  // multiplier and s2 - s3 by 2G(1 - sin psi); the order breaks first on
  // the side whose gap runs out first.
  const bool right = (1.0 - sinPsi) * t[0] - 2.0 * t[1] + (1.0 + sinPsi) * t[2] > 0.0;
  TActivePlanes edge = plane;
  edge.Count = 2;
  if (right) {
    edge.F[1] = {1.0 + sinPhi, -(1.0 - sinPhi), 0.0};
    edge.Flow[1] = {1.0 + sinPsi, -(1.0 - sinPsi), 0.0};
  } else {
    edge.F[1] = {0.0, 1.0 + sinPhi, -(1.0 - sinPhi)};
    edge.Flow[1] = {0.0, 1.0 + sinPsi, -(1.0 - sinPsi)};
  }
  out.Return = ReturnToPlanes(el, edge, k, t);
  out.Kind = right ? TReturn::RightEdge : TReturn::LeftEdge;
  // Past the apex the edge's two equal stresses pass the third.
  const bool ordered = right ? s[0] >= s[1] && s[0] >= s[2] : s[0] >= s[2] && s[1] >= s[2];
  if (ordered || sinPhi <= 0.0)
    return out;

  const double apex = m.Cohesion * std::cos(m.Phi) / sinPhi;
  out.Return.Stress = {apex, apex, apex};
  out.Return.Derivative.fill(0.0);
  out.Kind = TReturn::Apex;
  return out;
}

} // namespace

TPointUpdate UpdateMohrCoulomb(const TMohrCoulombMaterial& m, const TPointState& start,
                               const std::array<double, 3>& strainIncrement) {
  TMaterial elastic;
  elastic.Elastic = m.E;
  elastic.PossionRate = m.Nu;
  const TMatrix3 d = ElasticityMatrix(elastic, TPlaneMode::Strain);
  const auto& de = strainIncrement;
  const double dsx = d[0] * de[0] + d[1] * de[1] + d[2] * de[2];
  const double dsy = d[3] * de[0] + d[4] * de[1] + d[5] * de[2];
  const double dtxy = d[6] * de[0] + d[7] * de[1] + d[8] * de[2];
  // Trial stress (x, y, z, xy); ez = 0 gives sz as the elastic solver has it.
  const std::array<double, 4> trial{start.Stress[0] + dsx, start.Stress[1] + dsy,
                                    start.Stress[2] + m.Nu * (dsx + dsy), start.Stress[3] + dtxy};

  TPointUpdate u;
  u.State = start;
  u.State.Stress = trial;
  u.Tangent = d;
  u.Kind = TReturn::Elastic;

  // In-plane principal values a >= b along the directions (c, s) and (-s, c).
  const double centre = 0.5 * (trial[0] + trial[1]);
  const double half = 0.5 * (trial[0] - trial[1]);
  const double radius = std::hypot(half, trial[3]);
  const double theta = 0.5 * std::atan2(trial[3], half);
  const double c = std::cos(theta), s = std::sin(theta);
  const double ta = centre + radius, tb = centre - radius, tz = trial[2];

  // Sorted principal slot of each source (0 = a, 1 = b, 2 = z).
  std::array<int, 3> slot{};
  if (tz >= ta)
    slot = {1, 2, 0};
  else if (tz >= tb)
    slot = {0, 2, 1};
  else
    slot = {0, 1, 2};
  TVec3 sorted{};
  const TVec3 source{ta, tb, tz};
  for (int i = 0; i < 3; ++i)
    sorted[slot[i]] = source[i];

  const double sinPhi = std::sin(m.Phi);
  const double k = 2.0 * m.Cohesion * std::cos(m.Phi);
  const double yield = (sorted[0] - sorted[2]) + (sorted[0] + sorted[2]) * sinPhi - k;
  // Rounding of a point already on the surface is not yielding.
  const double scale = k + std::abs(sorted[0]) + std::abs(sorted[2]);
  if (yield <= 1e-12 * scale)
    return u;

  const double g = m.E / (2.0 * (1.0 + m.Nu));
  const double lambda = m.E * m.Nu / ((1.0 + m.Nu) * (1.0 - 2.0 * m.Nu));
  const TPrincipalOutcome outcome = ReturnPrincipal({lambda, g}, m, sorted);
  u.Kind = outcome.Kind;

  // Back to the sources, then to x, y.
  TVec3 back{};
  TMat3 dp{}; // d(returned source) / d(trial source)
  for (int i = 0; i < 3; ++i) {
    back[i] = outcome.Return.Stress[slot[i]];
    for (int j = 0; j < 3; ++j)
      dp[i * 3 + j] = outcome.Return.Derivative[slot[i] * 3 + slot[j]];
  }
  const double cc = c * c, ss = s * s, cs = c * s;
  auto& stress = u.State.Stress;
  stress = {back[0] * cc + back[1] * ss, back[0] * ss + back[1] * cc, back[2],
            (back[0] - back[1]) * cs};

  // Plastic strain: the part of the trial's stress the return took away,
  // through the compliance.
  const double ds0 = trial[0] - stress[0], ds1 = trial[1] - stress[1];
  const double ds2 = trial[2] - stress[2], ds3 = trial[3] - stress[3];
  const double pex = (ds0 - m.Nu * (ds1 + ds2)) / m.E;
  const double pey = (ds1 - m.Nu * (ds0 + ds2)) / m.E;
  const double pez = (ds2 - m.Nu * (ds0 + ds1)) / m.E;
  const double pgxy = ds3 / g;
  u.State.PlasticStrain[0] += pex;
  u.State.PlasticStrain[1] += pey;
  u.State.PlasticStrain[2] += pez;
  u.State.PlasticStrain[3] += pgxy;
  u.State.EquivalentPlasticStrain +=
      std::sqrt(2.0 / 3.0 * (pex * pex + pey * pey + pez * pez + 0.5 * pgxy * pgxy));

  // Tangent. Columns of the trial: (sx, sy, txy, sz). A principal value
  // reads the trial through its direction's projector; the rotation of the
  // directions adds (back_a - back_b) / (ta - tb) on the in-plane shear of
  // the principal frame, whose limit for ta = tb is d back_a/d ta - d back_a/d tb.
  const std::array<std::array<double, 3>, 2> projector{{{cc, ss, cs}, {ss, cc, -cs}}};
  const std::array<std::array<double, 4>, 3> read{
      {{cc, ss, 2.0 * cs, 0.0}, {ss, cc, -2.0 * cs, 0.0}, {0.0, 0.0, 0.0, 1.0}}};
  const std::array<double, 3> spinOut{-2.0 * cs, 2.0 * cs, cc - ss};
  const std::array<double, 4> spinIn{-cs, cs, cc - ss, 0.0};
  const double gap = ta - tb;
  const double spin = gap > 1e-9 * scale ? (back[0] - back[1]) / gap : dp[0] - dp[1];

  std::array<std::array<double, 4>, 3> map{}; // d(sx, sy, txy) / d(trial)
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      double v = spin * spinOut[row] * spinIn[col];
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 3; ++b)
          v += projector[a][row] * dp[a * 3 + b] * read[b][col];
      map[row][col] = v;
    }
  // d(trial) / d(ex, ey, gxy)
  const std::array<std::array<double, 3>, 4> dTrial{
      {{d[0], d[1], d[2]},
       {d[3], d[4], d[5]},
       {d[6], d[7], d[8]},
       {m.Nu * (d[0] + d[3]), m.Nu * (d[1] + d[4]), m.Nu * (d[2] + d[5])}}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      double v = 0.0;
      for (int q = 0; q < 4; ++q)
        v += map[row][q] * dTrial[q][col];
      u.Tangent[row * 3 + col] = v;
    }
  return u;
}

} // namespace orvanesolve
