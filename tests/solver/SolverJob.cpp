/*
 * Builds, writes, runs and reads back solver jobs for the tests. GridJob lays out a rectangle of
 * six-node triangles; Distort, the load helpers and direct edits change that TJob; WriteJob turns
 * it into data.nnd, data.iel, data.mt0, data.tr0 and an in.txt naming them; RunSolver runs the
 * solver in that folder and parses data.plr. Node numbers are zero-based in TJob and one-based in
 * every written file.
 */
#include "SolverJob.h"

#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace orvanesolve::testing {
namespace {

// Truncation lets a shorter text replace the whole old file; the stream check after writing
// catches a failed open as well as a failed write.
void Put(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out)
    throw std::runtime_error("cannot write " + path);
}

} // namespace

// Nodes go row by row at half-cell spacing, corners at even indices and mid-sides at odd: Width 2
// with Nx 2 gives x = 0, 0.5, 1, 1.5, 2. Each cell splits along its diagonal into two
// counterclockwise triangles, pushed two per cell, cells row by row.
TJob GridJob(const TGrid& g) {
  TJob job;
  for (int j = 0; j < g.Rows(); ++j)
    for (int i = 0; i < g.Columns(); ++i) {
      TJobNode n;
      n.X = g.Width * i / (2.0 * g.Nx);
      n.Y = g.Height * j / (2.0 * g.Ny);
      job.Nodes.push_back(n);
    }
  for (int cy = 0; cy < g.Ny; ++cy)
    for (int cx = 0; cx < g.Nx; ++cx) {
      const int i = 2 * cx, j = 2 * cy;
      job.Elements.push_back({g.Node(i, j), g.Node(i + 2, j), g.Node(i + 2, j + 2),
                              g.Node(i + 1, j), g.Node(i + 2, j + 1), g.Node(i + 1, j + 1), 1});
      job.Elements.push_back({g.Node(i, j), g.Node(i + 2, j + 2), g.Node(i, j + 2),
                              g.Node(i + 1, j + 1), g.Node(i + 1, j + 2), g.Node(i, j + 1), 1});
    }
  return job;
}

// Both shifts are drawn for every node before the skip test, so a seed moves each node alike
// whichever nodes are skipped; shifts are at most amount times the node spacing hx or hy, and
// boundary nodes stay.
void Distort(TJob& job, const TGrid& g, double amount, unsigned seed, bool straightSides) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> shift(-amount, amount);
  const double hx = g.Width / (2.0 * g.Nx), hy = g.Height / (2.0 * g.Ny);
  for (int j = 0; j < g.Rows(); ++j)
    for (int i = 0; i < g.Columns(); ++i) {
      const double dx = shift(random), dy = shift(random);
      if (g.OnBoundary(i, j) || (straightSides && (i % 2 != 0 || j % 2 != 0)))
        continue;
      job.Nodes[static_cast<std::size_t>(g.Node(i, j))].X += dx * hx;
      job.Nodes[static_cast<std::size_t>(g.Node(i, j))].Y += dy * hy;
    }
  // Only corners moved; each mid-side node is then reset to the middle of its side so sides stay
  // straight, and a side shared by two elements gets the same point twice.
  if (!straightSides)
    return;
  for (const auto& e : job.Elements)
    for (int side = 0; side < 3; ++side) {
      TJobNode& mid = job.Nodes[static_cast<std::size_t>(e[static_cast<std::size_t>(3 + side)])];
      const TJobNode& a = job.Nodes[static_cast<std::size_t>(e[static_cast<std::size_t>(side)])];
      const TJobNode& b =
          job.Nodes[static_cast<std::size_t>(e[static_cast<std::size_t>((side + 1) % 3)])];
      mid.X = 0.5 * (a.X + b.X);
      mid.Y = 0.5 * (a.Y + b.Y);
    }
}

// One three-node edge per cell along row j: five columns give edges over nodes 0-1-2 and 2-3-4.
void LoadBottomOrTop(TJob& job, const TGrid& g, int j, int side, double pressure, double shear) {
  for (int i = 0; i + 2 < g.Columns(); i += 2)
    job.Edges.push_back({g.Node(i, j), g.Node(i + 1, j), g.Node(i + 2, j), side, pressure, shear});
}

void LoadLeftOrRight(TJob& job, const TGrid& g, int i, int side, double pressure, double shear) {
  for (int j = 0; j + 2 < g.Rows(); j += 2)
    job.Edges.push_back({g.Node(i, j), g.Node(i, j + 1), g.Node(i, j + 2), side, pressure, shear});
}

