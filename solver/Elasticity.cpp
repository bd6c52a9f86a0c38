/*
 * Builds a material's elasticity matrix for plane stress or plane strain, the out-of-plane stress
 * that goes with it, and a message for a material the mode refuses.
 */
#include "solver/Elasticity.h"

namespace orvanesolve {

TMatrix3 ElasticityMatrix(const TMaterial& m, TPlaneMode mode) {
  const double e = m.Elastic;
  const double nu = m.PossionRate;
  if (mode == TPlaneMode::Strain) {
    // For Elastic 1 and PossionRate 0.25: c = 1.6, diagonal 1.2, coupling 0.4, shear 0.4; c has no
    // finite value at PossionRate 0.5.
    const double c = e / ((1.0 + nu) * (1.0 - 2.0 * nu));
    return {c * (1.0 - nu),        c * nu, 0.0, c * nu, c * (1.0 - nu), 0.0, 0.0, 0.0,
            e / (2.0 * (1.0 + nu))};
  }
  const double c = e / (1.0 - nu * nu);
  return {c, c * nu, 0.0, c * nu, c, 0.0, 0.0, 0.0, e / (2.0 * (1.0 + nu))};
}

double OutOfPlaneStress(const TMaterial& m, TPlaneMode mode, double sx, double sy) {
  // In plane strain the out-of-plane strain is zero, which leaves sz = nu (sx + sy).
  return mode == TPlaneMode::Strain ? m.PossionRate * (sx + sy) : 0.0;
}

std::string MaterialFault(const TMaterial& m, TPlaneMode mode) {
  switch (orvane::MaterialFaultOf(m.Elastic, m.PossionRate, mode)) {
  case orvane::TMaterialFault::None:
    return {};
  case orvane::TMaterialFault::ElasticNotPositive:
    return "its Elastic must be greater than 0";
  case orvane::TMaterialFault::PossionRateTooLow:
  // Both PossionRate faults fall through to one message, worded by mode.
  case orvane::TMaterialFault::PossionRateTooHigh:
    break;
  }
  return mode == TPlaneMode::Strain
             ? "its PossionRate must lie between -1 and 0.5, both excluded, in plane strain"
             : "its PossionRate must lie between -1 (excluded) and 0.5 (included) in plane stress";
}

} // namespace orvanesolve
