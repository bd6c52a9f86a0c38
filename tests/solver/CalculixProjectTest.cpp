// A real project, written by orvane-batch analyze and solved by orvanesolve,
// against CalculiX on the same mesh (CPE6). Nothing of CalculiX's input comes
// from the solver's own code: the weight is CalculiX's own body load (GRAV,
// density = UnitWeight), the pressure its own face loads on the triangles'
// sides, and only the shear, which it has no face load for, is turned into
// nodal forces here, by a Gauss rule of this file. The shaped blocks have
// curved sub-element sides, so the two programs' integration of the curved
// triangles meets here too. Compared: the displacements, the stresses at
// CalculiX's integration points, and the result file's stress columns as
// the nodal means of that same field.

#include "Calculix.h"
#include "SolverJob.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvanesolve::testing {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;

struct TProjectJob {
  std::vector<std::array<double, 2>> Nodes;
  std::vector<std::array<int, 2>> Codes;
  std::vector<std::array<int, 7>> Elements;     // 1-based nodes in file order, then material
  std::vector<std::array<double, 3>> Materials; // Elastic, PossionRate, UnitWeight
  struct TEdge {
    int A, M, B, Side;
    double Pressure, Shear;
  };
  std::vector<TEdge> Edges;
  std::map<int, std::array<double, 2>> Held;
};

TProjectJob ReadProjectJob(const std::string& in) {
  TProjectJob job;
  std::istringstream nnd(ReadBytes(in + "/data.nnd"));
  double x = 0, y = 0;
  int cx = 0, cy = 0;
  while (nnd >> x >> y >> cx >> cy) {
    job.Nodes.push_back({x, y});
    job.Codes.push_back({cx, cy});
  }
  std::istringstream iel(ReadBytes(in + "/data.iel"));
  std::array<int, 7> e{};
  while (iel >> e[0] >> e[1] >> e[2] >> e[3] >> e[4] >> e[5] >> e[6])
    job.Elements.push_back(e);
  std::istringstream mt0(ReadBytes(in + "/data.mt0"));
  std::array<double, 3> m{};
  while (mt0 >> m[0] >> m[1] >> m[2])
    job.Materials.push_back(m);
  std::istringstream tr0(ReadBytes(in + "/data.tr0"));
  std::size_t edges = 0, held = 0;
  if (!(tr0 >> edges >> held))
    throw std::runtime_error("data.tr0 has no count line");
  for (std::size_t k = 0; k < edges; ++k) {
    TProjectJob::TEdge edge{};
    tr0 >> edge.A >> edge.M >> edge.B >> edge.Side >> edge.Pressure >> edge.Shear;
    job.Edges.push_back(edge);
  }
  for (std::size_t k = 0; k < held; ++k) {
    int n = 0;
    double hx = 0, hy = 0;
    tr0 >> n >> hx >> hy;
    job.Held[n] = {hx, hy};
  }
  if (!tr0)
    throw std::runtime_error("data.tr0 is shorter than its count line says");
  return job;
}

