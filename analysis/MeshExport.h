#pragma once
// The existing part of one division level in the shaped geometry, numbered as
// the analysis input numbers it, ready to be written for other tools.

#include "model/DivisionLevel.h"
#include "model/Model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct TExportField {
  std::string Name;
  std::vector<double> Values; // Components per node, node after node
  std::int32_t Components = 1;
};

struct TExportMesh {
  TDivisionLevel Level = TDivisionLevel::SubElement;
  // Node k (1-based) at index k-1.
  std::vector<double> X, Y;
  // NodesPerCell compact node numbers per cell, 1-based: the four corners
  // counter-clockwise for quadrilaterals; three corners, then the mid-sides
  // of sides 1-2, 2-3 and 3-1 for 6-node triangles.
  std::int32_t NodesPerCell = 6;
  std::vector<std::int32_t> CellNodes;
  std::vector<std::int32_t> Material; // per cell
  std::vector<std::int32_t> Block;    // per cell
  // Per node integer codes (iu, iv) at the sub-element level only.
  std::vector<std::int32_t> iu, iv;
  std::vector<TExportField> PointData;

  std::size_t NodeCount() const { return X.size(); }
  std::size_t CellCount() const { return Material.size(); }
};

TExportMesh BuildExportMesh(const TModel& m, TDivisionLevel level);

// Columns of the real solver's result: p, Energy, u, v, sx, sy, txy, sz.
inline constexpr std::size_t kFullResultColumns = 8;

// The direction of the major principal stress in the export, in degrees
// from the x axis, in (-90, 90].
inline constexpr const char* kPrincipalAngleName = "Principal Angle";

// Adds the columns of a result table as point data: Pressure and Energy, and
// when the table has the real solver's eight columns also the displacement
// (u, v, 0) as one vector, the stresses sx, sy, txy, sz, the von Mises
// stress of the result viewer, with sz included, the major and minor
// principal stresses and the maximum shear stress of the plane (sx, sy,
// txy) under the viewer's captions, and the principal angle. The table must
// have a row per node and at least two columns; otherwise EProjectError
// names the mismatch.
void AddResultColumns(TExportMesh& mesh, const std::vector<std::vector<double>>& table);

} // namespace orvane
