#pragma once
// The Mohr-Coulomb stress update at one integration point: plane strain,
// small strains, isotropic elasticity, perfectly plastic, flow by the
// dilatancy angle (non-associated when Psi < Phi). Implicit return in
// principal stresses with sz as the third principal value: elastic trial,
// then the main plane, one of the two edges or the apex.
//
// Signs: tension positive. Principal stresses sorted s1 >= s2 >= s3. The
// yield function of the main plane is
//   (s1 - s3) + (s1 + s3) sin(Phi) - 2 Cohesion cos(Phi),
// its flow potential the same with Psi in place of Phi.
//
// The update is a pure function of the converged state at the start of the
// step and the step's whole strain increment, so a Newton iteration calls it
// again from the same start with the newest increment; nothing is kept.

#include <array>

namespace orvanesolve {

// Angles in radians; 0 <= Psi <= Phi < pi/2, Cohesion >= 0.
struct TMohrCoulombMaterial {
  double E = 0.0;
  double Nu = 0.0;
  double Cohesion = 0.0;
  double Phi = 0.0;
  double Psi = 0.0;
};

// Stress and plastic strain in the order (x, y, z, xy); the plastic strain
// has engineering shear (gxy = 2 exy). EquivalentPlasticStrain accumulates,
// step by step, sqrt(2/3 dep:dep) of the tensor increment dep (exy, not gxy,
// in the double contraction), so it is the uniaxial plastic strain of a
// volume-preserving flow and never decreases.
struct TPointState {
  std::array<double, 4> Stress{};
  std::array<double, 4> PlasticStrain{};
  double EquivalentPlasticStrain = 0.0;
};

// Which return the update took. RightEdge is the edge where the two lower
// principal stresses meet (s2 = s3), LeftEdge the one where the two upper
// meet (s1 = s2); Apex the vertex of the cone, the hydrostatic stress
// Cohesion cot(Phi), reached only when Phi > 0.
enum class TReturn { Elastic, Plane, RightEdge, LeftEdge, Apex };

struct TPointUpdate {
  TPointState State;
  // The consistent tangent d(sx, sy, txy) / d(ex, ey, gxy), row-major, with
  // ez = 0 held; not symmetric when Psi < Phi. Exactly the plane strain
  // elasticity matrix after an elastic step. At the apex it is zero (the
  // perfectly plastic apex carries no further stress in any direction);
  // the assembly must therefore not rely on every point adding stiffness.
  std::array<double, 9> Tangent{};
  TReturn Kind = TReturn::Elastic;
};

// From the converged state at the start of the step and the step's total
// strain increment (dex, dey, dgxy; dez = 0).
TPointUpdate UpdateMohrCoulomb(const TMohrCoulombMaterial& m, const TPointState& start,
                               const std::array<double, 3>& strainIncrement);

} // namespace orvanesolve
