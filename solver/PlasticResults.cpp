#include "solver/PlasticResults.h"

#include "solver/Triangle6.h"

namespace orvanesolve {

std::vector<double> PlasticNodalResults(const TLocalJob& job, const std::vector<double>& u,
                                        const std::vector<TPointState>& points) {
  const auto nn = static_cast<std::size_t>(job.Owned());
  // Sums of p, Energy, sx, sy, txy, sz and the plastic strain per node.
  constexpr std::size_t kSums = 7;
  std::vector<double> sums(kSums * nn, 0.0);
  std::vector<std::int32_t> shares(nn, 0);
  ForEachTouchingTriangle(job, [&](const TElement& el, std::int32_t, std::size_t e) {
    TTriangle6 t;
    TElementVector ue{};
    for (int i = 0; i < 6; ++i) {
      const auto n = static_cast<std::size_t>(el.Nodes[i]);
      t.X[i] = job.Nodes[n].X;
      t.Y[i] = job.Nodes[n].Y;
      ue[2 * i] = u[2 * n];
      ue[2 * i + 1] = u[2 * n + 1];
    }
    TNodalStrains strains{};
    NodalStrains(t, ue, strains);
    const TPointState* p = &points[3 * e];
    // Plastic strain (x, y, z, xy) at the nodes.
    std::array<std::array<double, 6>, 4> ep{};
    for (std::size_t c = 0; c < 4; ++c)
      ep[c] = PointsToNodes({p[0].PlasticStrain[c], p[1].PlasticStrain[c], p[2].PlasticStrain[c]});
    const TMaterial& m = job.Materials[static_cast<std::size_t>(el.Material - 1)];
    const double lambda =
        m.Elastic * m.PossionRate / ((1.0 + m.PossionRate) * (1.0 - 2.0 * m.PossionRate));
    const double mu = m.Elastic / (2.0 * (1.0 + m.PossionRate));
    const double plastic = (p[0].EquivalentPlasticStrain + p[1].EquivalentPlasticStrain +
                            p[2].EquivalentPlasticStrain) /
                           3.0;
    for (std::size_t i = 0; i < 6; ++i) {
      const auto n = static_cast<std::size_t>(el.Nodes[i]);
      if (n >= nn)
        continue;
      const auto& [ex, ey, gxy] = strains[i];
      // The stress of the elastic strain at the node: the nodal strain of
      // the displacements less the plastic strain extended from the points.
      // At the points this is the returned stress itself; at the nodes it
      // is the elastic solve's own value when nothing yielded.
      const double e0 = ex - ep[0][i], e1 = ey - ep[1][i], e2 = 0.0 - ep[2][i];
      const double g = gxy - ep[3][i];
      const double trace = e0 + e1 + e2;
      const double sx = lambda * trace + 2.0 * mu * e0;
      const double sy = lambda * trace + 2.0 * mu * e1;
      const double sz = lambda * trace + 2.0 * mu * e2;
      const double txy = mu * g;
      double* s = &sums[kSums * n];
      s[0] += -(sx + sy + sz) / 3.0;
      s[1] += 0.5 * (sx * e0 + sy * e1 + txy * g + sz * e2);
      s[2] += sx;
      s[3] += sy;
      s[4] += txy;
      s[5] += sz;
      s[6] += plastic;
      ++shares[n];
    }
  });
  std::vector<double> rows(kPlasticResultColumns * nn, 0.0);
  for (std::size_t n = 0; n < nn; ++n) {
    double* r = &rows[kPlasticResultColumns * n];
    const double* s = &sums[kSums * n];
    const double count = shares[n] > 0 ? static_cast<double>(shares[n]) : 1.0;
    r[0] = s[0] / count;
    r[1] = s[1] / count;
    r[2] = u[2 * n];
    r[3] = u[2 * n + 1];
    for (int c = 0; c < 5; ++c)
      r[4 + c] = s[2 + c] / count;
  }
  return rows;
}

std::vector<double> PlasticNodalResults(const TSolverInput& in, const std::vector<double>& u,
                                        const std::vector<TPointState>& points) {
  return PlasticNodalResults(ShareOf(in, 0, 1), u, points);
}

} // namespace orvanesolve
