// Writes the solver job of a square of one grid block divided S x S (the
// 1 x 1 project with SubDivision S): nodes (2S+1)^2, triangles 2 S^2, held at
// its base, rollers at its sides, pressed on top and loaded by its weight.
// With --ccx it also writes the same mesh and loads for CalculiX (CPE6, the
// loads as consistent nodal forces) as job.inp.
//
//   orvane_solver_bench_job S FOLDER [--ccx]

#include "model/NumberText.h"
#include "solver/EdgeLoad.h"
#include "solver/SolverInput.h"
#include "solver/Triangle6.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The square's side, elastic modulus, Poisson's ratio, unit weight and top pressure shared by the
// solver files and the CalculiX deck.
constexpr double kSide = 10.0, kElastic = 1.0e5, kPossionRate = 0.3, kUnitWeight = 20.0,
                 kPressure = 100.0;

// Opens the file for binary writing and ends the program with the path's error if it cannot; the
// file is closed when the object goes, and copies are forbidden so it is closed once.
struct TFile {
  explicit TFile(const std::string& path) : File(std::fopen(path.c_str(), "wb")) {
    if (File == nullptr) {
      std::perror(path.c_str());
      std::exit(1);
    }
  }
  ~TFile() { std::fclose(File); }
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;
  // Binary mode keeps the "\r\n" line ends exactly as given.
  void Put(const std::string& s) { std::fwrite(s.data(), 1, s.size(), File); }
  std::FILE* File;
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: orvane_solver_bench_job S FOLDER [--ccx]\n", stderr);
    return 2;
  }
  const int s = std::atoi(argv[1]);
  const std::string folder = argv[2];
  const bool ccx = argc > 3 && std::strcmp(argv[3], "--ccx") == 0;
  // Corner and mid-side nodes alternate, so S = 2 gives 5 nodes a row, 25 nodes and 8 triangles.
  const int columns = 2 * s + 1;
  // Zero-based, row by row; every file adds 1 when writing node numbers.
  auto node = [&](int i, int j) { return j * columns + i; };
  orvanesolve::TSolverInput job;
  job.Nodes.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(columns));
  for (int j = 0; j < columns; ++j)
    for (int i = 0; i < columns; ++i) {
      auto& n = job.Nodes[static_cast<std::size_t>(node(i, j))];
      // i = columns - 1 = 2S gives X = kSide, so the square runs from 0 to 10.
      n.X = kSide * i / (2.0 * s);
      n.Y = kSide * j / (2.0 * s);
      // A code of 0 holds the direction: the base is held in both, the left and right sides only
      // in x, so they slide vertically.
      n.CodeX = (i == 0 || i == columns - 1 || j == 0) ? 0 : 1;
      n.CodeY = j == 0 ? 0 : 1;
    }
  for (int cy = 0; cy < s; ++cy)
    for (int cx = 0; cx < s; ++cx) {
      const int i = 2 * cx, j = 2 * cy;
      // Two triangles per cell, split along the diagonal from (i, j) to (i + 2, j + 2), corners
      // first and then the mid-sides of edges 1-2, 2-3 and 3-1.
      job.Elements.push_back({{node(i, j), node(i + 2, j), node(i + 2, j + 2), node(i + 1, j),
                               node(i + 2, j + 1), node(i + 1, j + 1)},
                              1});
      job.Elements.push_back({{node(i, j), node(i + 2, j + 2), node(i, j + 2), node(i + 1, j + 1),
                               node(i + 1, j + 2), node(i, j + 1)},
                              1});
    }
  // One edge load per top cell, on its two top corners and the mid-side between them: S loads in
  // all.
  for (int i = 0; i + 2 < columns; i += 2)
    job.Traction.EdgeLoads.push_back({node(i, columns - 1), node(i + 1, columns - 1),
                                      node(i + 2, columns - 1), -1, kPressure, 0.0});

  std::string line;
  {
    // Per node: X and Y, then the two codes.
    TFile f(folder + "/data.nnd");
    for (const auto& n : job.Nodes) {
      line.clear();
      orvane::AppendScientific15(line, n.X);
      line += ' ';
      orvane::AppendScientific15(line, n.Y);
      line += ' ' + std::to_string(n.CodeX) + ' ' + std::to_string(n.CodeY) + "\r\n";
      f.Put(line);
    }
  }
  {
    TFile f(folder + "/data.iel");
    for (const auto& e : job.Elements) {
      line.clear();
      for (int k = 0; k < 6; ++k) {
        // One-based node numbers, each padded to width 5, then the material number 1.
        orvane::AppendIntegerPadded(line, e.Nodes[static_cast<std::size_t>(k)] + 1, 5);
        line += ' ';
      }
      line += "    1\r\n";
      f.Put(line);
    }
  }
  // The unnamed TFile closes its file at the end of this statement.
  TFile(folder + "/data.mt0")
      .Put(orvane::FormatRealField(kElastic) + " " + orvane::FormatRealField(kPossionRate) + " " +
           orvane::FormatRealField(kUnitWeight) + "\r\n");
  {
    TFile f(folder + "/data.tr0");
    // The number of edge loads first, then a 0.
    f.Put(std::to_string(job.Traction.EdgeLoads.size()) + " 0\r\n");
    // Each load's three nodes, one-based, then its pressure and shear.
    for (const auto& e : job.Traction.EdgeLoads)
      f.Put(std::to_string(e.A + 1) + " " + std::to_string(e.M + 1) + " " +
            std::to_string(e.B + 1) + " -1 " + orvane::FormatRealField(e.Pressure) + " " +
            orvane::FormatRealField(e.Shear) + "\r\n");
  }
  // Node and element counts, then the paths of the four data files written above and of data.plr.
  TFile(folder + "/in.txt")
      .Put(std::to_string(job.Nodes.size()) + " " + std::to_string(job.Elements.size()) +
           " 2 6 0 1\r\n" + folder + "/data.nnd\r\n" + folder + "/data.iel\r\n" + folder +
           "/data.mt0\r\n" + folder + "/data.tr0\r\n" + folder + "/data.plr\r\n");
  // Without --ccx only the solver's own files are written.
  if (!ccx)
    return 0;

  // Consistent nodal forces of weight and pressure, as the solver forms them.
  std::vector<double> force(2 * job.Nodes.size(), 0.0);
  // Each element's body forces go into a global vector indexed 2 * node + direction; entry k
  // belongs to local node k / 2, direction k % 2, so k = 5 is node 2's y.
  for (const auto& e : job.Elements) {
    orvanesolve::TTriangle6 t;
    for (int k = 0; k < 6; ++k) {
      t.X[k] = job.Nodes[static_cast<std::size_t>(e.Nodes[k])].X;
      t.Y[k] = job.Nodes[static_cast<std::size_t>(e.Nodes[k])].Y;
    }
    orvanesolve::TElementVector f{};
    orvanesolve::BodyForce(t, kUnitWeight, f);
    for (int k = 0; k < 12; ++k)
      force[2 * static_cast<std::size_t>(e.Nodes[k / 2]) + k % 2] += f[k];
  }
  // The pressure's forces on each top edge's three nodes, added the same way.
  for (const auto& edge : job.Traction.EdgeLoads) {
    const auto f = orvanesolve::EdgeForces(edge, job.Nodes);
    const int at[3] = {edge.A, edge.M, edge.B};
    for (int k = 0; k < 6; ++k)
      force[2 * static_cast<std::size_t>(at[k / 2]) + k % 2] += f[static_cast<std::size_t>(k)];
  }
  TFile f(folder + "/job.inp");
  char buffer[256];
  // CalculiX node and element numbers are the same one-based numbers as the solver's.
  f.Put("*NODE, NSET=NALL\n");
  for (std::size_t n = 0; n < job.Nodes.size(); ++n) {
    std::snprintf(buffer, sizeof buffer, "%zu, %.15g, %.15g\n", n + 1, job.Nodes[n].X,
                  job.Nodes[n].Y);
    f.Put(buffer);
  }
  f.Put("*ELEMENT, TYPE=CPE6, ELSET=EALL\n");
  for (std::size_t e = 0; e < job.Elements.size(); ++e) {
    const auto& nd = job.Elements[e].Nodes;
    std::snprintf(buffer, sizeof buffer, "%zu, %d, %d, %d, %d, %d, %d\n", e + 1, nd[0] + 1,
                  nd[1] + 1, nd[2] + 1, nd[3] + 1, nd[4] + 1, nd[5] + 1);
    f.Put(buffer);
  }
  // A section thickness of 1.
  std::snprintf(
      buffer, sizeof buffer,
      "*MATERIAL, NAME=M1\n*ELASTIC\n%.15g, %.15g\n*SOLID SECTION, ELSET=EALL, MATERIAL=M1\n1.\n",
      kElastic, kPossionRate);
  f.Put(buffer);
  f.Put("*BOUNDARY\n");
  // Each held direction of a node becomes a fixed degree of freedom: 1 for x, 2 for y.
  for (std::size_t n = 0; n < job.Nodes.size(); ++n) {
    if (job.Nodes[n].CodeX == 0) {
      std::snprintf(buffer, sizeof buffer, "%zu, 1, 1, 0.\n", n + 1);
      f.Put(buffer);
    }
    if (job.Nodes[n].CodeY == 0) {
      std::snprintf(buffer, sizeof buffer, "%zu, 2, 2, 0.\n", n + 1);
      f.Put(buffer);
    }
  }
  // The CalculiX solver comes from ORVANE_CCX_SOLVER when set, otherwise SPOOLES.
  f.Put(
      "*STEP\n*STATIC, SOLVER=" +
      std::string(std::getenv("ORVANE_CCX_SOLVER") ? std::getenv("ORVANE_CCX_SOLVER") : "SPOOLES") +
      "\n*CLOAD\n");
  // Only forces above 1e-12 x 100 x 10 = 1e-9 in magnitude on free directions are written.
  for (std::size_t n = 0; n < job.Nodes.size(); ++n)
    for (int d = 0; d < 2; ++d)
      // Corner forces of the weight vanish but for rounding: left out.
      if (std::abs(force[2 * n + static_cast<std::size_t>(d)]) > 1e-12 * kPressure * kSide &&
          (d == 0 ? job.Nodes[n].CodeX : job.Nodes[n].CodeY) != 0) {
        std::snprintf(buffer, sizeof buffer, "%zu, %d, %.13e\n", n + 1, d + 1,
                      force[2 * n + static_cast<std::size_t>(d)]);
        f.Put(buffer);
      }
  // Asks CalculiX for the displacements of every node.
  f.Put("*NODE PRINT, NSET=NALL\nU\n*END STEP\n");
  return 0;
}
