#pragma once
// The principal stresses of a plane stress state (sx, sy, txy): the extreme
// normal stresses over the directions of the plane and the direction of the
// larger one. Plain arithmetic, shared by the result quantities, the tables,
// the export and the direction marks of the viewer.

namespace orvane {

struct TPrincipal {
  double S1 = 0.0; // the major principal stress, S1 >= S2
  double S2 = 0.0; // the minor principal stress
  // The direction of S1 from the x axis in radians, in (-pi/2, pi/2]; 0 when
  // the state is isotropic (sx == sy, txy == 0) and every direction is one.
  double Angle = 0.0;
};

// S1,2 = (sx + sy)/2 +- sqrt(((sx - sy)/2)^2 + txy^2),
// Angle = atan2(2 txy, sx - sy)/2, moved into (-pi/2, pi/2].
TPrincipal Principal(double sx, double sy, double txy);

// The in-plane maximum shear stress, (S1 - S2)/2.
double MaximumShearStress(double sx, double sy, double txy);

} // namespace orvane
