#pragma once
// Derivation of the Element and SubElement meshes from the primary data.

#include "Model.h"

namespace orvane {

// Recomputes every derived array, in the ten steps below.
void RebuildMesh(TModel& m);

void BuildExistingBlocks(TModel& m);
void BuildMasterUsedNodes(TModel& m);
void BuildElements(TModel& m);
void BuildExistingElements(TModel& m);
void BuildElementNodeToSubNode(TModel& m);
void BuildElementUsedNodes(TModel& m);
void BuildSubElements(TModel& m);
void BuildExistingSubElements(TModel& m);
void BuildSubNodes(TModel& m);
void BuildSubNodeRenumber(TModel& m);

enum class TAxis { X, Y };

// corner 1..4 = BottomLeft, BottomRight, TopRight, TopLeft; a block or corner
// that names nothing gives 0.0.
double BlockCornerCoordinate(const TModel& m, std::int32_t block, std::int32_t corner, TAxis axis,
                             bool shaped);

inline double BilinearBlend(double u, double v, double c1, double c2, double c3, double c4) {
  return (1 - u) * (1 - v) * c1 + u * (1 - v) * c2 + u * v * c3 + (1 - u) * v * c4;
}

} // namespace orvane
