#pragma once
// Column-major numbering of the model's grids and the existence rule.

#include "Model.h"

namespace orvane {

// c*(i-1) + j: cell (column i, row j) of a grid with c cells per column.
inline std::int32_t GridNumber(std::int32_t c, std::int32_t i, std::int32_t j) {
  return c * (i - 1) + j;
}

struct TGridPlace {
  std::int32_t i = 0; // column
  std::int32_t j = 0; // row
};

// Inverse of GridNumber for n >= 1 and c >= 1.
inline TGridPlace SplitGridNumber(std::int32_t c, std::int32_t n) {
  const std::int32_t rest = n % c;
  return {n / c + (rest != 0 ? 1 : 0), rest != 0 ? rest : c};
}

// The existence test works on a set of small integers 0..255, so no material
// above 255 ever exists.
inline bool IsExistingMaterial(const TModel& m, std::int32_t material) {
  return material >= 1 && material <= m.MaterialCount && material <= 255;
}

// Material of the block that holds element e (1-based); 0 when e or its block
// names nothing, so such an item never exists.
std::int32_t MaterialOfElement(const TModel& m, std::int32_t e);
std::int32_t MaterialOfSubElement(const TModel& m, std::int32_t s);

} // namespace orvane
