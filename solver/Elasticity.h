#pragma once
// Isotropic linear elasticity in the plane: the stress-strain matrix of
// plane strain or plane stress, and the out-of-plane stress that goes with it.

#include "analysis/MaterialFault.h"
#include "solver/SolverInput.h"

#include <array>
#include <string>

namespace orvanesolve {

using orvane::TPlaneMode;

// Row-major 3x3, acting on (ex, ey, gxy) with engineering shear strain.
using TMatrix3 = std::array<double, 9>;

TMatrix3 ElasticityMatrix(const TMaterial& m, TPlaneMode mode);

// sz: nu (sx + sy) in plane strain, 0 in plane stress.
double OutOfPlaneStress(const TMaterial& m, TPlaneMode mode, double sx, double sy);

// Empty when the material can be solved; otherwise why not. Plane strain
// needs -1 < nu < 0.5, plane stress -1 < nu <= 0.5, both E > 0.
std::string MaterialFault(const TMaterial& m, TPlaneMode mode);

} // namespace orvanesolve
