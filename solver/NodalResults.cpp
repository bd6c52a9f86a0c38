#include "solver/NodalResults.h"

#include "solver/Triangle6.h"

namespace orvanesolve {

std::vector<double> NodalResults(const TSolverInput& in, TPlaneMode mode,
                                 const std::vector<double>& u) {
  const std::size_t nn = in.Nodes.size();
  // Sums of p, Energy, sx, sy, txy, sz per node, and how many triangles.
  std::vector<double> sums(6 * nn, 0.0);
  std::vector<std::int32_t> shares(nn, 0);
  for (const TElement& e : in.Elements) {
    TTriangle6 t;
    TElementVector ue{};
    for (int i = 0; i < 6; ++i) {
      const auto n = static_cast<std::size_t>(e.Nodes[i]);
      t.X[i] = in.Nodes[n].X;
      t.Y[i] = in.Nodes[n].Y;
      ue[2 * i] = u[2 * n];
      ue[2 * i + 1] = u[2 * n + 1];
    }
    const TMaterial& m = in.Materials[static_cast<std::size_t>(e.Material - 1)];
    const TMatrix3 d = ElasticityMatrix(m, mode);
    TNodalStrains strains{};
    NodalStrains(t, ue, strains);
    for (int i = 0; i < 6; ++i) {
      const auto& [ex, ey, gxy] = strains[i];
      const double sx = d[0] * ex + d[1] * ey + d[2] * gxy;
      const double sy = d[3] * ex + d[4] * ey + d[5] * gxy;
      const double txy = d[6] * ex + d[7] * ey + d[8] * gxy;
      const double sz = OutOfPlaneStress(m, mode, sx, sy);
      double* s = &sums[6 * static_cast<std::size_t>(e.Nodes[i])];
      s[0] += -(sx + sy + sz) / 3.0;
      s[1] += 0.5 * (sx * ex + sy * ey + txy * gxy);
      s[2] += sx;
      s[3] += sy;
      s[4] += txy;
      s[5] += sz;
      ++shares[static_cast<std::size_t>(e.Nodes[i])];
    }
  }
  std::vector<double> rows(kResultColumns * nn, 0.0);
  for (std::size_t n = 0; n < nn; ++n) {
    double* r = &rows[kResultColumns * n];
    const double* s = &sums[6 * n];
    const double count = shares[n] > 0 ? static_cast<double>(shares[n]) : 1.0;
    r[0] = s[0] / count;
    r[1] = s[1] / count;
    r[2] = u[2 * n];
    r[3] = u[2 * n + 1];
    for (int c = 0; c < 4; ++c)
      r[4 + c] = s[2 + c] / count;
  }
  return rows;
}

} // namespace orvanesolve
