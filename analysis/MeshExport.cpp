/*
 * Turns the model into a flat export mesh for one division level, then appends result columns as
 * per-node fields. BuildExportMesh fills coordinates, cells, material and block by level. The
 * master and element levels give their used nodes compact numbers and write four-corner cells,
 * while the sub-element level takes cell node numbers from SubNodeRenumber and adds fixity codes.
 * AddResultColumns works on an already built mesh, since it needs a table row for each of its
 * nodes; it appends Pressure and Energy and, for eight-column tables, the stress fields derived
 * from them.
 */
#include "MeshExport.h"

#include "NodeFixity.h"
#include "Principal.h"
#include "ResultQuantities.h"

#include "model/InOutError.h"
#include "model/Numbering.h"

#include <numbers>

namespace orvane {

namespace {

// Compact numbers 1..count for the listed nodes, 0 for every other node.
std::vector<std::int32_t> CompactNumbers(const TIntArray& used, std::size_t nodeCount) {
  // Node numbers are 1-based, and nodes absent from the list keep 0; used {3, 7} of 8 nodes gives
  // compact[2] = 1 and compact[6] = 2.
  std::vector<std::int32_t> compact(nodeCount, 0);
  std::int32_t next = 1;
  for (const std::int32_t n : used)
    compact[n - 1] = next++;
  return compact;
}

std::int32_t BlockOfElement(const TModel& m, std::int32_t e) {
  return m.Elements[e - 1].Block;
}

void BuildMaster(const TModel& m, TExportMesh& out) {
  out.NodesPerCell = 4;
  // Coordinates are pushed in MasterUsedNodes order, so position k-1 holds the node that gets
  // compact number k below.
  for (const std::int32_t n : m.MasterUsedNodes) {
    out.X.push_back(m.MasterNodes[n - 1].ShapedX);
    out.Y.push_back(m.MasterNodes[n - 1].ShapedY);
  }
  const auto compact = CompactNumbers(m.MasterUsedNodes, m.MasterNodes.size());
  for (const std::int32_t b : m.ExistingBlocks) {
    const TGridBlock& block = m.GridBlocks[b - 1];
    // Corners go counter-clockwise from bottom left, the quadrilateral order that TExportMesh
    // expects.
    for (const std::int32_t n :
         {block.BottomLeft, block.BottomRight, block.TopRight, block.TopLeft})
      out.CellNodes.push_back(compact[n - 1]);
    out.Material.push_back(block.Material);
    out.Block.push_back(b);
  }
}

void BuildElement(const TModel& m, TExportMesh& out) {
  out.NodesPerCell = 4;
  for (const std::int32_t n : m.ElementUsedNodes) {
    // Element-level node numbers reach their coordinates through ElementNodeToSubNode; both
    // numberings are 1-based.
    const TSubNode& node = m.SubNodes[m.ElementNodeToSubNode[n - 1] - 1];
    out.X.push_back(node.ShapedX);
    out.Y.push_back(node.ShapedY);
  }
  const auto compact = CompactNumbers(m.ElementUsedNodes, m.ElementNodeToSubNode.size());
  for (const std::int32_t e : m.ExistingElements) {
    const TElement& element = m.Elements[e - 1];
    for (const std::int32_t n :
         {element.BottomLeft, element.BottomRight, element.TopRight, element.TopLeft})
      out.CellNodes.push_back(compact[n - 1]);
    out.Material.push_back(MaterialOfElement(m, e));
    out.Block.push_back(element.Block);
  }
}

void BuildSubElement(const TModel& m, TExportMesh& out) {
  out.NodesPerCell = 6;
  TNodeFixityArray fixity;
  // Fixity is indexed by sub-node number, so entry n-1 belongs to SubNodes[n-1].
  BuildNodeFixity(m, fixity);
  for (const std::int32_t n : m.SubUsedNodes) {
    out.X.push_back(m.SubNodes[n - 1].ShapedX);
    out.Y.push_back(m.SubNodes[n - 1].ShapedY);
    out.iu.push_back(fixity[n - 1].iu);
    out.iv.push_back(fixity[n - 1].iv);
  }
  // Cell node numbers come from SubNodeRenumber here, not from CompactNumbers.
  for (const std::int32_t s : m.ExistingSubElements) {
    const auto& nodes = m.SubElements[s - 1].Nodes;
    // Corners first, then the mid-sides, as the element file has them.
    for (const int k : {0, 2, 4, 1, 3, 5})
      out.CellNodes.push_back(m.SubNodeRenumber[nodes[k] - 1]);
    out.Material.push_back(MaterialOfSubElement(m, s));
    // A sub-element's block is the block of its parent element.
    out.Block.push_back(BlockOfElement(m, m.SubElements[s - 1].Element));
  }
}

} // namespace

TExportMesh BuildExportMesh(const TModel& m, TDivisionLevel level) {
  TExportMesh out;
  out.Level = level;
  switch (level) {
  case TDivisionLevel::Master:
    BuildMaster(m, out);
    break;
  case TDivisionLevel::Element:
    BuildElement(m, out);
    break;
  case TDivisionLevel::SubElement:
    BuildSubElement(m, out);
    break;
  }
  return out;
}

void AddResultColumns(TExportMesh& mesh, const std::vector<std::vector<double>>& table) {
  // Rows beyond the node count are ignored; too few rows throw before any field is built.
  if (table.size() < mesh.NodeCount())
    throw EProjectError("the result file has " + std::to_string(table.size()) + " rows for " +
                        std::to_string(mesh.NodeCount()) + " nodes");
  // The reader makes the table rectangular: its first row decides.
  const bool full = mesh.NodeCount() > 0 && table.front().size() >= kFullResultColumns;
  TExportField pressure{"Pressure", {}}, energy{"Energy", {}};
  TExportField displacement{"Displacement", {}, 3};
  std::vector<TExportField> stresses{{"sx", {}}, {"sy", {}}, {"txy", {}}, {"sz", {}}};
  // Named and computed as the result viewer shows it, so both read the same.
  TExportField vonMises{orvane::FindResultQuantity(TResultQuantityId::VonMisesStress)->Caption, {}};
  TExportField major{orvane::FindResultQuantity(TResultQuantityId::MajorPrincipalStress)->Caption,
                     {}};
  TExportField minor{orvane::FindResultQuantity(TResultQuantityId::MinorPrincipalStress)->Caption,
                     {}};
  TExportField maxShear{orvane::FindResultQuantity(TResultQuantityId::MaximumShearStress)->Caption,
                        {}};
  TExportField angle{kPrincipalAngleName, {}};
  for (std::size_t k = 0; k < mesh.NodeCount(); ++k) {
    const std::vector<double>& row = table[k];
    // For a full table every row needs eight columns; otherwise only the first two are read, so a
    // two-column table yields just Pressure and Energy.
    const std::size_t needed = full ? kFullResultColumns : 2;
    if (row.size() < needed)
      throw EProjectError("row " + std::to_string(k + 1) + " of the result file has " +
                          std::to_string(row.size()) + " columns; " +
                          (full ? "the solver's result needs 8" : "Pressure and Energy need 2"));
    pressure.Values.push_back(row[0]);
    energy.Values.push_back(row[1]);
    if (!full)
      continue;
    // Padded to three components with z = 0, matching Components = 3.
    displacement.Values.insert(displacement.Values.end(), {row[2], row[3], 0.0});
    for (std::size_t c = 0; c < stresses.size(); ++c)
      stresses[c].Values.push_back(row[4 + c]);
    vonMises.Values.push_back(orvane::QuantityValue(TResultQuantityId::VonMisesStress, row));
    const TPrincipal principal = Principal(row[kColumnSx], row[kColumnSy], row[kColumnTxy]);
    major.Values.push_back(principal.S1);
    minor.Values.push_back(principal.S2);
    maxShear.Values.push_back(orvane::QuantityValue(TResultQuantityId::MaximumShearStress, row));
    // Principal gives radians in (-pi/2, pi/2], and the field stores degrees, so pi/4 becomes 45.
    angle.Values.push_back(principal.Angle * 180 / std::numbers::pi);
  }
  // Fields are appended in a fixed order: Pressure and Energy, then the full-table fields.
  mesh.PointData.push_back(std::move(pressure));
  mesh.PointData.push_back(std::move(energy));
  if (!full)
    return;
  mesh.PointData.push_back(std::move(displacement));
  for (TExportField& field : stresses)
    mesh.PointData.push_back(std::move(field));
  mesh.PointData.push_back(std::move(vonMises));
  mesh.PointData.push_back(std::move(major));
  mesh.PointData.push_back(std::move(minor));
  mesh.PointData.push_back(std::move(maxShear));
  mesh.PointData.push_back(std::move(angle));
}

} // namespace orvane
