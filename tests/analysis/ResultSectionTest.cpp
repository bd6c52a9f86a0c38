#include "analysis/ResultSection.h"

#include "analysis/ResultInterpolation.h"
#include "model/InOutError.h"
#include "model/NumberText.h"

#include "ResultMeshFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace orvane {
namespace {

using ::testing::HasSubstr;
using testing::MakeResultGrid;
using testing::TConfinedColumn;
using testing::TResultGrid;

std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(by, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos)
      return parts;
    start = end + by.size();
  }
}

// The column of the solver's fixture: 2 wide, 6 high, 3 x 8 cells.
TResultGrid ColumnGrid(double distortion, bool straightSides) {
  TResultGrid g;
  g.Nx = 3;
  g.Ny = 8;
  g.Width = 2.0;
  g.Height = 6.0;
  g.Distortion = distortion;
  g.StraightSides = straightSides;
  return g;
}

void ExpectOrderedAndDistinct(const TSection& s) {
  for (std::size_t k = 1; k < s.Samples.size(); ++k)
    EXPECT_GT(s.Samples[k].Distance, s.Samples[k - 1].Distance) << "sample " << k;
}

TEST(ResultSection, AVerticalLineThroughAConfinedColumnFollowsItsStress) {
  const TConfinedColumn column;
  const auto field = [&](double x, double y) { return column.Row(x, y); };
  // Straight and curved sides, square and skewed cells: sy is linear in y,
  // which every six-node triangle holds exactly, curved or not.
  const struct {
    const char* name;
    double distortion;
    bool straight;
  } meshes[] = {{"regular", 0.0, true}, {"skewed", 0.3, true}, {"curved", 0.15, false}};
  for (const auto& mesh : meshes) {
    const TResultData data = MakeResultGrid(ColumnGrid(mesh.distortion, mesh.straight), field);
    // From below the foot to above the top: both ends lie outside.
    const TSection s = SampleSection(data, 0.7, -0.5, 0.7, 6.5);
    ASSERT_GE(s.Samples.size(), 200u) << mesh.name;
    ExpectOrderedAndDistinct(s);
    EXPECT_EQ(s.Samples.front().Distance, 0.0);
    EXPECT_EQ(s.Samples.back().Distance, 7.0);
    EXPECT_EQ(s.Samples.back().Y, 6.5);
    const double scale = std::abs(column.Sy(0.0));
    std::size_t inside = 0;
    for (const TSectionSample& p : s.Samples) {
      EXPECT_DOUBLE_EQ(p.X, 0.7);
      EXPECT_NEAR(p.Y, -0.5 + p.Distance, 1e-12);
      const bool within = p.Y >= -1e-12 && p.Y <= 6.0 + 1e-12;
      ASSERT_EQ(p.Inside, within) << mesh.name << " at y " << p.Y;
      if (!p.Inside) {
        EXPECT_TRUE(p.Columns.empty());
        continue;
      }
      ++inside;
      ASSERT_EQ(p.Columns.size(), 8u);
      EXPECT_NEAR(p.Columns[5], -column.Gamma * (column.H - p.Y) - column.Q, 1e-9 * scale)
          << mesh.name << " at y " << p.Y;
      EXPECT_NEAR(p.Columns[4], 0.3 / 0.7 * column.Sy(p.Y), 1e-9 * scale);
      EXPECT_NEAR(p.Columns[6], 0.0, 1e-9 * scale);
    }
    EXPECT_GT(inside, 150u) << mesh.name;
    // The foot and the top of the column are sides the line crosses: both
    // are samples, and inside.
    for (const double y : {0.0, 6.0}) {
      const auto at = std::find_if(s.Samples.begin(), s.Samples.end(),
                                   [&](const auto& p) { return std::abs(p.Y - y) <= 1e-12; });
      ASSERT_NE(at, s.Samples.end()) << mesh.name << " y " << y;
      EXPECT_TRUE(at->Inside) << mesh.name << " y " << y;
    }
  }
}

