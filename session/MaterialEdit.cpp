#include "session/MaterialEdit.h"

#include "analysis/MaterialFault.h"
#include "model/InOutError.h"
#include "model/MeshRebuild.h"
#include "model/ProjectChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orvane::session {

namespace {

bool Positive(double value) {
  return std::isfinite(value) && value > 0.0;
}

// Why material k + 1 cannot be stored; empty when it can.
std::string FirstBadValue(const TMaterial& material) {
  if (!Positive(material.Elastic))
    return "the elastic modulus must be larger than zero";
  if (!Positive(material.PossionRate))
    return "Poisson's ratio must be larger than zero";
  // At 0.5 the material cannot change its volume and the stiffness of the
  // plane strain elements divides by zero; above it there is no material.
  if (material.PossionRate >= 0.5)
    return "Poisson's ratio must lie below 0.5";
  if (!Positive(material.UnitWeight))
    return "the unit weight must be larger than zero";
  return {};
}

} // namespace

TEditVerdict ApplyMaterials(TProjectSession& session, std::vector<TMaterial> materials,
                            std::vector<TStrength> strengths) {
  for (std::size_t k = 0; k < materials.size(); ++k) {
    if (const std::string why = FirstBadValue(materials[k]); !why.empty())
      return {.Refusal = std::string(kMaterialsNotPositive) + "\nRow " + std::to_string(k + 1) +
                         ": " + why,
              .ForcesBoundaryEdit = false};
  }
  strengths.resize(materials.size());
  for (std::size_t k = 0; k < strengths.size(); ++k) {
    if (const std::string why = StrengthFault(strengths[k]); !why.empty())
      return {.Refusal =
                  std::string(kStrengthsOutOfRange) + "\nRow " + std::to_string(k + 1) + ": " + why,
              .ForcesBoundaryEdit = false};
  }
  TModel trial;
  // Counted so that no list length wraps round into an allowed count.
  trial.MaterialCount = static_cast<std::int32_t>(
      std::min<std::size_t>(materials.size(), std::numeric_limits<std::int32_t>::max()));
  try {
    CheckMaterials(trial, "Materials");
  } catch (const EProjectError& e) {
    return {.Refusal = e.what(), .ForcesBoundaryEdit = false};
  }
  TModel& m = session.Model();
  session.BeginChange("Material edit", true);
  m.MaterialCount = trial.MaterialCount;
  m.Materials = std::move(materials);
  m.Strengths = std::move(strengths);
  RebuildMesh(m);
  session.MarkChanged();
  return {.Refusal = "", .ForcesBoundaryEdit = true};
}

} // namespace orvane::session
