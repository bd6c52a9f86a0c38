#include "MaterialFault.h"

#include <cmath>

namespace orvane {

TMaterialFault MaterialFaultOf(double elastic, double possionRate, TPlaneMode mode) {
  if (!(elastic > 0.0) || !std::isfinite(elastic))
    return TMaterialFault::ElasticNotPositive;
  if (!(possionRate > -1.0))
    return TMaterialFault::PossionRateTooLow;
  const bool below = mode == TPlaneMode::Strain ? possionRate < 0.5 : possionRate <= 0.5;
  return below ? TMaterialFault::None : TMaterialFault::PossionRateTooHigh;
}

std::optional<TMaterialFinding> FirstUnsolvableMaterial(const TSolverMesh& mesh, TPlaneMode mode) {
  std::vector<unsigned char> used(mesh.Materials.size(), 0);
  for (const TSolverMeshElement& e : mesh.Elements)
    if (e.Material >= 1 && static_cast<std::size_t>(e.Material) <= used.size())
      used[static_cast<std::size_t>(e.Material) - 1] = 1;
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

} // namespace orvane
