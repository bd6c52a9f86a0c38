/*
 * Builds the solver's view of the mesh from the model. Nodes follow SubUsedNodes, with coordinates
 * and held flags from BuildNodeFixity. Elements follow ExistingSubElements, with their nodes
 * reordered corners first and mapped to 0-based compact numbers. Materials are rounded as the
 * material file writes them.
 */
#include "SolverMesh.h"

#include "NodeFixity.h"

#include "model/NumberText.h"
#include "model/Numbering.h"

#include <algorithm>
#include <string>

namespace orvane {

namespace {

// Formats the value as the material file field does and reads it back, skipping the blanks that
// pad the field.
double AsWritten(double value) {
  const std::string text = FormatRealField(value);
  double read = value;
  ParseReal(std::string_view(text).substr(text.find_first_not_of(' ')), read);
  return read;
}

// SubNodeRenumber holds 1-based compact numbers; subtracting 1 gives the 0-based index, and a node
// outside the table gives -1.
std::int32_t Compact(const TModel& m, std::int32_t node) {
  if (node < 1 || static_cast<std::size_t>(node) > m.SubNodeRenumber.size())
    return -1;
  return m.SubNodeRenumber[static_cast<std::size_t>(node) - 1] - 1;
}

} // namespace

TSolverMesh SolverMeshOf(const TModel& m) {
  TSolverMesh mesh;
  TNodeFixityArray fixity;
  BuildNodeFixity(m, fixity);
  mesh.Nodes.reserve(m.SubUsedNodes.size());
  for (const std::int32_t n : m.SubUsedNodes) {
    if (n < 1 || static_cast<std::size_t>(n) > m.SubNodes.size())
      continue;
    const auto k = static_cast<std::size_t>(n) - 1;
    mesh.Nodes.push_back(
        {m.SubNodes[k].ShapedX, m.SubNodes[k].ShapedY, fixity[k].iu == 0, fixity[k].iv == 0});
  }
  // The model keeps corners and mid-sides alternately.
  static constexpr std::array<std::size_t, 6> kCornersFirst = {0, 2, 4, 1, 3, 5};
  mesh.Elements.reserve(m.ExistingSubElements.size());
  for (const std::int32_t s : m.ExistingSubElements) {
    if (s < 1 || static_cast<std::size_t>(s) > m.SubElements.size())
      continue;
    TSolverMeshElement e;
    bool known = true;
    for (std::size_t i = 0; i < 6; ++i) {
      // Slot i takes model slot kCornersFirst[i]; e.g. slot 3, mid-side 1-2, takes model slot 1.
      e.Nodes[i] =
          Compact(m, m.SubElements[static_cast<std::size_t>(s) - 1].Nodes[kCornersFirst[i]]);
      // RebuildMesh never names a node it did not keep; the checks index by
      // these numbers, so anything else is left out rather than trusted.
      known = known && e.Nodes[i] >= 0 && static_cast<std::size_t>(e.Nodes[i]) < mesh.Nodes.size();
    }
    e.Material = MaterialOfSubElement(m, s);
    if (known)
      mesh.Elements.push_back(e);
  }
  // Only materials both counted and present are sent: a MaterialCount of 3 with five entries gives
  // three, and a negative count gives none.
  const std::size_t count =
      std::min(m.Materials.size(), static_cast<std::size_t>(std::max(m.MaterialCount, 0)));
  for (std::size_t k = 0; k < count; ++k)
    mesh.Materials.push_back(
        {AsWritten(m.Materials[k].Elastic), AsWritten(m.Materials[k].PossionRate)});
  return mesh;
}

} // namespace orvane
