/*
 * Turns an exported mesh into ASCII text, either as a VTK XML unstructured grid or as a Gmsh 2.2
 * file, and writes it according to the path ending. VtuText and MshText each build the whole file
 * in one string. Small helpers add typed data arrays, or per-node and per-element data blocks.
 * Both read the same mesh fields: X and Y per node, 1-based node numbers in CellNodes with
 * NodesPerCell entries per cell, Material and Block per cell, the optional iu and iv codes, and
 * the real PointData fields. WriteExportFile picks the form and hands the text to the replacing
 * writer.
 */
#include "ExportFormats.h"

#include "model/InOutError.h"
#include "model/NumberText.h"
#include "model/TextWriter.h"

namespace orvane {

namespace {

// Compares the tail byte for byte, so the match is case-sensitive: "mesh.VTU" does not count as a
// VTU path.
bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// VTK cell types: quadrilateral and quadratic triangle. Gmsh element types:
// 4-node quadrangle and 6-node triangle.
int VtkCellType(const TExportMesh& mesh) {
  // Any count other than 4 is treated as the six-node triangle.
  return mesh.NodesPerCell == 4 ? 9 : 22;
}
int GmshElementType(const TExportMesh& mesh) {
  return mesh.NodesPerCell == 4 ? 3 : 9;
}

// Writes one DataArray element with six values to a line, each line indented. An empty vector
// gives just the opening and closing tags, and NumberOfComponents is left out when it is 1.
template <typename T>
void AppendVtuArray(std::string& out, const char* type, const std::string& name,
                    const std::vector<T>& values, int components = 1) {
  out += "        <DataArray type=\"";
  out += type;
  out += "\" Name=\"" + name + "\"";
  if (components != 1) {
    out += " NumberOfComponents=\"";
    AppendInteger(out, components);
    out += '"';
  }
  out += " format=\"ascii\">\n";
  for (std::size_t k = 0; k < values.size(); ++k) {
    out += k % 6 == 0 ? "          " : " ";
    // Reals take the shortest text form and integers the plain one; the choice is made at compile
    // time from T.
    if constexpr (std::is_floating_point_v<T>)
      AppendShortestReal(out, values[k]);
    else
      AppendInteger(out, values[k]);
    // Ends a line after every sixth value and after the last one, so 8 values give lines of 6 and
    // 2.
    if (k % 6 == 5 || k + 1 == values.size())
      out += '\n';
  }
  out += "        </DataArray>\n";
}

// Writes a Gmsh 2.2 $NodeData block: one string tag (the name), one real tag (time 0) and three
// integer tags (time step 0, component count, node count). Then comes one line per node, numbered
// from 1, whose values valueAt appends.
void AppendMshNodeData(std::string& out, const std::string& name, std::size_t count,
                       const auto& valueAt, std::int32_t components = 1) {
  out += "$NodeData\n1\n\"" + name + "\"\n1\n0\n3\n0\n";
  AppendInteger(out, components);
  out += '\n';
  AppendInteger(out, static_cast<std::int64_t>(count));
  out += '\n';
  for (std::size_t k = 0; k < count; ++k) {
    AppendInteger(out, static_cast<std::int64_t>(k + 1));
    out += ' ';
    valueAt(out, k);
    out += '\n';
  }
  out += "$EndNodeData\n";
}

// The same block for cells, with one integer component and cell numbers from 1.
void AppendMshElementData(std::string& out, const std::string& name,
                          const std::vector<std::int32_t>& values) {
  out += "$ElementData\n1\n\"" + name + "\"\n1\n0\n3\n0\n1\n";
  AppendInteger(out, static_cast<std::int64_t>(values.size()));
  out += '\n';
  for (std::size_t k = 0; k < values.size(); ++k) {
    AppendInteger(out, static_cast<std::int64_t>(k + 1));
    out += ' ';
    AppendInteger(out, values[k]);
    out += '\n';
  }
  out += "$EndElementData\n";
}

} // namespace

std::string VtuText(const TExportMesh& mesh) {
  std::string out;
  out += "<?xml version=\"1.0\"?>\n";
  out += "<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\"LittleEndian\" "
         "header_type=\"UInt64\">\n";
  out += "  <UnstructuredGrid>\n";
  out += "    <Piece NumberOfPoints=\"";
  AppendInteger(out, static_cast<std::int64_t>(mesh.NodeCount()));
  out += "\" NumberOfCells=\"";
  AppendInteger(out, static_cast<std::int64_t>(mesh.CellCount()));
  out += "\">\n";
  out += "      <PointData>\n";
  // The codes are written when present, and at sub-element level in any case.
  if (!mesh.iu.empty() || mesh.Level == TDivisionLevel::SubElement) {
    AppendVtuArray(out, "Int32", "iu", mesh.iu);
    AppendVtuArray(out, "Int32", "iv", mesh.iv);
  }
  for (const TExportField& field : mesh.PointData)
    AppendVtuArray(out, "Float64", field.Name, field.Values, field.Components);
  out += "      </PointData>\n";
  out += "      <CellData>\n";
  AppendVtuArray(out, "Int32", "Material", mesh.Material);
  AppendVtuArray(out, "Int32", "Block", mesh.Block);
  out += "      </CellData>\n";
  out += "      <Points>\n";
  // VTK points are three-dimensional, so each node gets z = 0 and the array has 3 components.
  std::vector<double> points;
  points.reserve(3 * mesh.NodeCount());
  for (std::size_t k = 0; k < mesh.NodeCount(); ++k) {
    points.push_back(mesh.X[k]);
    points.push_back(mesh.Y[k]);
    points.push_back(0.0);
  }
  AppendVtuArray(out, "Float64", "Points", points, 3);
  out += "      </Points>\n";
  out += "      <Cells>\n";
  std::vector<std::int64_t> connectivity, offsets;
  // Every cell gets the same type, since one mesh has a single NodesPerCell.
  std::vector<std::int32_t> types(mesh.CellCount(), VtkCellType(mesh));
  connectivity.reserve(mesh.CellNodes.size());
  for (const std::int32_t n : mesh.CellNodes)
    connectivity.push_back(n - 1); // VTK counts points from 0
  // Each offset marks where a cell ends in connectivity: with 6 nodes per cell, cells 1, 2 and 3
  // give 6, 12 and 18.
  for (std::size_t c = 1; c <= mesh.CellCount(); ++c)
    offsets.push_back(static_cast<std::int64_t>(c) * mesh.NodesPerCell);
  AppendVtuArray(out, "Int64", "connectivity", connectivity);
  AppendVtuArray(out, "Int64", "offsets", offsets);
  AppendVtuArray(out, "UInt8", "types", types);
  out += "      </Cells>\n";
  out += "    </Piece>\n";
  out += "  </UnstructuredGrid>\n";
  out += "</VTKFile>\n";
  return out;
}

std::string MshText(const TExportMesh& mesh) {
  // Format 2.2, ASCII (0), with 8-byte reals.
  std::string out = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n";
  AppendInteger(out, static_cast<std::int64_t>(mesh.NodeCount()));
  out += '\n';
  // Node lines read "number x y 0", numbered from 1 in mesh order, so the 1-based CellNodes serve
  // as Gmsh node numbers unchanged.
  for (std::size_t k = 0; k < mesh.NodeCount(); ++k) {
    AppendInteger(out, static_cast<std::int64_t>(k + 1));
    out += ' ';
    AppendShortestReal(out, mesh.X[k]);
    out += ' ';
    AppendShortestReal(out, mesh.Y[k]);
    out += " 0\n";
  }
  out += "$EndNodes\n$Elements\n";
  AppendInteger(out, static_cast<std::int64_t>(mesh.CellCount()));
  out += '\n';
  const int type = GmshElementType(mesh);
  for (std::size_t c = 0; c < mesh.CellCount(); ++c) {
    // Two tags: the material as the physical group, the grid block as the
    // elementary entity, so either tool can select by them.
    AppendInteger(out, static_cast<std::int64_t>(c + 1));
    out += ' ';
    AppendInteger(out, type);
    out += " 2 ";
    AppendInteger(out, mesh.Material[c]);
    out += ' ';
    AppendInteger(out, mesh.Block[c]);
    // Cell c's nodes are the NodesPerCell entries that start at c * NodesPerCell.
    for (std::int32_t k = 0; k < mesh.NodesPerCell; ++k) {
      out += ' ';
      AppendInteger(out, mesh.CellNodes[c * static_cast<std::size_t>(mesh.NodesPerCell) + k]);
    }
    out += '\n';
  }
  out += "$EndElements\n";
  // Data blocks are left out for an empty mesh rather than written with a count of zero.
  if (mesh.CellCount() > 0) {
    AppendMshElementData(out, "Material", mesh.Material);
    AppendMshElementData(out, "Block", mesh.Block);
  }
  if (mesh.NodeCount() > 0) {
    if (!mesh.iu.empty()) {
      AppendMshNodeData(out, "iu", mesh.NodeCount(),
                        [&](std::string& o, std::size_t k) { AppendInteger(o, mesh.iu[k]); });
      AppendMshNodeData(out, "iv", mesh.NodeCount(),
                        [&](std::string& o, std::size_t k) { AppendInteger(o, mesh.iv[k]); });
    }
    for (const TExportField& field : mesh.PointData)
      AppendMshNodeData(
          out, field.Name, mesh.NodeCount(),
          [&](std::string& o, std::size_t k) {
            // Field values are stored node-major: with 2 components, node 3 (0-based) has its
            // values at 6 and 7.
            const auto n = static_cast<std::size_t>(field.Components);
            for (std::size_t c = 0; c < n; ++c) {
              if (c > 0)
                o += ' ';
              AppendShortestReal(o, field.Values[k * n + c]);
            }
          },
          field.Components);
  }
  return out;
}

void WriteExportFile(const std::string& path, const TExportMesh& mesh) {
  // Any other ending, an uppercase one included, raises an error rather than picking a form.
  if (EndsWith(path, ".vtu"))
    WriteFileReplacing(path, VtuText(mesh));
  else if (EndsWith(path, ".msh"))
    WriteFileReplacing(path, MshText(mesh));
  else
    throw EProjectError(path + ": the export file must end in .vtu or .msh");
}

} // namespace orvane
