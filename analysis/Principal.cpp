#include "analysis/Principal.h"

#include <cmath>
#include <numbers>

namespace orvane {

TPrincipal Principal(double sx, double sy, double txy) {
  TPrincipal p;
  const double centre = (sx + sy) / 2;
  const double radius = std::hypot((sx - sy) / 2, txy);
  p.S1 = centre + radius;
  p.S2 = centre - radius;
  // Mohr's circle shrunk to a point: atan2 of two zeros would give 0 or -pi
  // by the signs of the zeros alone, so the direction is fixed here.
  if (radius == 0.0)
    return p;
  p.Angle = std::atan2(2 * txy, sx - sy) / 2;
  // atan2 reaches -pi for a negative zero shear with sx < sy: the same
  // direction as pi/2, which the range keeps.
  if (p.Angle <= -std::numbers::pi / 2)
    p.Angle += std::numbers::pi;
  return p;
}

double MaximumShearStress(double sx, double sy, double txy) {
  const TPrincipal p = Principal(sx, sy, txy);
  return (p.S1 - p.S2) / 2;
}

} // namespace orvane
