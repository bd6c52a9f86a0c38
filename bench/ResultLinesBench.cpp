// The text of the result file's lines: AppendResultLines against the same
// lines appended value by value, in turns, on rows of the size and digits
// of a result (8 columns, 17 significant digits, some zeros). Prints the
// seconds per round of each and their ratio.
//
//   orvane_result_lines_bench [ROWS] [ROUNDS]     (default 1000000 5)

#include "model/NumberText.h"
#include "model/TextWriter.h"
#include "solver/ResultFile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

void ValueByValue(std::string& text, const double* rows, std::size_t count, int columns) {
  const auto cols = static_cast<std::size_t>(columns);
  for (std::size_t r = 0; r < count; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      if (c > 0)
        text += ' ';
      const double value = rows[r * cols + c];
      orvane::AppendShortestReal(text, value == 0.0 ? 0.0 : value);
    }
    text += orvane::kLineEnd;
  }
}

} // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  constexpr int kColumns = 8;
  constexpr std::size_t kPiece = 8192; // rows per piece, as the ranks' writer takes them
  std::vector<double> rows(count * kColumns);
  std::uint64_t state = 88172645463325252ULL;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    // Columns 2 and 3 (u, v) are zero on held nodes.
    const std::size_t c = i % kColumns;
    rows[i] = (c == 2 && unit < 0.1) ? 0.0 : (unit - 0.3) * (c < 2 ? 300.0 : 0.02);
  }
  // Piece by piece, each way in turn, each piece's two texts compared.
  double old = 0.0, now = 0.0;
  std::size_t bytes = 0;
  std::string a, b;
  for (int round = 0; round < rounds; ++round) {
    double ta = 0.0, tb = 0.0;
    for (std::size_t first = 0; first < count; first += kPiece) {
      const std::size_t n = std::min(kPiece, count - first);
      a.clear();
      b.clear();
      const auto t0 = TClock::now();
      ValueByValue(a, &rows[first * kColumns], n, kColumns);
      const auto t1 = TClock::now();
      orvanesolve::AppendResultLines(b, &rows[first * kColumns], n, kColumns);
      const auto t2 = TClock::now();
      ta += std::chrono::duration<double>(t1 - t0).count();
      tb += std::chrono::duration<double>(t2 - t1).count();
      if (a != b) {
        std::fputs("the two texts differ\n", stderr);
        return 1;
      }
      bytes += b.size();
    }
    old += ta;
    now += tb;
    std::printf("round %d: value by value %.3f s, in place %.3f s, ratio %.2f\n", round, ta, tb,
                tb / ta);
  }
  std::printf("all rounds: value by value %.3f s, in place %.3f s, ratio %.2f (%zu bytes)\n", old,
              now, now / old, bytes);
  return 0;
}