// Consistent nodal forces of a constant shear along the quadratic edge
// a-m-b: 3-point Gauss in s on [-1, 1]; the integrand is a cubic in s.
std::array<double, 6> ShearForces(const TProjectJob& job, const TProjectJob::TEdge& edge) {
  const double g = std::sqrt(0.6);
  const double points[3] = {-g, 0.0, g};
  const double weights[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  const auto& a = job.Nodes[static_cast<std::size_t>(edge.A - 1)];
  const auto& m = job.Nodes[static_cast<std::size_t>(edge.M - 1)];
  const auto& b = job.Nodes[static_cast<std::size_t>(edge.B - 1)];
  std::array<double, 6> f{};
  for (int q = 0; q < 3; ++q) {
    const double s = points[q];
    const double n[3] = {s * (s - 1.0) / 2.0, 1.0 - s * s, s * (s + 1.0) / 2.0};
    // Shear * unit tangent * |dx/ds| is Shear * dx/ds.
    const double dx = a[0] * (s - 0.5) - 2.0 * s * m[0] + b[0] * (s + 0.5);
    const double dy = a[1] * (s - 0.5) - 2.0 * s * m[1] + b[1] * (s + 0.5);
    for (int i = 0; i < 3; ++i) {
      f[static_cast<std::size_t>(2 * i)] += weights[q] * n[i] * edge.Shear * dx;
      f[static_cast<std::size_t>(2 * i + 1)] += weights[q] * n[i] * edge.Shear * dy;
    }
  }
  return f;
}

std::string CalculixInput(const TProjectJob& job) {
  std::ostringstream in;
  // Every number of the job files has 15 significant digits; CalculiX
  // refuses fields of more than 20 characters.
  in.precision(15);
  in << "*NODE, NSET=NALL\n";
  for (std::size_t n = 0; n < job.Nodes.size(); ++n)
    in << n + 1 << ", " << job.Nodes[n][0] << ", " << job.Nodes[n][1] << "\n";
  std::vector<bool> used(job.Materials.size(), false);
  for (std::size_t mat = 0; mat < job.Materials.size(); ++mat) {
    std::ostringstream elements;
    for (std::size_t e = 0; e < job.Elements.size(); ++e)
      if (job.Elements[e][6] == static_cast<int>(mat + 1)) {
        elements << e + 1;
        for (std::size_t k = 0; k < 6; ++k)
          elements << ", " << job.Elements[e][k];
        elements << "\n";
      }
    if (elements.str().empty())
      continue;
    used[mat] = true;
    in << "*ELEMENT, TYPE=CPE6, ELSET=E" << mat + 1 << "\n" << elements.str();
    in << "*MATERIAL, NAME=M" << mat + 1 << "\n*ELASTIC\n"
       << job.Materials[mat][0] << ", " << job.Materials[mat][1] << "\n*DENSITY\n"
       << job.Materials[mat][2] << "\n*SOLID SECTION, ELSET=E" << mat + 1 << ", MATERIAL=M"
       << mat + 1 << "\n1.\n";
  }
  in << "*BOUNDARY\n";
  for (std::size_t n = 0; n < job.Nodes.size(); ++n)
    for (std::size_t k = 0; k < 2; ++k)
      if (job.Codes[n][k] == 0) {
        const auto held = job.Held.find(static_cast<int>(n + 1));
        in << n + 1 << ", " << k + 1 << ", " << k + 1 << ", "
           << (held == job.Held.end() ? 0.0 : held->second[k]) << "\n";
      }
  in << "*STEP\n*STATIC\n*DLOAD\n";
  for (std::size_t mat = 0; mat < job.Materials.size(); ++mat)
    if (used[mat])
      in << "E" << mat + 1 << ", GRAV, 1., 0., -1., 0.\n";
  // Each side of a triangle once, as the face (P1: corners 1-2, P2: 2-3,
  // P3: 3-1) of one triangle that has it, with the direction it runs in
  // that triangle (counter-clockwise, so the triangle is on its left).
  std::map<std::pair<int, int>, std::pair<std::size_t, int>> faces;
  for (std::size_t e = 0; e < job.Elements.size(); ++e)
    for (int f = 0; f < 3; ++f)
      faces[{job.Elements[e][static_cast<std::size_t>(f)],
             job.Elements[e][static_cast<std::size_t>((f + 1) % 3)]}] = {e, f};
  std::vector<double> forces(2 * job.Nodes.size(), 0.0);
  for (const auto& edge : job.Edges) {
    // CalculiX's pressure pushes into the element: along the left normal of
    // a side that runs counter-clockwise around it.
    int direction = 1;
    auto face = faces.find({edge.A, edge.B});
    if (face == faces.end()) {
      face = faces.find({edge.B, edge.A});
      direction = -1;
    }
    if (face == faces.end())
      throw std::runtime_error("a loaded edge is no side of a triangle");
    const auto& e = job.Elements[face->second.first];
    if (e[static_cast<std::size_t>(3 + face->second.second)] != edge.M)
      throw std::runtime_error("a loaded edge's mid-side node is not its triangle's");
    if (edge.Pressure != 0.0)
      in << face->second.first + 1 << ", P" << face->second.second + 1 << ", "
         << direction * edge.Side * edge.Pressure << "\n";
    const auto f = ShearForces(job, edge);
    const int at[3] = {edge.A, edge.M, edge.B};
    for (std::size_t k = 0; k < 6; ++k)
      forces[2 * static_cast<std::size_t>(at[k / 2] - 1) + k % 2] += f[k];
  }
  in << "*CLOAD\n";
  for (std::size_t d = 0; d < forces.size(); ++d)
    if (forces[d] != 0.0)
      in << d / 2 + 1 << ", " << d % 2 + 1 << ", " << forces[d] << "\n";
  in << "*NODE PRINT, NSET=NALL\nU\n";
  for (std::size_t mat = 0; mat < job.Materials.size(); ++mat)
    if (used[mat])
      in << "*EL PRINT, ELSET=E" << mat + 1 << "\nS, COORD\n";
  in << "*END STEP\n";
  return in.str();
}

// Where a natural point (xi, eta) of a triangle lies, and the stress there
// (sx, sy, txy, sz) from the nodal displacements, in plane strain.
struct TPointStress {
  std::array<double, 2> At{};
  std::array<double, 4> Stress{};
  double Energy = 0.0; // (1/2)(sx ex + sy ey + txy gxy)
};

TPointStress StressAt(const TProjectJob& job, const std::array<int, 7>& e,
                      const std::vector<std::array<double, 8>>& result, double xi, double eta) {
  const double l1 = 1.0 - xi - eta, l2 = xi, l3 = eta;
  const double n[6] = {l1 * (2 * l1 - 1), l2 * (2 * l2 - 1), l3 * (2 * l3 - 1),
                       4 * l1 * l2,       4 * l2 * l3,       4 * l3 * l1};
  const double dxi[6] = {1 - 4 * l1, 4 * l2 - 1, 0.0, 4 * (l1 - l2), 4 * l3, -4 * l3};
  const double deta[6] = {1 - 4 * l1, 0.0, 4 * l3 - 1, -4 * l2, 4 * l2, 4 * (l1 - l3)};
  TPointStress p;
  double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
  for (std::size_t k = 0; k < 6; ++k) {
    const auto& node = job.Nodes[static_cast<std::size_t>(e[k] - 1)];
    p.At[0] += n[k] * node[0];
    p.At[1] += n[k] * node[1];
    j11 += dxi[k] * node[0];
    j12 += dxi[k] * node[1];
    j21 += deta[k] * node[0];
    j22 += deta[k] * node[1];
  }
  const double det = j11 * j22 - j12 * j21;
  double ex = 0, ey = 0, gxy = 0;
  for (std::size_t k = 0; k < 6; ++k) {
    const double dx = (j22 * dxi[k] - j12 * deta[k]) / det;
    const double dy = (-j21 * dxi[k] + j11 * deta[k]) / det;
    const auto& row = result[static_cast<std::size_t>(e[k] - 1)];
    ex += dx * row[2];
    ey += dy * row[3];
    gxy += dy * row[2] + dx * row[3];
  }
  const auto& m = job.Materials[static_cast<std::size_t>(e[6] - 1)];
  const double nu = m[1];
  const double c = m[0] / ((1 + nu) * (1 - 2 * nu));
  p.Stress[0] = c * ((1 - nu) * ex + nu * ey);
  p.Stress[1] = c * (nu * ex + (1 - nu) * ey);
  p.Stress[2] = c * (1 - 2 * nu) / 2 * gxy;
  p.Stress[3] = nu * (p.Stress[0] + p.Stress[1]);
  p.Energy = 0.5 * (p.Stress[0] * ex + p.Stress[1] * ey + p.Stress[2] * gxy);
  return p;
}

// The result file's p, Energy, sx, sy, txy and sz are the means, over the
// triangles at a node, of each triangle's field there: the same field whose
// values at the integration points CalculiX confirms.
void CheckNodalColumns(const TProjectJob& job, const std::vector<std::array<double, 8>>& ours) {
  const double natural[6][2] = {{0, 0}, {1, 0}, {0, 1}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
  std::vector<std::array<double, 6>> sum(ours.size(), std::array<double, 6>{});
  std::vector<int> count(ours.size(), 0);
  for (const auto& e : job.Elements)
    for (std::size_t k = 0; k < 6; ++k) {
      const TPointStress p = StressAt(job, e, ours, natural[k][0], natural[k][1]);
      const auto n = static_cast<std::size_t>(e[k] - 1);
      sum[n][0] += -(p.Stress[0] + p.Stress[1] + p.Stress[3]) / 3.0;
      sum[n][1] += p.Energy;
      for (std::size_t i = 0; i < 4; ++i)
        sum[n][2 + i] += p.Stress[i];
      ++count[n];
    }
  std::array<double, 6> scale{};
  for (std::size_t n = 0; n < ours.size(); ++n)
    for (std::size_t i = 0; i < 6; ++i)
      scale[i] = std::max(scale[i], std::abs(ours[n][i < 2 ? i : i + 2]));
  const char* names[6] = {"p", "Energy", "sx", "sy", "txy", "sz"};
  for (std::size_t n = 0; n < ours.size(); ++n) {
    ASSERT_GT(count[n], 0) << "node " << n + 1 << " belongs to no triangle";
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_NEAR(ours[n][i < 2 ? i : i + 2], sum[n][i] / count[n], 1e-9 * scale[i])
          << names[i] << " at node " << n + 1;
  }
}

struct TComparison {
  std::size_t Nodes = 0;
  double Largest = 0.0;    // largest displacement component, orvanesolve
  double Difference = 0.0; // largest difference to CalculiX
  std::size_t Points = 0;
  double LargestStress = 0.0;
  double StressDifference = 0.0;
};

// CalculiX's integration points of the expanded triangle: three layers
// through the thickness, each with the triangle's points (1/6, 1/6),
// (2/3, 1/6), (1/6, 2/3) in this order; plane strain gives every layer the
// same stress. Its stresses, printed with 7 digits, against the stress of
// the solved displacements at the same points.
void CompareStresses(const TProjectJob& job, const std::vector<std::array<double, 8>>& ours,
                     const std::string& dat, TComparison& c) {
  const auto stresses = CalculixRows(dat, "stresses");
  const auto places = CalculixRows(dat, "global coordinates");
  ASSERT_EQ(stresses.size(), 9 * job.Elements.size());
  ASSERT_EQ(places.size(), stresses.size());
  const double natural[3][2] = {{1.0 / 6, 1.0 / 6}, {2.0 / 3, 1.0 / 6}, {1.0 / 6, 2.0 / 3}};
  std::vector<TPointStress> expected;
  for (const auto& row : stresses) {
    ASSERT_EQ(row.size(), 8u);
    const auto e = static_cast<std::size_t>(row[0]);
    ASSERT_TRUE(e >= 1 && e <= job.Elements.size());
    ASSERT_TRUE(row[1] >= 1 && row[1] <= 9) << "integration point " << row[1];
    const auto q = (static_cast<int>(row[1]) - 1) % 3;
    expected.push_back(StressAt(job, job.Elements[e - 1], ours, natural[q][0], natural[q][1]));
    for (const double s : expected.back().Stress)
      c.LargestStress = std::max(c.LargestStress, std::abs(s));
  }
  for (std::size_t k = 0; k < stresses.size(); ++k) {
    const TPointStress& p = expected[k];
    ASSERT_EQ(places[k].size(), 5u);
    for (std::size_t d = 0; d < 2; ++d)
      ASSERT_NEAR(places[k][2 + d], p.At[d], 1e-6 * std::max(1.0, std::abs(p.At[d])))
          << "element " << stresses[k][0] << " point " << stresses[k][1];
    // CalculiX: sxx, syy, szz, sxy.
    const double theirs[4] = {stresses[k][2], stresses[k][3], stresses[k][5], stresses[k][4]};
    for (std::size_t i = 0; i < 4; ++i) {
      const double d = std::abs(p.Stress[i] - theirs[i]);
      c.StressDifference = std::max(c.StressDifference, d);
      EXPECT_LE(d, 1e-6 * c.LargestStress)
          << "stress " << i << " of element " << stresses[k][0] << " point " << stresses[k][1]
          << ": " << p.Stress[i] << " ccx " << theirs[i];
    }
  }
  c.Points = stresses.size();
}

// Copies the example, lets `edit` change its files, writes the analysis
// input with orvane-batch, solves it both ways and compares u and v.
template <typename Edit> TComparison SolveBothWays(const std::string& ccx, Edit edit) {
  namespace fs = std::filesystem;
  TTempFolder folder;
  const fs::path project = fs::path(folder.Path()) / "project";
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "shaped4x3", project);
  edit(project.string() + "/shaped4x3");
  const std::string work = folder / "work";
  for (const char* sub : {"in", "out", "Analyze"})
    fs::create_directories(fs::path(work) / sub);
  const auto written = orvane::testing::RunProcess(
      ORVANE_BATCH, {"analyze", (project / "shaped4x3.poj").string(), work});
  EXPECT_EQ(written.status, 0) << written.out << written.err;
  const auto solved = orvane::testing::RunProcess(ORVANESOLVE_EXECUTABLE, {}, work + "/Analyze");
  EXPECT_EQ(solved.status, 0) << solved.out << solved.err;
  if (written.status != 0 || solved.status != 0)
    return {};
  const auto ours = ReadResult(work + "/out/data.plr");
  const TProjectJob job = ReadProjectJob(work + "/in");
  EXPECT_EQ(ours.size(), job.Nodes.size());
  EXPECT_FALSE(job.Edges.empty());
  EXPECT_FALSE(job.Held.empty());

  WriteBytes(folder / "job.inp", CalculixInput(job));
  const auto theirs = orvane::testing::RunProcess(ccx, {"-i", "job"}, folder.Path());
  EXPECT_EQ(theirs.status, 0) << theirs.out;
  const auto u = CalculixDisplacements(folder / "job.dat", job.Nodes.size());
  EXPECT_EQ(u.size(), job.Nodes.size());
  if (u.size() != job.Nodes.size() || ours.size() != job.Nodes.size())
    return {};
  TComparison c;
  c.Nodes = job.Nodes.size();
  for (const auto& row : ours)
    c.Largest = std::max({c.Largest, std::abs(row[2]), std::abs(row[3])});
  for (const auto& [node, value] : u)
    for (std::size_t k = 0; k < 2; ++k) {
      const double d = std::abs(ours[node - 1][2 + k] - value[k]);
      c.Difference = std::max(c.Difference, d);
      EXPECT_LE(d, 1e-6 * c.Largest) << (k == 0 ? "u" : "v") << " at node " << node << ": "
                                     << ours[node - 1][2 + k] << " ccx " << value[k];
    }
  CompareStresses(job, ours, folder / "job.dat", c);
  CheckNodalColumns(job, ours);
  return c;
}

// Every SubDivision of the .div file multiplied by `factor`, and the master
// nodes' ElementNode and SubElementNode (the first two fields of the .unm
// file) renumbered for the new divisions, as the division editor does; the
// shaped coordinates stay.
void MultiplyDivisions(const std::string& base, int factor) {
  std::istringstream div(ReadBytes(base + ".div"));
  std::string text, line;
  std::vector<std::vector<int>> divisions;
  while (std::getline(div, line)) {
    std::istringstream groups(line);
    int count = 0;
    std::string length;
    if (!text.empty())
      text += "\r\n";
    divisions.emplace_back();
    while (groups >> count >> length) {
      text += std::to_string(count * factor) + " " + length + " ";
      divisions.back().push_back(count * factor);
    }
  }
  WriteBytes(base + ".div", text);
  ASSERT_EQ(divisions.size(), 2u);
  // Grid line k (1-based) of each direction at element and sub-element level.
  std::array<std::vector<int>, 2> elementLine, subLine;
  for (std::size_t d = 0; d < 2; ++d) {
    elementLine[d] = {1};
    subLine[d] = {1};
    for (const int count : divisions[d]) {
      elementLine[d].push_back(elementLine[d].back() + count);
      subLine[d].push_back(subLine[d].back() + 2 * count);
    }
  }
  const std::size_t rows = elementLine[1].size();
  std::istringstream unm(ReadBytes(base + ".unm"));
  std::string renumbered;
  for (std::size_t k = 0; std::getline(unm, line); ++k) {
    std::istringstream fields(line);
    int oldElement = 0, oldSub = 0;
    fields >> oldElement >> oldSub;
    std::string rest;
    std::getline(fields, rest);
    if (!rest.empty() && rest.back() == '\r')
      rest.pop_back();
    const std::size_t i = k / rows, j = k % rows;
    renumbered +=
        std::to_string((elementLine[0][i] - 1) * elementLine[1].back() + elementLine[1][j]) + " " +
        std::to_string((subLine[0][i] - 1) * subLine[1].back() + subLine[1][j]) + rest + "\r\n";
  }
  WriteBytes(base + ".unm", renumbered);
}

void Report(const char* name, const TComparison& c) {
  std::printf(
      "%s: %zu nodes, largest displacement %.6e, largest difference %.3e (%.3e relative); "
      "%zu integration points, largest stress %.6e, largest difference %.3e (%.3e relative)\n",
      name, c.Nodes, c.Largest, c.Difference, c.Difference / c.Largest, c.Points, c.LargestStress,
      c.StressDifference, c.StressDifference / c.LargestStress);
}

TEST(CalculixProject, DisplacementsAndStressesAgreeOnTheShapedExample) {
  const std::string ccx = Calculix();
  if (ccx.empty())
    GTEST_SKIP() << "ccx (calculix-ccx) not installed";
  const TComparison c = SolveBothWays(ccx, [](const std::string&) {});
  EXPECT_GT(c.Largest, 0.0);
  Report("shaped4x3", c);
}

TEST(CalculixProject,
     DisplacementsAndStressesAgreeOnTheShapedExampleRefinedWithPrescribedMovement) {
  const std::string ccx = Calculix();
  if (ccx.empty())
    GTEST_SKIP() << "ccx (calculix-ccx) not installed";
  const TComparison c = SolveBothWays(ccx, [](const std::string& base) {
    MultiplyDivisions(base, 3);
    // The base moved sideways and down, the left side held sideways only
    // and lifted: held values other than zero, and a node both entries
    // share (the later one's codes and values hold there).
    WriteBytes(base + ".kin", "1 4 0 0  2.00000000000000E-0004 -1.00000000000000E-0004\r\n"
                              "1 17 0 1  5.00000000000000E-0005  3.00000000000000E-0004\r\n");
  });
  EXPECT_GT(c.Largest, 0.0);
  Report("shaped4x3, divisions x3", c);
}

} // namespace
} // namespace orvanesolve::testing
