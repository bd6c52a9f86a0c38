#pragma once
// Small models built in code with the model's own default builders.

#include "model/MeshRebuild.h"
#include "model/Model.h"
#include "model/ProjectOpen.h"

#include "common/TempFolder.h"

#include <string>

namespace orvane::testing {

// A ncol x nrow grid with every division SubDivision `sub`, Length 1.0, one
// material and every block given material 1; mesh rebuilt.
inline TModel MakeGrid(std::int32_t ncol, std::int32_t nrow, std::int32_t sub = 1) {
  TModel m;
  SetModelDefaults(m, 1, sub, 1.0, 1.0, 1.0, 1.0);
  m.ncol = ncol;
  m.nrow = nrow;
  DefaultDivisions(m);
  DefaultMaterials(m);
  DefaultMasterNodes(m);
  DefaultGridBlocks(m);
  RebuildMesh(m);
  return m;
}

inline std::string ExamplesDir() {
  return std::string(ORVANE_SOURCE_DIR) + "/examples";
}

} // namespace orvane::testing
