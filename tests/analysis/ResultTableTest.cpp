/*
 * Checks the CSV text that ResultTableCsv builds and the file that WriteResultTable leaves. Each
 * number in the text must read back to exactly the double it came from, the header must name
 * columns by their count, and element centres must carry the field's value. A write must replace
 * the file whole or leave nothing, and a result set with fewer value rows than nodes is refused.
 * Split cuts the output into rows and cells, and AwkwardRow gives MakeResultGrid a field whose
 * values are hard to print exactly.
 */
#include "analysis/ResultTable.h"

#include "model/InOutError.h"
#include "model/NumberText.h"
#include "model/TextWriter.h"

#include "ResultMeshFixture.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

namespace orvane {
namespace {

using testing::MakeResultGrid;
using testing::ReadBytes;
using testing::TResultGrid;
using testing::TTempFolder;
using testing::WriteBytes;

// Cuts text at every occurrence of by and keeps empty pieces, so a trailing separator yields a
// final empty string: "a\r\nb\r\n" gives {"a", "b", ""}, and empty text gives {""}.
std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(by, start);
    // When no separator is left, end is npos, so end - start is huge and substr takes the rest of
    // the text.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos)
      return parts;
    // Step past the whole separator so a two-character "\r\n" is not left half in the next piece.
    start = end + by.size();
  }
}

// Values whose text is easily cut short: thirds, tenths, extremes, signs.
std::vector<double> AwkwardRow(double x, double y, std::size_t columns) {
  // There are nine values, so columns may be at most 9, because the range below reads values +
  // columns; the x and y terms make some cells differ between nodes.
  const double values[] = {1.0 / 3,
                           -0.1 * (x + 1),
                           std::numeric_limits<double>::min(),
                           -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(),
                           std::nextafter(1.0, 2.0) * (y + 1),
                           -0.0,
                           123456789.123456789,
                           2.5e-17};
  return {values, values + columns};
}

TEST(ResultTable, ReadsBackToTheExactValues) {
  // 2, 8 and 9 columns give the three header shapes filled in below.
  for (const std::size_t columns : {2u, 8u, 9u}) {
    TResultGrid g;
    g.Nx = 2;
    g.Ny = 1;
    g.Width = 0.3; // node coordinates such as 0.075 and 0.22499999999999998
    const TResultData data =
        MakeResultGrid(g, [&](double x, double y) { return AwkwardRow(x, y, columns); });
    const std::string csv = ResultTableCsv(data, false);
    // Every row ends in "\r\n", so Split leaves one empty piece after the last row: the header,
    // one row per node, then "".
    const std::vector<std::string> lines = Split(csv, "\r\n");
    ASSERT_EQ(lines.size(), data.ResultNodes.size() + 2);
    EXPECT_EQ(lines.back(), "");
    // Indexed by column count; only counts 2, 8 and 9 have a header here.
    const char* headers[] = {"",
                             "",
                             "node,x,y,p,Energy",
                             "",
                             "",
                             "",
                             "",
                             "",
                             "node,x,y,p,Energy,u,v,sx,sy,txy,sz",
                             "node,x,y,p,Energy,u,v,sx,sy,txy,sz,eps_p"};
    EXPECT_EQ(lines[0], headers[columns]);
    for (std::size_t k = 0; k < data.ResultNodes.size(); ++k) {
      const std::vector<std::string> cells = Split(lines[k + 1], ",");
      ASSERT_EQ(cells.size(), 3 + columns) << lines[k + 1];
      // Node numbers in the table start at 1.
      EXPECT_EQ(cells[0], std::to_string(k + 1));
      double v = 0.0;
      ASSERT_TRUE(ParseReal(cells[1], v)) << cells[1];
      // Exact equality, not a tolerance: the coordinate text must round-trip to the same double.
      EXPECT_EQ(v, data.ResultNodes[k].X);
      ASSERT_TRUE(ParseReal(cells[2], v)) << cells[2];
      EXPECT_EQ(v, data.ResultNodes[k].Y);
      for (std::size_t c = 0; c < columns; ++c) {
        // The strict reader of files, or the library's for the subnormal
        // that it does not take.
        const std::string& cell = cells[3 + c];
        v = std::strtod(cell.c_str(), nullptr);
        const double want = data.ResultValues[k][c];
        EXPECT_EQ(v, want) << "node " << k + 1 << " column " << c << ": " << cell;
        // -0.0 compares equal to 0.0, so the sign is checked apart from the value.
        EXPECT_EQ(std::signbit(v), std::signbit(want)) << cell;
      }
    }
  }
}

