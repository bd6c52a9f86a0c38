#include "analysis/Principal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(Principal, UniformShearTurnsTheDirectionsBy45Degrees) {
  for (const double tau : {1.0, 2.5e3, -4.0}) {
    const TPrincipal p = Principal(0.0, 0.0, tau);
    EXPECT_EQ(p.S1, std::abs(tau)) << tau;
    EXPECT_EQ(p.S2, -std::abs(tau)) << tau;
    // Positive shear stretches along the diagonal x = y, negative along x = -y.
    EXPECT_NEAR(p.Angle, tau > 0 ? kPi / 4 : -kPi / 4, 1e-15) << tau;
    EXPECT_EQ(MaximumShearStress(0.0, 0.0, tau), std::abs(tau)) << tau;
  }
}

TEST(Principal, AConfinedColumnIsStressedVerticallyAndHorizontally) {
  // Under its weight the column presses down harder than it presses on its
  // walls: sx = nu / (1 - nu) sy with sy < 0. The major (less compressive)
  // stress is the horizontal one.
  const double sy = -170.0;
  const double sx = 0.3 / 0.7 * sy;
  const TPrincipal p = Principal(sx, sy, 0.0);
  EXPECT_EQ(p.S1, sx);
  EXPECT_EQ(p.S2, sy);
  EXPECT_EQ(p.Angle, 0.0);
  // A column stretched more along its height turns the major direction up.
  const TPrincipal up = Principal(-2.0, 5.0, 0.0);
  EXPECT_EQ(up.S1, 5.0);
  EXPECT_EQ(up.S2, -2.0);
  EXPECT_EQ(up.Angle, kPi / 2);
}

TEST(Principal, OrderAngleRangeAndTheDirectionOfS1) {
  const struct {
    const char* name;
    double sx, sy, txy;
    double angle; // NaN: checked by the rotation only
  } cases[] = {
      {"uniaxial x", 7.0, 0.0, 0.0, 0.0},
      {"uniaxial y", 0.0, 7.0, 0.0, kPi / 2},
      // A shear of negative zero must not tip the vertical to -pi/2.
      {"uniaxial y, negative zero shear", 0.0, 7.0, -0.0, kPi / 2},
      {"equal all round: every direction is principal", -3.0, -3.0, 0.0, 0.0},
      {"equal all round, negative zero shear", -3.0, -3.0, -0.0, 0.0},
      {"all zero", 0.0, 0.0, 0.0, 0.0},
      {"general, first quadrant", 10.0, -2.0, 3.0, std::atan2(6.0, 12.0) / 2},
      {"general, second quadrant", 1.0, 2.0, 3.0, std::atan2(6.0, -1.0) / 2},
      {"general, fourth quadrant", 1.0, 2.0, -3.0, std::atan2(-6.0, -1.0) / 2},
      {"tiny", 1e-300, -1e-300, 5e-301, NAN},
      {"large", 1e200, 3e200, -2e200, NAN},
      {"nearly vertical", -1.0, 1.0, 1e-17, NAN},
      {"nearly vertical the other way", -1.0, 1.0, -1e-17, NAN},
  };
  for (const auto& c : cases) {
    const TPrincipal p = Principal(c.sx, c.sy, c.txy);
    EXPECT_GE(p.S1, p.S2) << c.name;
    EXPECT_GT(p.Angle, -kPi / 2) << c.name;
    EXPECT_LE(p.Angle, kPi / 2) << c.name;
    if (!std::isnan(c.angle)) {
      EXPECT_NEAR(p.Angle, c.angle, 1e-15) << c.name;
    }
    // The invariants of the plane state.
    const double scale = std::abs(c.sx) + std::abs(c.sy) + std::abs(c.txy);
    EXPECT_NEAR(p.S1 + p.S2, c.sx + c.sy, 1e-14 * scale) << c.name;
    // Turned to Angle, the normal stress is S1 and the shear vanishes.
    const double c2 = std::cos(2 * p.Angle), s2 = std::sin(2 * p.Angle);
    const double normal = (c.sx + c.sy) / 2 + (c.sx - c.sy) / 2 * c2 + c.txy * s2;
    const double shear = -(c.sx - c.sy) / 2 * s2 + c.txy * c2;
    EXPECT_NEAR(normal, p.S1, 1e-14 * scale) << c.name;
    EXPECT_NEAR(shear, 0.0, 1e-14 * scale) << c.name;
    EXPECT_NEAR(MaximumShearStress(c.sx, c.sy, c.txy), (p.S1 - p.S2) / 2, 1e-15 * scale) << c.name;
  }
}

} // namespace
} // namespace orvane
