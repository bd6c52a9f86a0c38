/*
 * Turns a displacement vector into result rows for a rank's owned nodes. Each touching triangle,
 * owned or halo, in element-file order, adds stresses, pressure and energy density at its owned
 * corners. Each sum is then divided by how many triangles added to it.
 */
#include "solver/NodalResults.h"

#include "solver/Triangle6.h"

namespace orvanesolve {

std::vector<double> NodalResults(const TLocalJob& job, TPlaneMode mode,
                                 const std::vector<double>& u) {
  const auto owned = static_cast<std::size_t>(job.Owned());
  // Sums of p, Energy, sx, sy, txy, sz per owned node, and how many triangles.
  std::vector<double> sums(6 * owned, 0.0);
  std::vector<std::int32_t> shares(owned, 0);
  std::vector<TMatrix3> d(job.Materials.size());
  for (std::size_t m = 0; m < d.size(); ++m)
    d[m] = ElasticityMatrix(job.Materials[m], mode);
  ForEachTouchingTriangle(job, [&](const TElement& e, std::int32_t, std::size_t) {
    TTriangle6 t;
    TElementVector ue{};
    for (int i = 0; i < 6; ++i) {
      // u holds two values per local node, ghosts included, at 2n and 2n + 1.
      const auto n = static_cast<std::size_t>(e.Nodes[i]);
      t.X[i] = job.Nodes[n].X;
      t.Y[i] = job.Nodes[n].Y;
      ue[2 * i] = u[2 * n];
      ue[2 * i + 1] = u[2 * n + 1];
    }
    // Material numbers are 1-based.
    const TMaterial& m = job.Materials[static_cast<std::size_t>(e.Material - 1)];
    const TMatrix3& dm = d[static_cast<std::size_t>(e.Material - 1)];
    TNodalStrains strains{};
    NodalStrains(t, ue, strains);
    for (int i = 0; i < 6; ++i) {
      const auto n = static_cast<std::size_t>(e.Nodes[i]);
      // Ghost corners are skipped, because the rank that owns them averages them.
      if (n >= owned)
        continue;
      const auto& [ex, ey, gxy] = strains[i];
      const double sx = dm[0] * ex + dm[1] * ey + dm[2] * gxy;
      const double sy = dm[3] * ex + dm[4] * ey + dm[5] * gxy;
      const double txy = dm[6] * ex + dm[7] * ey + dm[8] * gxy;
      const double sz = OutOfPlaneStress(m, mode, sx, sy);
      double* s = &sums[6 * n];
      // This is the negative mean of the three normal stresses, then half the stress times the
      // strain with engineering shear.
      s[0] += -(sx + sy + sz) / 3.0;
      s[1] += 0.5 * (sx * ex + sy * ey + txy * gxy);
      s[2] += sx;
      s[3] += sy;
      s[4] += txy;
      s[5] += sz;
      ++shares[n];
    }
  });
  std::vector<double> rows(kResultColumns * owned, 0.0);
  for (std::size_t n = 0; n < owned; ++n) {
    double* r = &rows[kResultColumns * n];
    const double* s = &sums[6 * n];
    // A node that no triangle touches keeps zero stresses instead of dividing by zero.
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

// As the only rank, ShareOf owns every node and has no ghosts, so u is indexed by node number.
std::vector<double> NodalResults(const TSolverInput& in, TPlaneMode mode,
                                 const std::vector<double>& u) {
  return NodalResults(ShareOf(in, 0, 1), mode, u);
}

} // namespace orvanesolve
