/*
 * Judges the materials that the mesh's elements use: their elastic constants against the plane
 * mode, and their strength fields against their model. Each finder first marks the used materials,
 * then walks them in ascending order and returns the first fault, so spare materials never block a
 * solve. MaterialFaultOf checks Elastic before PossionRate, and FirstUnsolvableStrength runs
 * StrengthFault before the plane-mode rule.
 */
#include "MaterialFault.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvane {

TMaterialFault MaterialFaultOf(double elastic, double possionRate, TPlaneMode mode) {
  // The negated comparison also catches NaN, and infinity is refused separately; for example,
  // elastic 0 gives ElasticNotPositive whatever the ratio is.
  if (!(elastic > 0.0) || !std::isfinite(elastic))
    return TMaterialFault::ElasticNotPositive;
  // Negated so that a NaN ratio counts as too low.
  if (!(possionRate > -1.0))
    return TMaterialFault::PossionRateTooLow;
  // Only the bound 0.5 differs between modes: a ratio of exactly 0.5 passes in plane stress but is
  // PossionRateTooHigh in plane strain.
  const bool below = mode == TPlaneMode::Strain ? possionRate < 0.5 : possionRate <= 0.5;
  return below ? TMaterialFault::None : TMaterialFault::PossionRateTooHigh;
}

namespace {

// Which materials some element uses; a project may carry spare materials.
std::vector<unsigned char> UsedMaterials(const TSolverMesh& mesh) {
  std::vector<unsigned char> used(mesh.Materials.size(), 0);
  // Element material numbers are 1-based; any outside 1..count are skipped here.
  for (const TSolverMeshElement& e : mesh.Elements)
    if (e.Material >= 1 && static_cast<std::size_t>(e.Material) <= used.size())
      used[static_cast<std::size_t>(e.Material) - 1] = 1;
  return used;
}

} // namespace

std::optional<TMaterialFinding> FirstUnsolvableMaterial(const TSolverMesh& mesh, TPlaneMode mode) {
  const std::vector<unsigned char> used = UsedMaterials(mesh);
  for (std::size_t k = 0; k < mesh.Materials.size(); ++k) {
    if (!used[k])
      continue;
    const TMaterialFault fault =
        MaterialFaultOf(mesh.Materials[k].Elastic, mesh.Materials[k].PossionRate, mode);
    if (fault != TMaterialFault::None)
      return TMaterialFinding{k, fault};
  }
  return std::nullopt;
}

std::optional<TStrengthFinding> FirstUnsolvableStrength(const TSolverMesh& mesh,
                                                        const std::vector<TStrength>& strengths,
                                                        TPlaneMode mode) {
  const std::vector<unsigned char> used = UsedMaterials(mesh);
  // Only materials with both a mesh entry and a strength are judged; with 5 materials and 3
  // strengths, materials 4 and 5 are not looked at.
  const std::size_t count = std::min(used.size(), strengths.size());
  for (std::size_t k = 0; k < count; ++k) {
    if (!used[k])
      continue;
    if (std::string fault = StrengthFault(strengths[k]); !fault.empty())
      return TStrengthFinding{k, std::move(fault)};
    // Checked after StrengthFault, so a Mohr-Coulomb material with a bad field reports that field
    // first, even in plane stress.
    if (strengths[k].Model == 1 && mode == TPlaneMode::Stress)
      return TStrengthFinding{k, kMohrCoulombNeedsPlaneStrain};
  }
  return std::nullopt;
}

std::string StrengthFault(const TStrength& s) {
  // Any other model number is refused before its fields are read.
  if (s.Model != 0 && s.Model != 1) {
    std::string model;
    AppendInteger(model, s.Model);
    return "Model " + model + " must be 0 (linear elastic) or 1 (Mohr-Coulomb)";
  }
  if (s.Model == 0)
    return {};
  // Written as negations so that a value that is not a number fails too.
  if (!(s.Cohesion >= 0.0) || !std::isfinite(s.Cohesion))
    return "Cohesion " + FormatGeneral(s.Cohesion) + " must not be below 0";
  // A friction angle of exactly 90, or NaN, is refused.
  if (!(s.FrictionAngle >= 0.0 && s.FrictionAngle < 90.0))
    return "FrictionAngle " + FormatGeneral(s.FrictionAngle) + " must lie in [0, 90)";
  // The bound rests on the friction angle checked just above; FrictionAngle 30 with DilatancyAngle
  // 35 fails here.
  if (!(s.DilatancyAngle >= 0.0 && s.DilatancyAngle <= s.FrictionAngle))
    return "DilatancyAngle " + FormatGeneral(s.DilatancyAngle) + " must lie in [0, FrictionAngle]";
  // With neither, the material yields under any shear at all.
  if (s.Cohesion == 0.0 && s.FrictionAngle == 0.0)
    return "a Mohr-Coulomb material needs a Cohesion or a FrictionAngle above 0";
  return {};
}

} // namespace orvane
