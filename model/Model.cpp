/*
 * Stores the model defaults, looks up material strengths with an elastic fallback, tests whether
 * any material is Mohr-Coulomb, and clears a model while keeping its defaults.
 */
#include "Model.h"

#include <algorithm>

namespace orvane {

void SetModelDefaults(TModel& m, std::int32_t DefaultMaterial, std::int32_t DefaultSubDivision,
                      double DefaultElastic, double DefaultPossionRate, double DefaultUnitWeight,
                      double DefaultLength) {
  m.ModelDefaults = {DefaultMaterial,    DefaultSubDivision, DefaultElastic,
                     DefaultPossionRate, DefaultUnitWeight,  DefaultLength};
}

TStrength StrengthOf(const TModelPrimaryData& m, std::size_t k) {
  // An index past the end gives a value-initialized TStrength, whose Model 0 is linear elastic.
  return k < m.Strengths.size() ? m.Strengths[k] : TStrength{};
}

bool AnyMohrCoulomb(const TModelPrimaryData& m) {
  // An entry past the materials belongs to no material and is never written.
  const std::size_t count = std::min(m.Strengths.size(), m.Materials.size());
  for (std::size_t k = 0; k < count; ++k)
    if (m.Strengths[k].Model == 1)
      return true;
  return false;
}

void ClearModel(TModel& m) {
  // The defaults are saved first because assigning TModel{} resets them along with everything
  // else.
  const TModelDefaults defaults = m.ModelDefaults;
  m = TModel{};
  m.ModelDefaults = defaults;
}

} // namespace orvane
