// The result file's lines are written in place into room for the longest
// text of every value; they must be the text of the value-by-value form
// byte for byte, also for values whose text needs all of that room.

#include "model/NumberText.h"
#include "solver/ResultFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace orvanesolve {
namespace {

// Each value by itself through a generous buffer, blanks between, CR LF.
std::string ValueByValue(const std::vector<double>& rows, int columns) {
  std::string text;
  const auto cols = static_cast<std::size_t>(columns);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i % cols != 0)
      text += ' ';
    char buffer[64];
    const double v = rows[i] == 0.0 ? 0.0 : rows[i];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    if (i % cols == cols - 1)
      text += "\r\n";
  }
  return text;
}

void ExpectSameText(const std::vector<double>& rows, int columns) {
  const std::string prefix = "before\r\n";
  std::string text = prefix;
  AppendResultLines(text, rows.data(), rows.size() / static_cast<std::size_t>(columns), columns);
  ASSERT_EQ(text, prefix + ValueByValue(rows, columns));
}

TEST(ResultLines, EdgeValuesAsTheValueByValueText) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const std::vector<double> edges = {0.0,
                                     -0.0,
                                     1.0,
                                     -1.0,
                                     0.1,
                                     1e22,
                                     1e23,
                                     -1e-300,
                                     1e300,
                                     123456789012345680000.0,
                                     -2.2250738585072014e-308, // the longest text
                                     -1.7976931348623157e308,
                                     -tiny,
                                     tiny * 3,
                                     -2.2250738585072009e-308, // the largest subnormal
                                     9007199254740993.0,
                                     -0.30000000000000004,
                                     185.71428572650598,
                                     -1.2345678901234567e-100,
                                     std::ldexp(1.0, -1074),
                                     std::ldexp(-1.0, 1023),
                                     -123456.0,
                                     std::nextafter(1.0, 2.0),
                                     std::nextafter(-1e-5, 0.0)};
  // Every column count the files use, and rows made only of the longest text.
  for (int columns : {1, 8, 9, 12})
    ExpectSameText(
        std::vector<double>(static_cast<std::size_t>(3 * columns), -2.2250738585072014e-308),
        columns);
  std::vector<double> rows = edges;
  rows.resize(24);
  ExpectSameText(rows, 8);
  ExpectSameText(rows, 12);
}

TEST(ResultLines, RandomBitPatternsAsTheValueByValueText) {
  // Doubles of every exponent, and values of the size and digits of a
  // result.
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::vector<double> rows;
  while (rows.size() < 8 * 50000) {
    const double any = std::bit_cast<double>(next());
    rows.push_back(std::isfinite(any) ? any : 0.0);
    rows.push_back((static_cast<double>(next() >> 11) / 9007199254740992.0 - 0.5) * 600.0);
  }
  ExpectSameText(rows, 8);
}

} // namespace
} // namespace orvanesolve
