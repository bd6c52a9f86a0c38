#include "scene/PrincipalMarks.h"
#include "tests/scene/GridResult.h"
#include "tests/scene/SceneOps.h"

#include "analysis/ResultQuantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace orvane::scene {
namespace {

using testing::All;
using testing::GridResult;

constexpr double kPi = std::numbers::pi;

// The solver's eight columns with the plane stress from (x, y).
TResultData Stressed(int nx, int ny, double side,
                     const std::function<std::array<double, 3>(double, double)>& stress) {
  return GridResult(nx, ny, side, [&](double x, double y) {
    const auto [sx, sy, txy] = stress(x, y);
    return std::vector<double>{0, 0, 0, 0, sx, sy, txy, 0};
  });
}

std::vector<TViewPoint> Places(const TResultData& data) {
  std::vector<TViewPoint> at;
  for (const TResultNode& n : data.ResultNodes)
    at.push_back({n.X, n.Y});
  return at;
}

// The direction of a stroke as a line: pi and 0 are one.
double LineAngle(double angle) {
  double a = std::fmod(angle, kPi);
  if (a < 0)
    a += kPi;
  return a;
}

TEST(PrincipalMarks, UniformStatesGiveTheirDirectionsLengthsAndSigns) {
  const struct {
    const char* name;
    double sx, sy, txy;
    // Major then minor: direction (mod pi), share of the longest stroke, sign.
    double a1, share1, sign1, a2, share2, sign2;
  } cases[] = {
      {"shear", 0, 0, 3, kPi / 4, 1, 1, 3 * kPi / 4, 1, -1},
      {"negative shear", 0, 0, -3, 3 * kPi / 4, 1, 1, kPi / 4, 1, -1},
      // A column held at its sides and pressed from above.
      {"confined column", -0.25, -1, 0, 0, 0.25, -1, kPi / 2, 1, -1},
      {"pulled across, pressed down", 2, -1, 0, 0, 1, 1, kPi / 2, 0.5, -1},
      {"pulled both ways", 1, 4, 0, kPi / 2, 1, 1, 0, 0.25, 1},
  };
  for (const auto& c : cases) {
    const TResultData data = Stressed(2, 1, 1.0, [&](double, double) {
      return std::array{c.sx, c.sy, c.txy};
    });
    const auto strokes = PrincipalStrokes(data, Places(data));
    ASSERT_EQ(strokes.size(), 2 * data.ResultElements.size()) << c.name;
    // Squares of side 1 make triangles of size 1.
    const double longest = kPrincipalMarkShare * 1.0;
    for (std::size_t k = 0; k < strokes.size(); k += 2) {
      const TPrincipalStroke &major = strokes[k], &minor = strokes[k + 1];
      EXPECT_NEAR(LineAngle(major.Angle), c.a1, 1e-12) << c.name;
      EXPECT_NEAR(LineAngle(minor.Angle), c.a2, 1e-12) << c.name;
      EXPECT_NEAR(major.Length, c.share1 * longest, 1e-12) << c.name;
      EXPECT_NEAR(minor.Length, c.share2 * longest, 1e-12) << c.name;
      EXPECT_EQ(major.Stress > 0 ? 1 : -1, c.sign1) << c.name;
      EXPECT_EQ(minor.Stress > 0 ? 1 : -1, c.sign2) << c.name;
      EXPECT_EQ(major.Centre.x, minor.Centre.x);
      EXPECT_EQ(major.Centre.y, minor.Centre.y);
    }
  }
}

// At the centre the stress is the quadratic field's, not the corners'
// average: sx = 1 + x^2 reads 1 + xc^2 there. A stress of zero draws nothing.
TEST(PrincipalMarks, ReadTheStressAtTheCentreThroughTheShapeFunctions) {
  const TResultData data = Stressed(2, 1, 2.0, [](double x, double) {
    return std::array{1 + x * x, 0.0, 0.0};
  });
  const auto strokes = PrincipalStrokes(data, Places(data));
  ASSERT_EQ(strokes.size(), data.ResultElements.size());
  // Centres: (4/3, 2/3), (2/3, 4/3), (10/3, 2/3), (8/3, 4/3).
  const double xs[] = {4.0 / 3, 2.0 / 3, 10.0 / 3, 8.0 / 3};
  const double ys[] = {2.0 / 3, 4.0 / 3, 2.0 / 3, 4.0 / 3};
  for (std::size_t k = 0; k < strokes.size(); ++k) {
    EXPECT_NEAR(strokes[k].Centre.x, xs[k], 1e-12);
    EXPECT_NEAR(strokes[k].Centre.y, ys[k], 1e-12);
    EXPECT_NEAR(strokes[k].Stress, 1 + xs[k] * xs[k], 1e-12);
    EXPECT_NEAR(LineAngle(strokes[k].Angle), 0, 1e-12);
  }
  // The largest (x = 10/3) takes the longest stroke; squares of side 2 make
  // triangles of size 2.
  EXPECT_NEAR(strokes[2].Length, kPrincipalMarkShare * 2, 1e-12);
  EXPECT_NEAR(strokes[0].Length, kPrincipalMarkShare * 2 * (1 + 16.0 / 9) / (1 + 100.0 / 9), 1e-12);
}

TEST(PrincipalMarks, NoStressNoStrokes) {
  const TResultData data = Stressed(1, 1, 1.0, [](double, double) {
    return std::array{0.0, 0.0, 0.0};
  });
  EXPECT_TRUE(PrincipalStrokes(data, Places(data)).empty());
  EXPECT_TRUE(PrincipalMarkScene({}).ops.empty());
}

TEST(PrincipalMarks, TensionAndCompressionEachInItsColour) {
  const TResultData data = Stressed(1, 1, 1.0, [](double, double) {
    return std::array{2.0, -1.0, 0.0};
  });
  const TScene scene = PrincipalMarkScene(PrincipalStrokes(data, Places(data)));
  // Colour, then the segments it draws.
  std::vector<std::pair<TRgba, TLinesOp>> drawn;
  TRgba colour{};
  for (const TSceneOp& op : scene.ops) {
    if (const auto* c = std::get_if<TColourOp>(&op))
      colour = c->rgba;
    else if (const auto* lines = std::get_if<TLinesOp>(&op))
      drawn.push_back({colour, *lines});
  }
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].first, TensionMarkColour);
  EXPECT_EQ(drawn[1].first, CompressionMarkColour);
  EXPECT_NE(TensionMarkColour, CompressionMarkColour);
  // The tension strokes lie along x, the compression strokes along y; two
  // triangles, one stroke of each per triangle.
  for (const auto& [rgba, lines] : drawn) {
    ASSERT_EQ(lines.xyz.size(), 2u * 6);
    for (std::size_t k = 0; k < lines.xyz.size(); k += 6) {
      const float dx = lines.xyz[k + 3] - lines.xyz[k];
      const float dy = lines.xyz[k + 4] - lines.xyz[k + 1];
      if (rgba == TensionMarkColour)
        EXPECT_NEAR(dy, 0.0f, 1e-6f);
      else
        EXPECT_NEAR(dx, 0.0f, 1e-6f);
      EXPECT_EQ(lines.xyz[k + 2], PrincipalMarkZ);
    }
  }
  // Wide enough to read over the fills, and the width is given back.
  const auto widths = All<TLineWidthOp>(scene);
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_EQ(widths.back().width, 1.0f);
}

} // namespace
} // namespace orvane::scene
