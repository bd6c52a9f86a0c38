#pragma once
// Which materials the solver can solve: a positive Elastic and a
// PossionRate inside the range of the plane mode.

#include "SolverMesh.h"
#include "model/ModelTypes.h"

#include <cstddef>
#include <optional>
#include <string>

namespace orvane {

enum class TPlaneMode { Strain, Stress };

enum class TMaterialFault {
  None,
  ElasticNotPositive, // Elastic <= 0, or not a number
  PossionRateTooLow,  // PossionRate <= -1
  PossionRateTooHigh, // >= 0.5 in plane strain, > 0.5 in plane stress
};

// Plane strain needs -1 < PossionRate < 0.5, plane stress -1 < PossionRate
// <= 0.5, both Elastic > 0. Elastic is judged first.
TMaterialFault MaterialFaultOf(double elastic, double possionRate, TPlaneMode mode);

struct TMaterialFinding {
  std::size_t Material = 0; // 0-based
  TMaterialFault Fault = TMaterialFault::None;
};

// The lowest-numbered material that some element uses and that cannot be
// solved; a project may carry spare materials, which are not judged.
// Element materials outside the list are left to the file checks.
std::optional<TMaterialFinding> FirstUnsolvableMaterial(const TSolverMesh& mesh, TPlaneMode mode);

// Why material k + 1 of `strengths` cannot be solved in `mode`, or nothing:
// the lowest-numbered material that some element uses, as above. Besides
// StrengthFault, plane stress refuses a Mohr-Coulomb material: its return
// to the yield surface is worked out for plane strain only.
struct TStrengthFinding {
  std::size_t Material = 0; // 0-based
  std::string Fault;
};
std::optional<TStrengthFinding> FirstUnsolvableStrength(const TSolverMesh& mesh,
                                                        const std::vector<TStrength>& strengths,
                                                        TPlaneMode mode);
inline constexpr const char* kMohrCoulombNeedsPlaneStrain =
    "a Mohr-Coulomb material can be solved in plane strain only";

// Empty when the strength can be solved, otherwise why not, naming the
// field and its allowed range. An elastic material (Model 0) carries no
// strength, so its other fields are not judged.
std::string StrengthFault(const TStrength& s);

} // namespace orvane