// With centres on, every element gets a row after all the node rows: an empty node cell, the
// 1-based element number, its centroid and the field there.
TEST(ResultTable, CentresCarryTheFieldAtTheCentroid) {
  // A field quadratic in x and y, which straight-sided triangles hold exactly.
  const auto field = [](double x, double y) {
    return std::vector<double>{1 + 2 * x - y + x * y, 3 * x * x - y * y};
  };
  TResultGrid g;
  g.Nx = 2;
  g.Ny = 2;
  g.Width = 2.0;
  g.Height = 1.0;
  g.Distortion = 0.25;
  const TResultData data = MakeResultGrid(g, field);
  const std::vector<std::string> lines = Split(ResultTableCsv(data, true), "\r\n");
  // The header, one row per node, one row per element, and the empty piece after the final "\r\n".
  ASSERT_EQ(lines.size(), 1 + data.ResultNodes.size() + data.ResultElements.size() + 1);
  EXPECT_EQ(lines[0], "node,element,x,y,p,Energy");
  // Node rows leave the element cell empty, so node 1's row starts "1,,".
  EXPECT_EQ(lines[1].substr(0, 3), "1,,");
  for (std::size_t k = 0; k < data.ResultElements.size(); ++k) {
    const std::vector<std::string> cells = Split(lines[1 + data.ResultNodes.size() + k], ",");
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], "");
    EXPECT_EQ(cells[1], std::to_string(k + 1));
    const TResultElement& e = data.ResultElements[k];
    // Corner numbers are 1-based, so n - 1 indexes ResultNodes.
    const auto node = [&](std::int32_t n) { return data.ResultNodes[std::size_t(n - 1)]; };
    const double cx = (node(e.Corner1).X + node(e.Corner2).X + node(e.Corner3).X) / 3;
    const double cy = (node(e.Corner1).Y + node(e.Corner2).Y + node(e.Corner3).Y) / 3;
    double v[4] = {};
    for (std::size_t c = 0; c < 4; ++c)
      ASSERT_TRUE(ParseReal(cells[2 + c], v[c])) << cells[2 + c];
    // Coordinates must match the average of the three corners to 1e-15, and field values to 1e-14.
    EXPECT_NEAR(v[0], cx, 1e-15);
    EXPECT_NEAR(v[1], cy, 1e-15);
    const std::vector<double> want = field(cx, cy);
    EXPECT_NEAR(v[2], want[0], 1e-14) << "element " << k + 1;
    EXPECT_NEAR(v[3], want[1], 1e-14) << "element " << k + 1;
  }
}

TEST(ResultTable, WrittenWholeOrNotAtAll) {
  TTempFolder folder;
  const TResultData data = MakeResultGrid(TResultGrid{}, [](double x, double y) {
    return std::vector<double>{x, y};
  });
  const std::string path = folder / "table.csv";
  // The file already holds other bytes, which the write must replace entirely.
  WriteBytes(path, "old");
  WriteResultTable(path, data, true);
  EXPECT_EQ(ReadBytes(path), ResultTableCsv(data, true));
  // 27 characters are the 25 of the header plus "\r\n".
  EXPECT_EQ(ReadBytes(path).substr(0, 27), "node,element,x,y,p,Energy\r\n");
  // A row longer than the writer's buffer takes in one piece.
  const TResultData wide = MakeResultGrid(
      TResultGrid{}, [](double x, double y) { return std::vector<double>(300, 1.0 / 3 + x - y); });
  WriteResultTable(path, wide, true);
  EXPECT_EQ(ReadBytes(path), ResultTableCsv(wide, true));
  const std::string text = ReadBytes(path);
  // Measures the first data row, from just after the header's "\r\n" to its own.
  const std::size_t firstRow = text.find("\r\n") + 2;
  EXPECT_GT(text.find("\r\n", firstRow) - firstRow, TBufferedFile::kLineRoom);
  // A folder that does not exist: the platform's error, nothing left behind.
  EXPECT_THROW(WriteResultTable(folder / "missing/table.csv", data, false), EInOutError);
  // Only table.csv is left in the folder: the failed write leaves no partial or temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator{}),
            1);
  // A set whose rows fall short of its nodes is refused, not read past.
  TResultData shortSet = data;
  // Drops the last value row so there is one fewer row of values than there are nodes.
  shortSet.ResultValues.pop_back();
  EXPECT_THROW(ResultTableCsv(shortSet, false), EProjectError);
}

TEST(ResultTable, ColumnNames) {
  // The first nine columns have fixed names; the tenth is named "col10".
  const char* names[] = {"p", "Energy", "u", "v", "sx", "sy", "txy", "sz", "eps_p", "col10"};
  for (std::size_t c = 0; c < 10; ++c)
    EXPECT_EQ(ResultColumnName(c), names[c]);
}

} // namespace
} // namespace orvane
