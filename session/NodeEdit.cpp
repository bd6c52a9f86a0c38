/*
 * Moves one master node as an undoable change: checks the 1-based number, records the step, sets
 * its shaped coordinates and rebuilds the mesh.
 */
#include "session/NodeEdit.h"

#include "model/MeshRebuild.h"

#include <stdexcept>
#include <string>

namespace orvane::session {

TEditVerdict MoveMasterNode(TProjectSession& session, std::int32_t node, double x, double y) {
  TModel& m = session.Model();
  if (node < 1 || node > m.MasterNodeCount())
    throw std::out_of_range("grid row " + std::to_string(node) + " names no master node");
  session.BeginChange("Node edit");
  // Node n is element n - 1.
  TMasterNode& moved = m.MasterNodes[static_cast<std::size_t>(node) - 1];
  moved.ShapedX = x;
  moved.ShapedY = y;
  RebuildMesh(m);
  session.MarkChanged();
  return {};
}

} // namespace orvane::session