TEST(ResultSection, StraightSidedTrianglesCarryAQuadraticFieldExactly) {
  const TConfinedColumn column;
  const TResultData data =
      MakeResultGrid(ColumnGrid(0.3, true), [&](double x, double y) { return column.Row(x, y); });
  // A slanted line, so that it meets sides of every direction.
  const TSection s = SampleSection(data, 0.05, 0.1, 1.9, 5.8, 37);
  // Each column to the scale of its largest value; u and txy vanish.
  std::vector<double> scale(8, 1e-300);
  for (const std::vector<double>& row : data.ResultValues)
    for (std::size_t c = 0; c < 8; ++c)
      scale[c] = std::max(scale[c], std::abs(row[c]));
  for (const TSectionSample& p : s.Samples) {
    ASSERT_TRUE(p.Inside) << p.Distance;
    const std::vector<double> expected = column.Row(p.X, p.Y);
    for (std::size_t c = 0; c < 8; ++c)
      EXPECT_NEAR(p.Columns[c], expected[c], 1e-12 * scale[c])
          << "column " << c << " at " << p.X << ", " << p.Y;
  }
  // The crossings come on top of the 37 evenly spaced points: the line
  // passes at least the seven inner rows of sides.
  EXPECT_GE(s.Samples.size(), 37u + 7u);
}

TEST(ResultSection, CrossingsOfTheSidesAreSamples) {
  // One cell, two triangles over [0,1]^2; the horizontal line y = 0.5 meets
  // the left side at x = 0, the diagonal at x = 0.5 and the right side at
  // x = 1, then runs on outside.
  const TResultData data = MakeResultGrid(TResultGrid{}, [](double x, double y) {
    return std::vector<double>{x + 2 * y, 3.0};
  });
  const TSection s = SampleSection(data, 0.0, 0.5, 2.0, 0.5, 3);
  ASSERT_EQ(s.Samples.size(), 4u);
  const double xs[] = {0.0, 0.5, 1.0, 2.0};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(s.Samples[k].X, xs[k], 1e-15) << k;
    EXPECT_EQ(s.Samples[k].Inside, k < 3) << k;
  }
  const TResultQuantityId both[] = {TResultQuantityId::Pressure, TResultQuantityId::Energy};
  EXPECT_EQ(SectionCsv(s, both), "distance,x,y,pressure,energy\r\n"
                                 "0,0,0.5,1,3\r\n"
                                 "0.5,0.5,0.5,1.5,3\r\n"
                                 "1,1,0.5,2,3\r\n"
                                 "2,2,0.5,,\r\n");
  // A quantity the columns do not carry is refused, not read past the row.
  const TResultQuantityId stress[] = {TResultQuantityId::StressY};
  EXPECT_THROW(SectionCsv(s, stress), EProjectError);
}

TEST(ResultSection, AnAbsentBlockLeavesAGap) {
  TResultGrid g = ColumnGrid(0.0, true);
  // Cells 2..4 of the middle column are gone: x in [2/3, 4/3], y in [1.5, 3.75].
  g.Absent = {{1, 2}, {1, 3}, {1, 4}};
  const TConfinedColumn column;
  const TResultData data = MakeResultGrid(g, [&](double x, double y) { return column.Row(x, y); });
  const TSection s = SampleSection(data, 1.0, 0.0, 1.0, 6.0, 201);
  std::size_t gaps = 0;
  for (const TSectionSample& p : s.Samples) {
    const bool inHole = p.Y > 1.5 + 1e-12 && p.Y < 3.75 - 1e-12;
    EXPECT_EQ(p.Inside, !inHole) << "y " << p.Y;
    gaps += p.Inside ? 0 : 1;
    if (p.Inside) {
      EXPECT_NEAR(p.Columns[5], column.Sy(p.Y), 1e-9 * 270.0) << "y " << p.Y;
    }
  }
  EXPECT_GT(gaps, 50u);
  // The gap is empty cells in the CSV, between rows with values.
  const TResultQuantityId sy[] = {TResultQuantityId::StressY};
  const std::vector<std::string> lines = Split(SectionCsv(s, sy), "\r\n");
  ASSERT_EQ(lines.size(), s.Samples.size() + 2); // header, rows, and the empty tail
  EXPECT_EQ(lines.front(), "distance,x,y,stress-y");
  EXPECT_EQ(lines.back(), "");
  for (std::size_t k = 0; k < s.Samples.size(); ++k) {
    const std::vector<std::string> cells = Split(lines[k + 1], ",");
    ASSERT_EQ(cells.size(), 4u) << lines[k + 1];
    EXPECT_EQ(cells[3].empty(), !s.Samples[k].Inside) << lines[k + 1];
    double value = 0.0;
    ASSERT_TRUE(ParseReal(cells[0], value));
    EXPECT_EQ(value, s.Samples[k].Distance); // the shortest text reads back exactly
  }
}

