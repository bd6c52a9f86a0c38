// Writes the solver job of a homogeneous slope for the elasto-plastic
// benchmarks: height H = 10 at 2 horizontal to 1 vertical, 20 of level
// ground before the toe and behind the crest, 10 of soil below the toe;
// unit weight 20, E = 1e5, nu = 0.3, c = 10, phi = 20 degrees, psi as
// given (default 0). Columns of NX cells (the toe and the crest on cell
// lines) of NY cells each, every cell split into two 6-node triangles with
// straight sides: 2 NX NY triangles. Held at the base, on rollers at both
// ends, loaded by its weight only. With --elastic the material is written
// linear elastic (3 fields), for the elastic solve of the same mesh.
//
//   orvane_plastic_bench_job NX NY FOLDER [--elastic] [--psi DEGREES]

#include "model/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kHeight = 10.0, kBefore = 20.0, kSlopeWidth = 20.0, kBehind = 20.0, kDepth = 10.0;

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
  void Put(const std::string& s) { std::fwrite(s.data(), 1, s.size(), File); }
  std::FILE* File;
};

// The ground surface over x, with the toe at kBefore.
double Surface(double x) {
  if (x <= kBefore)
    return 0.0;
  if (x >= kBefore + kSlopeWidth)
    return kHeight;
  return kHeight * (x - kBefore) / kSlopeWidth;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: orvane_plastic_bench_job NX NY FOLDER [--elastic] [--psi DEGREES]\n",
               stderr);
    return 2;
  }
  const int nx = std::atoi(argv[1]);
  const int ny = std::atoi(argv[2]);
  const std::string folder = argv[3];
  bool elastic = false;
  double psi = 0.0;
  for (int a = 4; a < argc; ++a) {
    if (std::strcmp(argv[a], "--elastic") == 0)
      elastic = true;
    else if (std::strcmp(argv[a], "--psi") == 0 && a + 1 < argc)
      psi = std::atof(argv[++a]);
  }
  // Cells per part in proportion to the part's width, the toe and the crest
  // on cell lines.
  const double width = kBefore + kSlopeWidth + kBehind;
  const int n1 = std::max(1, static_cast<int>(nx * kBefore / width + 0.5));
  const int n2 = std::max(1, static_cast<int>(nx * kSlopeWidth / width + 0.5));
  const int n3 = std::max(1, nx - n1 - n2);
  std::vector<double> xs;
  for (int i = 0; i <= 2 * n1; ++i)
    xs.push_back(kBefore * i / (2.0 * n1));
  for (int i = 1; i <= 2 * n2; ++i)
    xs.push_back(kBefore + kSlopeWidth * i / (2.0 * n2));
  for (int i = 1; i <= 2 * n3; ++i)
    xs.push_back(kBefore + kSlopeWidth + kBehind * i / (2.0 * n3));
  const int columns = static_cast<int>(xs.size());
  const int rows = 2 * ny + 1;
  auto node = [&](int i, int j) { return j * columns + i; };

  std::string line;
  {
    TFile f(folder + "/data.nnd");
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i) {
        const double x = xs[static_cast<std::size_t>(i)];
        const double top = Surface(x);
        const double y = -kDepth + (top + kDepth) * j / (2.0 * ny);
        line.clear();
        orvane::AppendScientific15(line, x);
        line += ' ';
        orvane::AppendScientific15(line, y);
        const int codeX = (i == 0 || i == columns - 1 || j == 0) ? 0 : 1;
        const int codeY = j == 0 ? 0 : 1;
        line += ' ' + std::to_string(codeX) + ' ' + std::to_string(codeY) + "\r\n";
        f.Put(line);
      }
  }
  long elements = 0;
  {
    TFile f(folder + "/data.iel");
    for (int cy = 0; cy < ny; ++cy)
      for (int cx = 0; cx < (columns - 1) / 2; ++cx) {
        const int i = 2 * cx, j = 2 * cy;
        const int a[2][6] = {{node(i, j), node(i + 2, j), node(i + 2, j + 2), node(i + 1, j),
                              node(i + 2, j + 1), node(i + 1, j + 1)},
                             {node(i, j), node(i + 2, j + 2), node(i, j + 2), node(i + 1, j + 1),
                              node(i + 1, j + 2), node(i, j + 1)}};
        for (const auto& e : a) {
          line.clear();
          for (int k = 0; k < 6; ++k) {
            orvane::AppendIntegerPadded(line, e[k] + 1, 5);
            line += ' ';
          }
          line += "    1\r\n";
          f.Put(line);
          ++elements;
        }
      }
  }
  std::string material = orvane::FormatRealField(1.0e5) + " " + orvane::FormatRealField(0.3) + " " +
                         orvane::FormatRealField(20.0);
  if (!elastic)
    material += " " + orvane::FormatRealField(1.0) + " " + orvane::FormatRealField(10.0) + " " +
                orvane::FormatRealField(20.0) + " " + orvane::FormatRealField(psi);
  TFile(folder + "/data.mt0").Put(material + "\r\n");
  TFile(folder + "/data.tr0").Put("0 0\r\n");
  TFile(folder + "/in.txt")
      .Put(std::to_string(columns * rows) + " " + std::to_string(elements) + " 2 6 0 1\r\n" +
           folder + "/data.nnd\r\n" + folder + "/data.iel\r\n" + folder + "/data.mt0\r\n" + folder +
           "/data.tr0\r\n" + folder + "/data.plr\r\n");
  return 0;
}
