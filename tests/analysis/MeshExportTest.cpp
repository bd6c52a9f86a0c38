/*
 * Tests for BuildExportMesh, which gathers a model's existing nodes and cells at the master,
 * element or sub-element level, and for the MSH 2.2 and VTU text written from that mesh.
 * AddResultColumns attaches per-node result rows as named point fields. From eight columns it also
 * derives von Mises, principal stresses, maximum shear and principal angle. WriteExportFile picks
 * the format from the extension and leaves no file behind when it fails. Each test builds its mesh
 * with BuildExportMesh first, then adds results or writes text.
 */
#include "common/ModelFixtures.h"

#include "analysis/ExportFormats.h"
#include "analysis/MeshExport.h"

#include "model/BoundaryResolution.h"
#include "model/InOutError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace orvane {
namespace {

using orvane::testing::MakeGrid;
using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// 2 x 1 grid, block 2 discarded, one kinematic entry up the left border.
TModel LeftBlockOnly() {
  TModel m = MakeGrid(2, 1);
  // Material 0 discards the block, and RebuildMesh must run afterwards so the sub-element mesh
  // drops it.
  m.GridBlocks[1].Material = 0;
  RebuildMesh(m);
  m.Kinematics.resize(1);
  m.Kinematics[0].StartNode = 1;
  m.Kinematics[0].EndNode = 2;
  m.KinematicValues = {{0, 1, 0.0, 0.0}};
  // Resolving fills the entry's sub-element node list, which is what gives the exported iu and iv
  // values.
  ResolveBoundaryEntry(m, m.Kinematics[0]);
  return m;
}

TEST(BuildExportMesh, EachLevelTakesItsExistingItemsOnly) {
  const TModel m = LeftBlockOnly();
  // Master nodes are 1 (0,0), 2 (0,1), 3 (1,0), 4 (1,1), so the cell 1, 3, 4, 2 goes
  // counter-clockwise around the kept block.
  const TExportMesh master = BuildExportMesh(m, TDivisionLevel::Master);
  EXPECT_EQ(master.NodeCount(), 4u);
  EXPECT_THAT(master.CellNodes, ElementsAre(1, 3, 4, 2));
  EXPECT_THAT(master.Material, ElementsAre(1));
  EXPECT_THAT(master.Block, ElementsAre(1));
  // Fixity codes exist only at the sub-element level.
  EXPECT_TRUE(master.iu.empty());

  // With SubDivision 1, the element corners coincide with the master nodes; coordinates run column
  // by column, bottom to top.
  const TExportMesh element = BuildExportMesh(m, TDivisionLevel::Element);
  EXPECT_EQ(element.NodesPerCell, 4);
  EXPECT_EQ(element.NodeCount(), 4u);
  EXPECT_THAT(element.X, ElementsAre(0.0, 0.0, 1.0, 1.0));
  EXPECT_THAT(element.Y, ElementsAre(0.0, 1.0, 0.0, 1.0));

  // Each block splits into two six-node triangles over nine nodes.
  const TExportMesh sub = BuildExportMesh(m, TDivisionLevel::SubElement);
  EXPECT_EQ(sub.NodesPerCell, 6);
  EXPECT_EQ(sub.NodeCount(), 9u);
  ASSERT_EQ(sub.CellCount(), 2u);
  // As the element file: corners first, then mid-sides, renumbered.
  EXPECT_THAT(std::vector<int>(sub.CellNodes.begin(), sub.CellNodes.begin() + 6),
              ElementsAre(1, 7, 9, 4, 8, 5));
  EXPECT_THAT(sub.Block, ElementsAre(1, 1));
  // Nodes 1 to 3 lie on the left border, where the kinematic entry gives iu 0; every node gets its
  // iv of 1.
  EXPECT_THAT(sub.iu, ElementsAre(0, 0, 0, 1, 1, 1, 1, 1, 1));
  EXPECT_THAT(sub.iv, ElementsAre(1, 1, 1, 1, 1, 1, 1, 1, 1));
}

TEST(ExportFormats, MshTwoPointTwoForOneBlock) {
  // In each element line, 3 is the gmsh four-node quadrangle type, followed by two tags (material
  // 1 and block 1) and then the nodes.
  const TExportMesh mesh = BuildExportMesh(MakeGrid(1, 1), TDivisionLevel::Master);
  EXPECT_EQ(MshText(mesh), "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n"
                           "$Nodes\n4\n1 0 0 0\n2 0 1 0\n3 1 0 0\n4 1 1 0\n$EndNodes\n"
                           "$Elements\n1\n1 3 2 1 1 1 3 4 2\n$EndElements\n"
                           "$ElementData\n1\n\"Material\"\n1\n0\n3\n0\n1\n1\n1 1\n$EndElementData\n"
                           "$ElementData\n1\n\"Block\"\n1\n0\n3\n0\n1\n1\n1 1\n$EndElementData\n");
}

TEST(ExportFormats, VtuCountsFromZeroAndNamesItsArrays) {
  // VTU numbers nodes from zero, so 1, 7, 9, 4, 8, 5 becomes 0, 6, 8, 3, 7, 4. Offsets are running
  // ends, 6 and 12, and 22 is the VTK quadratic triangle type.
  const TExportMesh mesh = BuildExportMesh(MakeGrid(1, 1), TDivisionLevel::SubElement);
  const std::string vtu = VtuText(mesh);
  EXPECT_THAT(vtu, HasSubstr("<Piece NumberOfPoints=\"9\" NumberOfCells=\"2\">"));
  EXPECT_THAT(vtu, HasSubstr("Name=\"connectivity\" format=\"ascii\">\n          0 6 8 3 7 4\n"
                             "          0 8 2 4 5 1\n"));
  EXPECT_THAT(vtu, HasSubstr("Name=\"offsets\" format=\"ascii\">\n          6 12\n"));
  EXPECT_THAT(vtu, HasSubstr("Name=\"types\" format=\"ascii\">\n          22 22\n"));
  EXPECT_THAT(vtu, HasSubstr("Name=\"iu\""));
  // Points are written as x, y and a zero z.
  EXPECT_THAT(vtu, HasSubstr("0.5 0.5 0"));
}

TEST(ExportFormats, ResultColumnsMustFitTheNodes) {
  TExportMesh mesh = BuildExportMesh(MakeGrid(1, 1), TDivisionLevel::SubElement);
  std::vector<std::vector<double>> table(9, {0.25, 0.75});
  // Eight rows for nine nodes is refused, as is any row shorter than the columns it must supply.
  EXPECT_THROW(AddResultColumns(mesh, {table.begin(), table.begin() + 8}), EProjectError);
  table[3] = {0.5};
  EXPECT_THROW(AddResultColumns(mesh, table), EProjectError);
  table[3] = {0.5, 1.0, 7.0};
  // The longer row is accepted and its extra value ignored: there are still two fields, and
  // Values[3] is the row's second value.
  AddResultColumns(mesh, table);
  ASSERT_EQ(mesh.PointData.size(), 2u);
  EXPECT_EQ(mesh.PointData[0].Name, "Pressure");
  EXPECT_EQ(mesh.PointData[1].Values[3], 1.0);
  EXPECT_THAT(MshText(mesh), HasSubstr("$NodeData\n1\n\"Energy\"\n1\n0\n3\n0\n1\n9\n1 0.75\n"));
}

TEST(ExportFormats, EightResultColumnsCarryTheDisplacementAsAVector) {
  TExportMesh mesh = BuildExportMesh(MakeGrid(1, 1), TDivisionLevel::SubElement);
  // Columns are pressure, energy, displacement x and y, sx, sy, txy and sz. For example, txy is
  // 3.0 and sz is 4.0 in every row but the last.
  std::vector<std::vector<double>> table(9, {-1.5, 0.25, 0.125, -2.0, 1.0, 2.0, 3.0, 4.0});
  table[8] = {0.0, 0.0, 7.0, 8.0, 0.0, 0.0, 0.0, 0.5};
  AddResultColumns(mesh, table);
  ASSERT_EQ(mesh.PointData.size(), 12u);
  const char* names[] = {"Pressure",
                         "Energy",
                         "Displacement",
                         "sx",
                         "sy",
                         "txy",
                         "sz",
                         "von Mises Stress",
                         "Major Principal Stress",
                         "Minor Principal Stress",
                         "Maximum Shear Stress",
                         "Principal Angle"};
  for (std::size_t k = 0; k < 12; ++k)
    EXPECT_EQ(mesh.PointData[k].Name, names[k]);
  // Displacement gets a zero third component so that both formats carry it as a three-vector.
  EXPECT_EQ(mesh.PointData[2].Components, 3);
  EXPECT_EQ(mesh.PointData[6].Values[8], 0.5);
  const std::string vtu = VtuText(mesh);
  EXPECT_THAT(vtu, HasSubstr("<DataArray type=\"Float64\" Name=\"Displacement\" "
                             "NumberOfComponents=\"3\" format=\"ascii\">\n"
                             "          0.125 -2 0 0.125 -2 0\n"));
  // The VTU text wraps after six numbers, so node 9's vector 7 8 0 closes the array.
  EXPECT_THAT(vtu, HasSubstr(" 7 8 0\n        </DataArray>\n"));
  EXPECT_THAT(vtu, HasSubstr("Name=\"txy\" format=\"ascii\">\n          3 3 3 3 3 3\n"));
  const std::string msh = MshText(mesh);
  EXPECT_THAT(msh, HasSubstr("$NodeData\n1\n\"Displacement\"\n1\n0\n3\n0\n3\n9\n"
                             "1 0.125 -2 0\n"));
  EXPECT_THAT(msh, HasSubstr("9 7 8 0\n$EndNodeData\n"));
  EXPECT_THAT(msh, HasSubstr("$NodeData\n1\n\"sz\"\n1\n0\n3\n0\n1\n9\n1 4\n"));

  // A row cut short in an eight-column table is refused, not read past.
  TExportMesh again = BuildExportMesh(MakeGrid(1, 1), TDivisionLevel::SubElement);
  // A short row is checked, not read past, even when other rows have all eight columns.
  table[5].resize(7);
  EXPECT_THROW(AddResultColumns(again, table), EProjectError);
}

TEST(ExportFormats, VonMisesStressCountsTheOutOfPlaneStress) {
  // Per node: sx, sy, txy, sz and the von Mises stress worked by hand.
  const double cases[9][5] = {
      {2, 0, 0, 0, 2},    // uniaxial
      {-5, -5, 0, -5, 0}, // equal pressure all round
      {1, 0, 1, 0, 2},    // sqrt((1 + 0 + 1) / 2 + 3)
      {0, 0, 0, 5, 5},    // sz alone: 0 if it were left out
      {3, 0, 0, 3, 3},    // sz equal to sx
      {0, 0, 0, 0, 0},    {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
  };
  TExportMesh mesh = BuildExportMesh(MakeGrid(1, 1), TDivisionLevel::SubElement);
  std::vector<std::vector<double>> table;
  for (const auto& c : cases)
    table.push_back({0.0, 0.0, 0.0, 0.0, c[0], c[1], c[2], c[3]});
  AddResultColumns(mesh, table);
  ASSERT_EQ(mesh.PointData.size(), 12u);
  const TExportField& vonMises = mesh.PointData[7];
  EXPECT_EQ(vonMises.Name, "von Mises Stress");
  EXPECT_EQ(vonMises.Components, 1);
  // Von Mises is sqrt(((sx-sy)^2 + (sy-sz)^2 + (sz-sx)^2) / 2 + 3 txy^2). For node 4 this is
  // sqrt((0 + 25 + 25) / 2) = 5.
  EXPECT_THAT(vonMises.Values, ElementsAre(2, 0, 2, 5, 3, 0, 0, 0, 0));
  EXPECT_THAT(VtuText(mesh), HasSubstr("<DataArray type=\"Float64\" Name=\"von Mises Stress\" "
                                       "format=\"ascii\">\n          2 0 2 5 3 0\n"));
  EXPECT_THAT(MshText(mesh), HasSubstr("$NodeData\n1\n\"von Mises Stress\"\n1\n0\n3\n0\n1\n9\n"
                                       "1 2\n2 0\n3 2\n4 5\n5 3\n6 0\n"));
}

TEST(ExportFormats, PrincipalStressesAndTheirAngleInDegrees) {
  // Per node: sx, sy, txy, then S1, S2, the maximum shear and the angle of
  // S1 from the x axis in degrees, worked by hand.
  const double cases[9][7] = {
      {2, 0, 0, 2, 0, 1, 0},                    // uniaxial along x
      {0, 2, 0, 2, 0, 1, 90},                   // uniaxial along y: 90, never -90
      {0, 0, 3, 3, -3, 3, 45},                  // pure shear
      {0, 0, -3, 3, -3, 3, -45},                // pure shear the other way
      {-4, -4, 0, -4, -4, 0, 0},                // equal all round
      {5, -1, 4, 7, -3, 5, 26.565051177077986}, // atan2(8, 6) / 2
      {0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0},
  };
  TExportMesh mesh = BuildExportMesh(MakeGrid(1, 1), TDivisionLevel::SubElement);
  std::vector<std::vector<double>> table;
  for (const auto& c : cases)
    table.push_back({0.0, 0.0, 0.0, 0.0, c[0], c[1], c[2], 1.0});
  AddResultColumns(mesh, table);
  ASSERT_EQ(mesh.PointData.size(), 12u);
  for (std::size_t node = 0; node < 9; ++node)
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_NEAR(mesh.PointData[8 + k].Values[node], cases[node][3 + k], 1e-13)
          << mesh.PointData[8 + k].Name << " at node " << node + 1;
  // Uniaxial y gives atan2(0, -2) / 2, which is 90 and not -90.
  EXPECT_THAT(VtuText(mesh), HasSubstr("<DataArray type=\"Float64\" Name=\"Principal Angle\" "
                                       "format=\"ascii\">\n          0 90 45 -45 0 "));
  EXPECT_THAT(MshText(mesh),
              HasSubstr("$NodeData\n1\n\"Major Principal Stress\"\n1\n0\n3\n0\n1\n9\n"
                        "1 2\n2 2\n3 3\n4 3\n5 -4\n6 7\n"));
}

TEST(ExportFormats, EmptyModelGivesAValidFileWithNoCells) {
  TModel m = MakeGrid(1, 1);
  m.GridBlocks[0].Material = 0;
  RebuildMesh(m);
  const TExportMesh mesh = BuildExportMesh(m, TDivisionLevel::SubElement);
  // With every block discarded, there are no cells and no nodes, and the MSH text keeps its
  // sections but has no element data.
  EXPECT_EQ(mesh.CellCount(), 0u);
  EXPECT_EQ(MshText(mesh), "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n0\n$EndNodes\n"
                           "$Elements\n0\n$EndElements\n");
  EXPECT_THAT(VtuText(mesh), HasSubstr("NumberOfPoints=\"0\" NumberOfCells=\"0\""));
}

TEST(WriteExportFile, FailureLeavesNoPartialFile) {
  TTempFolder folder;
  const TExportMesh mesh = BuildExportMesh(MakeGrid(1, 1), TDivisionLevel::Master);
  // An unknown extension is a project error, while a missing folder is an input/output error.
  EXPECT_THROW(WriteExportFile((folder / "model.obj"), mesh), EProjectError);
  EXPECT_THROW(WriteExportFile((folder / "missing/model.vtu"), mesh), EInOutError);
  // Neither failure leaves a file behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  WriteExportFile((folder / "model.msh"), mesh);
  EXPECT_EQ(ReadBytes((folder / "model.msh")), MshText(mesh));
  // The successful write leaves exactly one file, the one named.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

} // namespace
} // namespace orvane
