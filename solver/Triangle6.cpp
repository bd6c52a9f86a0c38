/*
 * Computes the quantities of the six-node quadratic triangle in natural coordinates. Nodes come as
 * corners 1-3 then mid-sides 1-2, 2-3, 3-1, with x and y interleaved into 12 degrees of freedom.
 * Gradients maps shape-function derivatives through the inverse Jacobian and is the shared step.
 * ElementStiffness and BodyForce integrate with the 3-point Gauss rule. IntegrationGeometry stores
 * the per-point gradients and weights that PointStrain, AddPointStiffness and AddPointForce reuse.
 */
#include "solver/Triangle6.h"

#include "analysis/TriangleShape.h"

#include <algorithm>
#include <cmath>

namespace orvanesolve {
namespace {

struct TNatural {
  double Xi;
  double Eta;
};

// Three points of weight 1/6 each sum to 1/2, the area of the reference triangle.
constexpr std::array<TNatural, 3> kGaussPoints{
    {{1.0 / 6.0, 1.0 / 6.0}, {2.0 / 3.0, 1.0 / 6.0}, {1.0 / 6.0, 2.0 / 3.0}}};
constexpr double kGaussWeight = 1.0 / 6.0;
// The natural coordinates of the six nodes, in the element's node order.
constexpr std::array<TNatural, 6> kNodePoints{
    {{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {0.5, 0.0}, {0.5, 0.5}, {0.0, 0.5}}};

// Quadratic shape functions from area coordinates. At (0.5, 0), l1 = l2 = 0.5, so every corner
// function is 0 and the 1-2 mid-side function is 4·0.5·0.5 = 1.
std::array<double, 6> Shape(TNatural p) {
  const double l1 = 1.0 - p.Xi - p.Eta;
  const double l2 = p.Xi;
  const double l3 = p.Eta;
  return {l1 * (2.0 * l1 - 1.0), l2 * (2.0 * l2 - 1.0), l3 * (2.0 * l3 - 1.0),
          4.0 * l1 * l2,         4.0 * l2 * l3,         4.0 * l3 * l1};
}

// Derivatives of the shape functions along x and y, and the Jacobian
// determinant, at a natural point.
struct TGradients {
  std::array<double, 6> Dx{};
  std::array<double, 6> Dy{};
  double Det = 0.0;
};

// The Jacobian rows are the ξ and η derivatives of (x, y), and its inverse turns them into x and y
// derivatives. A zero determinant leaves every gradient at zero with Det 0, so the point adds
// nothing to any integral.
TGradients Gradients(const TTriangle6& t, TNatural p) {
  const orvane::TNaturalDerivatives d = orvane::NaturalDerivatives(p.Xi, p.Eta);
  const std::array<double, 6>& dXi = d.DXi;
  const std::array<double, 6>& dEta = d.DEta;
  double j11 = 0.0, j12 = 0.0, j21 = 0.0, j22 = 0.0;
  for (int i = 0; i < 6; ++i) {
    j11 += dXi[i] * t.X[i];
    j12 += dXi[i] * t.Y[i];
    j21 += dEta[i] * t.X[i];
    j22 += dEta[i] * t.Y[i];
  }
  TGradients g;
  g.Det = j11 * j22 - j12 * j21;
  if (g.Det == 0.0)
    return g;
  for (int i = 0; i < 6; ++i) {
    g.Dx[i] = (j22 * dXi[i] - j12 * dEta[i]) / g.Det;
    g.Dy[i] = (-j21 * dXi[i] + j11 * dEta[i]) / g.Det;
  }
  return g;
}

} // namespace

// Rows of B are εx, εy and γxy; column 2i is node i's x and 2i+1 its y. d is read row-major as a
// 3×3 matrix.
void ElementStiffness(const TTriangle6& t, const TMatrix3& d, TElementMatrix& k) {
  k.fill(0.0);
  for (TNatural p : kGaussPoints) {
    const TGradients g = Gradients(t, p);
    const double w = kGaussWeight * g.Det;
    // B is 3 x 12; DB = D B, then K += w B^T (D B).
    std::array<std::array<double, 12>, 3> b{};
    for (int i = 0; i < 6; ++i) {
      b[0][2 * i] = g.Dx[i];
      b[1][2 * i + 1] = g.Dy[i];
      b[2][2 * i] = g.Dy[i];
      b[2][2 * i + 1] = g.Dx[i];
    }
    std::array<std::array<double, 12>, 3> db{};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 12; ++c)
        db[r][c] = d[3 * r] * b[0][c] + d[3 * r + 1] * b[1][c] + d[3 * r + 2] * b[2][c];
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 12; ++c)
        k[12 * r + c] += w * (b[0][r] * db[0][c] + b[1][r] * db[1][c] + b[2][r] * db[2][c]);
  }
  // Exact symmetry, whatever the rounding of the two triangles of a product.
  for (int r = 0; r < 12; ++r)
    for (int c = r + 1; c < 12; ++c) {
      const double mean = 0.5 * (k[12 * r + c] + k[12 * c + r]);
      k[12 * r + c] = mean;
      k[12 * c + r] = mean;
    }
}

