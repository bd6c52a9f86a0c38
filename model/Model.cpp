#include "Model.h"

namespace orvane {

void SetModelDefaults(TModel& m, std::int32_t DefaultMaterial, std::int32_t DefaultSubDivision,
                      double DefaultElastic, double DefaultPossionRate, double DefaultUnitWeight,
                      double DefaultLength) {
  m.ModelDefaults = {DefaultMaterial,    DefaultSubDivision, DefaultElastic,
                     DefaultPossionRate, DefaultUnitWeight,  DefaultLength};
}

void ClearModel(TModel& m) {
  const TModelDefaults defaults = m.ModelDefaults;
  m = TModel{};
  m.ModelDefaults = defaults;
}

} // namespace orvane