TEST(ResultSection, RefusesWhatIsNoSection) {
  const TResultData data = MakeResultGrid(ColumnGrid(0.3, false), [](double x, double y) {
    return std::vector<double>{x, y};
  });
  const struct {
    const char* name;
    double x1, y1, x2, y2;
    std::int32_t points;
    const char* message;
  } cases[] = {
      {"beside the column", 3.0, -1.0, 3.0, 7.0, 200, kLineMissesMesh},
      {"above it, across", -1.0, 6.5, 3.0, 6.5, 200, kLineMissesMesh},
      {"crossing the corner's line outside", 2.5, -1.0, 3.5, 0.0, 200, kLineMissesMesh},
      {"a point", 1.0, 1.0, 1.0, 1.0, 200, kLineHasNoLength},
      {"one point", 0.0, 0.0, 1.0, 1.0, 1, "A section has from 2 to"},
      {"too many points", 0.0, 0.0, 1.0, 1.0, kMaxSectionPoints + 1, "A section has from 2 to"},
      {"not finite", 0.0, 0.0, INFINITY, 1.0, 200, "finite"},
  };
  for (const auto& c : cases) {
    try {
      SampleSection(data, c.x1, c.y1, c.x2, c.y2, c.points);
      ADD_FAILURE() << c.name << " was not refused";
    } catch (const EProjectError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
    }
  }
  // Touching the mesh at one corner is a section of one inside sample.
  const TSection touch = SampleSection(data, 2.0, 6.0, 3.0, 7.0, 2);
  EXPECT_TRUE(touch.Samples.front().Inside);
  EXPECT_FALSE(touch.Samples.back().Inside);
}

TEST(ResultInterpolation, NewtonFindsPointsOfCurvedTriangles) {
  // A triangle with every side bent: the straight triangle of its corners
  // would put these points at the wrong place, or outside.
  TResultData data;
  data.ResultNodes = {{0, 0}, {2, 0}, {0, 2}, {1, -0.3}, {1.25, 1.1}, {-0.2, 1}};
  data.ResultElements = {{1, 2, 3, 4, 5, 6, 1}};
  for (const TResultNode& n : data.ResultNodes)
    data.ResultValues.push_back({n.X, n.Y, n.X * n.Y});
  const TResultElement& e = data.ResultElements[0];
  const std::array<double, 3> cases[] = {
      {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.5, 0.5, 0.0},  {0.0, 0.5, 0.5}, {0.1, 0.1, 0.8},
      {0.9, 0.05, 0.05},           {0.45, 0.45, 0.1}};
  for (const auto& area : cases) {
    const std::array<double, 2> at = ElementPoint(data, e, area);
    std::array<double, 3> found{};
    ASSERT_TRUE(LocateInElement(data, e, at[0], at[1], found)) << at[0] << ", " << at[1];
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(found[k], area[k], 1e-12) << at[0] << ", " << at[1];
    // x and y are columns too: the isoparametric map gives them back.
    std::vector<double> columns;
    InterpolateColumns(data, e, found, columns);
    EXPECT_NEAR(columns[0], at[0], 1e-12);
    EXPECT_NEAR(columns[1], at[1], 1e-12);
  }
  // Beyond the bent side 1-2 (the bottom bulges down to y = -0.3 at x = 1),
  // and beyond the straight chord of side 2-3 that the bulge covers.
  std::array<double, 3> area{};
  EXPECT_TRUE(LocateInElement(data, e, 1.0, -0.2, area));
  EXPECT_FALSE(LocateInElement(data, e, 1.0, -0.35, area));
  EXPECT_TRUE(LocateInElement(data, e, 1.1, 1.0, area));
  EXPECT_FALSE(LocateInElement(data, e, 1.4, 1.2, area));
  EXPECT_FALSE(LocateInElement(data, e, 9.0, 9.0, area));
}

} // namespace
} // namespace orvane