// Each point's weight already includes the Jacobian determinant, so the consumers need no further
// geometry.
TTriangleGeometry IntegrationGeometry(const TTriangle6& t) {
  TTriangleGeometry out;
  for (std::size_t p = 0; p < 3; ++p) {
    const TGradients g = Gradients(t, kGaussPoints[p]);
    out[p].Dx = g.Dx;
    out[p].Dy = g.Dy;
    out[p].Weight = kGaussWeight * g.Det;
  }
  return out;
}

// The third component is the engineering shear strain γxy.
std::array<double, 3> PointStrain(const TPointGeometry& g, const TElementVector& u) {
  double ex = 0.0, ey = 0.0, gxy = 0.0;
  for (int i = 0; i < 6; ++i) {
    ex += g.Dx[i] * u[2 * i];
    ey += g.Dy[i] * u[2 * i + 1];
    gxy += g.Dy[i] * u[2 * i] + g.Dx[i] * u[2 * i + 1];
  }
  return {ex, ey, gxy};
}

// Same product as ElementStiffness, but with stored geometry and a tangent matrix c. It adds to k
// without clearing it and without symmetrising.
void AddPointStiffness(const TPointGeometry& g, const TMatrix3& c, TElementMatrix& k) {
  std::array<std::array<double, 12>, 3> b{};
  for (int i = 0; i < 6; ++i) {
    b[0][2 * i] = g.Dx[i];
    b[1][2 * i + 1] = g.Dy[i];
    b[2][2 * i] = g.Dy[i];
    b[2][2 * i + 1] = g.Dx[i];
  }
  std::array<std::array<double, 12>, 3> cb{};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 12; ++col)
      cb[r][col] = c[3 * r] * b[0][col] + c[3 * r + 1] * b[1][col] + c[3 * r + 2] * b[2][col];
  const double w = g.Weight;
  for (int r = 0; r < 12; ++r)
    for (int col = 0; col < 12; ++col)
      k[12 * r + col] += w * (b[0][r] * cb[0][col] + b[1][r] * cb[1][col] + b[2][r] * cb[2][col]);
}

// Adds the internal force wBᵀs, with s ordered σx, σy, τxy.
void AddPointForce(const TPointGeometry& g, const std::array<double, 3>& s, TElementVector& f) {
  const double w = g.Weight;
  for (int i = 0; i < 6; ++i) {
    f[2 * i] += w * (g.Dx[i] * s[0] + g.Dy[i] * s[2]);
    f[2 * i + 1] += w * (g.Dy[i] * s[1] + g.Dx[i] * s[2]);
  }
}

// With v = (1, 2, 3), b = 2 and c = 4. Corner 1 gets 1 − 2/6 − 4/6 = 0, and corner 2 gets 1 +
// 2·5/6 − 4/6 = 2.
std::array<double, 6> PointsToNodes(const std::array<double, 3>& v) {
  // The plane a + b xi + c eta through the points (1/6, 1/6), (2/3, 1/6),
  // (1/6, 2/3): b = 2 (v2 - v1), c = 2 (v3 - v1).
  const double b = 2.0 * (v[1] - v[0]);
  const double c = 2.0 * (v[2] - v[0]);
  std::array<double, 6> out{};
  for (std::size_t n = 0; n < 6; ++n)
    out[n] = v[0] + b * (kNodePoints[n].Xi - 1.0 / 6.0) + c * (kNodePoints[n].Eta - 1.0 / 6.0);
  return out;
}

// Only y entries receive load, as minus the unit weight times the integrated shape functions; x
// entries stay zero.
void BodyForce(const TTriangle6& t, double unitWeight, TElementVector& f) {
  f.fill(0.0);
  for (TNatural p : kGaussPoints) {
    const double w = kGaussWeight * Gradients(t, p).Det;
    const std::array<double, 6> n = Shape(p);
    for (int i = 0; i < 6; ++i)
      f[2 * i + 1] -= w * n[i] * unitWeight;
  }
}

// Strains are evaluated directly at each node's natural point, not extrapolated from the Gauss
// points.
void NodalStrains(const TTriangle6& t, const TElementVector& u, TNodalStrains& strains) {
  for (int node = 0; node < 6; ++node) {
    const TGradients g = Gradients(t, kNodePoints[node]);
    double ex = 0.0, ey = 0.0, gxy = 0.0;
    for (int i = 0; i < 6; ++i) {
      ex += g.Dx[i] * u[2 * i];
      ey += g.Dy[i] * u[2 * i + 1];
      gxy += g.Dy[i] * u[2 * i] + g.Dx[i] * u[2 * i + 1];
    }
    strains[node] = {ex, ey, gxy};
  }
}

} // namespace orvanesolve
