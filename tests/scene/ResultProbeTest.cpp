#include "scene/ResultProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::scene {
namespace {

// One element 4 wide and 2 high, as the element file pairs its triangles:
// nodes 1..9 row by row from the bottom left, x = 0, 2, 4 and y = 0, 1, 2.
struct TMesh {
  std::vector<TResultElement> elements = {{1, 3, 9, 2, 6, 5, 1}, {1, 9, 7, 5, 8, 4, 1}};
  std::vector<TViewPoint> at;
  std::vector<double> values;
  TMesh() {
    for (int n = 1; n <= 9; ++n) {
      at.push_back({2.0 * ((n - 1) % 3), 1.0 * ((n - 1) / 3)});
      // A quadratic field, which the six-node shape functions carry exactly.
      values.push_back(at.back().x * at.back().x + at.back().y);
    }
  }
};

TEST(ResultProbe, TheValueThroughTheShapeFunctionsAndTheNearestNode) {
  const TMesh m;
  const struct {
    TViewPoint point;
    std::int32_t element, node;
  } cases[] = {
      {{3.2, 0.4}, 1, 3}, // the lower right triangle, nearest the bottom right corner
      {{1.0, 1.5}, 2, 4}, // the upper left one; the mid-side nodes count as nodes
      {{2.0, 1.0}, 1, 5}, // on the shared side: the first element in the file
      {{0.0, 0.0}, 1, 1}, // a corner
      {{4.0, 2.0}, 1, 9},
  };
  for (const auto& c : cases) {
    const TProbe p = ProbeResult(m.elements, m.at, m.values, c.point);
    EXPECT_EQ(p.Element, c.element) << c.point.x << " " << c.point.y;
    EXPECT_NEAR(p.Value, c.point.x * c.point.x + c.point.y, 1e-12);
    EXPECT_EQ(p.NearestNode, c.node);
    EXPECT_EQ(p.NodeValue, m.values[static_cast<std::size_t>(c.node - 1)]);
  }
}

TEST(ResultProbe, APointOutsideTheMeshSaysSo) {
  const TMesh m;
  for (const TViewPoint point : {TViewPoint{5, 1}, TViewPoint{-0.01, 0}, TViewPoint{2, 2.5}}) {
    const TProbe p = ProbeResult(m.elements, m.at, m.values, point);
    EXPECT_FALSE(p.Inside());
    EXPECT_GT(p.NearestNode, 0);
  }
  EXPECT_EQ(ProbeText(ProbeResult(m.elements, m.at, m.values, {5, 1})),
            "x 5, y 1: outside the mesh");
  // No mesh at all.
  const TProbe none = ProbeResult({}, {}, {}, {1, 1});
  EXPECT_FALSE(none.Inside());
  EXPECT_EQ(none.NearestNode, 0);
}

TEST(ResultProbe, ADegenerateTriangleHoldsNoPoint) {
  TMesh m;
  m.at[8] = m.at[2]; // node 9 onto node 3: the first triangle has no area
  const TProbe p = ProbeResult(m.elements, m.at, m.values, {3.5, 0.9});
  EXPECT_FALSE(p.Inside());
}

TEST(ResultProbe, TheLineForTheUser) {
  const TMesh m;
  EXPECT_EQ(ProbeText(ProbeResult(m.elements, m.at, m.values, {3.2, 0.4})),
            "x 3.2, y 0.4: 10.64 (element 1); nearest node 3 at (4, 0): 16");
}

TEST(ResultProbe, PixelsToTheModelThroughTheViewRectangle) {
  TViewState v;
  v.ViewLeft = 0;
  v.ViewRight = v.ViewWidth = 10;
  v.ViewBottom = 0;
  v.ViewTop = v.ViewHeight = 5;
  const TViewPoint first = PixelToModel(v, 100, 50, 0, 0);
  EXPECT_DOUBLE_EQ(first.x, 0.05);
  EXPECT_DOUBLE_EQ(first.y, 4.95);
  const TViewPoint last = PixelToModel(v, 100, 50, 99, 49);
  EXPECT_DOUBLE_EQ(last.x, 9.95);
  EXPECT_NEAR(last.y, 0.05, 1e-12);
}

} // namespace
} // namespace orvane::scene
