/*
 * Sets every grid block's material number as one undoable change whose verdict forces a boundary
 * edit. The whole list is checked before the step is recorded, so a refusal changes nothing.
 */
#include "session/PieceEdit.h"

#include "model/MeshRebuild.h"

#include <stdexcept>
#include <string>

namespace orvane::session {

TEditVerdict ApplyBlockMaterials(TProjectSession& session,
                                 const std::vector<std::int32_t>& materials) {
  TModel& m = session.Model();
  if (materials.size() != m.GridBlocks.size())
    throw std::out_of_range("the grid does not hold one row per grid block");
  for (std::size_t k = 0; k < materials.size(); ++k) {
    if (materials[k] < 0)
      return {.Refusal = std::string(kInvalidPieceInput) + "\nRow " + std::to_string(k + 1) +
                         ": the material number must be 0 or more",
              .ForcesBoundaryEdit = false};
  }
  // The true flag makes the boundary confirmation that follows part of this step rather than a
  // step of its own.
  session.BeginChange("Piece edit", true);
  for (std::size_t k = 0; k < m.GridBlocks.size(); ++k)
    m.GridBlocks[k].Material = materials[k];
  RebuildMesh(m);
  session.MarkChanged();
  return {.Refusal = "", .ForcesBoundaryEdit = true};
}

} // namespace orvane::session
