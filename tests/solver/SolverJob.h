#pragma once
// Writes solver jobs straight as files, the way Orvane lays them out: a
// rectangle of nx x ny cells, each split into the two 6-node triangles of
// the element file (bottom-left, bottom-right, top-right; bottom-left,
// top-right, top-left), held and loaded as a test wants. Then runs
// orvanesolve in the job's folder and reads the eight result columns back.

#include "common/RunProcess.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace orvanesolve::testing {

struct TJobNode {
  double X = 0.0;
  double Y = 0.0;
  int CodeX = 1;
  int CodeY = 1;
  double HeldX = 0.0;
  double HeldY = 0.0;
};

struct TJobMaterial {
  double Elastic = 1000.0;
  double PossionRate = 0.3;
  double UnitWeight = 0.0;
  // Written (as 7 fields per line) when some material of the job has Model 1.
  int Model = 0;
  double Cohesion = 0.0;
  double FrictionAngle = 0.0;
  double DilatancyAngle = 0.0;
};

struct TJobEdge {
  int A = 0, M = 0, B = 0; // 0-based
  int Side = 1;
  double Pressure = 0.0;
  double Shear = 0.0;
};

struct TJob {
  std::vector<TJobNode> Nodes;
  std::vector<std::array<int, 7>> Elements; // 0-based nodes in file order, then material (1-based)
  std::vector<TJobMaterial> Materials{TJobMaterial{}};
  std::vector<TJobEdge> Edges;
};

// Grid of (2 nx + 1) x (2 ny + 1) nodes over [0, width] x [0, height];
// node (i, j) is number j (2 nx + 1) + i.
struct TGrid {
  int Nx = 1, Ny = 1;
  double Width = 1.0, Height = 1.0;
  int Columns() const { return 2 * Nx + 1; }
  int Rows() const { return 2 * Ny + 1; }
  int Node(int i, int j) const { return j * Columns() + i; }
  bool OnBoundary(int i, int j) const {
    return i == 0 || j == 0 || i == Columns() - 1 || j == Rows() - 1;
  }
};
TJob GridJob(const TGrid& grid);

// Moves every node off the boundary by up to `amount` of a half cell, the
// same way for a given seed. With `straightSides` only the corners move and
// every mid-side node goes to the middle of its side.
void Distort(TJob& job, const TGrid& grid, double amount, unsigned seed,
             bool straightSides = false);

// Edge loads along one side of the grid, in the order of increasing i (rows)
// or j (columns). `side` as in the traction file.
void LoadBottomOrTop(TJob& job, const TGrid& grid, int j, int side, double pressure, double shear);
void LoadLeftOrRight(TJob& job, const TGrid& grid, int i, int side, double pressure, double shear);

// The in.txt and the four input files in `folder` (result: folder/data.plr).
void WriteJob(const TJob& job, const std::string& folder);

struct TResult {
  orvane::testing::TProcessResult Process;
  std::vector<std::array<double, 8>> Rows; // p, Energy, u, v, sx, sy, txy, sz
  // The equivalent plastic strain per node when the file has a 9th column.
  std::vector<double> PlasticStrain;
};

// Runs orvanesolve (with `args`) in `folder` on `ranks` MPI ranks (1: started
// directly) and reads data.plr when the run succeeded.
TResult RunSolver(const std::string& folder, const std::vector<std::string>& args = {},
                  int ranks = 1);

std::vector<std::array<double, 8>> ReadResult(const std::string& path);

// Every row of a result file of 8 or 9 columns (all rows alike, CR LF).
std::vector<std::vector<double>> ReadResultRows(const std::string& path);

} // namespace orvanesolve::testing