void WriteJob(const TJob& job, const std::string& folder) {
  std::string nnd, iel, mt0, tr0;
  for (const TJobNode& n : job.Nodes) {
    orvane::AppendScientific15(nnd, n.X);
    nnd += ' ';
    orvane::AppendScientific15(nnd, n.Y);
    nnd += ' ' + std::to_string(n.CodeX) + ' ' + std::to_string(n.CodeY) + "\r\n";
  }
  // Corner and mid-side numbers are written one-based in width-five fields, the material number as
  // stored.
  for (const auto& e : job.Elements) {
    for (int k = 0; k < 7; ++k) {
      if (k > 0)
        iel += ' ';
      orvane::AppendIntegerPadded(iel, k < 6 ? e[static_cast<std::size_t>(k)] + 1 : e[6], 5);
    }
    iel += "\r\n";
  }
  // One nonzero Model gives every material line the four strength fields, so all lines keep one
  // length.
  bool strength = false;
  for (const TJobMaterial& m : job.Materials)
    strength = strength || m.Model != 0;
  for (const TJobMaterial& m : job.Materials) {
    mt0 += orvane::FormatRealField(m.Elastic) + " " + orvane::FormatRealField(m.PossionRate) + " " +
           orvane::FormatRealField(m.UnitWeight);
    if (strength)
      mt0 += " " + orvane::FormatRealField(m.Model) + " " + orvane::FormatRealField(m.Cohesion) +
             " " + orvane::FormatRealField(m.FrictionAngle) + " " +
             orvane::FormatRealField(m.DilatancyAngle);
    mt0 += "\r\n";
  }
  // A node with either code at 0 is listed once with both prescribed values; the count line gives
  // edges then held nodes, and the edge lines come first.
  std::string held;
  int heldCount = 0;
  for (std::size_t n = 0; n < job.Nodes.size(); ++n) {
    const TJobNode& node = job.Nodes[n];
    if (node.CodeX != 0 && node.CodeY != 0)
      continue;
    ++heldCount;
    held += std::to_string(n + 1) + " " + orvane::FormatRealField(node.HeldX) + " " +
            orvane::FormatRealField(node.HeldY) + "\r\n";
  }
  tr0 = std::to_string(job.Edges.size()) + " " + std::to_string(heldCount) + "\r\n";
  for (const TJobEdge& e : job.Edges)
    tr0 += std::to_string(e.A + 1) + " " + std::to_string(e.M + 1) + " " + std::to_string(e.B + 1) +
           " " + std::to_string(e.Side) + " " + orvane::FormatRealField(e.Pressure) + " " +
           orvane::FormatRealField(e.Shear) + "\r\n";
  tr0 += held;
  Put(folder + "/data.nnd", nnd);
  Put(folder + "/data.iel", iel);
  Put(folder + "/data.mt0", mt0);
  Put(folder + "/data.tr0", tr0);
  // Counts of nodes, elements and materials around the fixed "2 6 0", then the file paths, the
  // result path last.
  Put(folder + "/in.txt",
      std::to_string(job.Nodes.size()) + " " + std::to_string(job.Elements.size()) + " 2 6 0 " +
          std::to_string(job.Materials.size()) + "\r\n" + folder + "/data.nnd\r\n" + folder +
          "/data.iel\r\n" + folder + "/data.mt0\r\n" + folder + "/data.tr0\r\n" + folder +
          "/data.plr\r\n");
}

// Numbers must be separated by exactly one blank, each line must end in CR LF and hold 8 or 9
// numbers, and all lines must match the first; an empty file gives no rows, and a blank line or
// trailing blank throws.
std::vector<std::vector<double>> ReadResultRows(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::vector<double>> rows;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    std::vector<double> row;
    while (p < end && *p != '\r') {
      if (!row.empty()) {
        if (*p != ' ')
          throw std::runtime_error("numbers of " + path + " not separated by one blank");
        ++p;
      }
      double v = 0.0;
      const auto r = std::from_chars(p, end, v);
      if (r.ec != std::errc())
        throw std::runtime_error("bad number in " + path);
      p = r.ptr;
      row.push_back(v);
    }
    if (end - p < 2 || p[0] != '\r' || p[1] != '\n')
      throw std::runtime_error("a line of " + path + " does not end with CR LF");
    p += 2;
    if (row.size() != 8 && row.size() != 9)
      throw std::runtime_error("a line of " + path + " holds neither 8 nor 9 numbers");
    if (!rows.empty() && row.size() != rows.front().size())
      throw std::runtime_error("the lines of " + path + " differ in length");
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::array<double, 8>> ReadResult(const std::string& path) {
  std::vector<std::array<double, 8>> rows;
  for (const std::vector<double>& row : ReadResultRows(path)) {
    if (row.size() != 8)
      throw std::runtime_error("a line of " + path + " does not hold eight numbers");
    std::array<double, 8> r{};
    std::copy(row.begin(), row.end(), r.begin());
    rows.push_back(r);
  }
  return rows;
}

// One rank runs the executable directly; more go through /usr/bin/env so the Open MPI variables
// allowing root and oversubscription reach mpirun. Only a run with status 0 is read back: eight
// numbers per line to Rows, a ninth to PlasticStrain.
TResult RunSolver(const std::string& folder, const std::vector<std::string>& args, int ranks) {
  TResult r;
  if (ranks <= 1) {
    r.Process = orvane::testing::RunProcess(ORVANESOLVE_EXECUTABLE, args, folder);
  } else {
    std::vector<std::string> all{"OMPI_ALLOW_RUN_AS_ROOT=1",
                                 "OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1",
                                 "OMPI_MCA_rmaps_base_oversubscribe=1",
                                 "mpirun",
                                 "-np",
                                 std::to_string(ranks),
                                 "--wdir",
                                 folder,
                                 ORVANESOLVE_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    r.Process = orvane::testing::RunProcess("/usr/bin/env", all, folder);
  }
  if (r.Process.status == 0)
    for (const std::vector<double>& row : ReadResultRows(folder + "/data.plr")) {
      std::array<double, 8> first{};
      std::copy(row.begin(), row.begin() + 8, first.begin());
      r.Rows.push_back(first);
      if (row.size() == 9)
        r.PlasticStrain.push_back(row[8]);
    }
  return r;
}

} // namespace orvanesolve::testing
