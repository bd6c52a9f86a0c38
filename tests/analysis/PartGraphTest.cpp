// The held decision on a graph of parts, as a solver whose ranks each hold
// a share of the mesh puts it together: parts in any order, hinges in any
// order and repeated. The whole-mesh check is tested through its callers
// (the analysis check of a model, the solver's refusals).

#include "analysis/HeldCheck.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace orvane {
namespace {

using THinge = TPartGraph::THinge;

// A unit square part with its lower left corner at (x0, 0), held at the
// given corners in both directions.
TPartGraph::TPart Square(std::size_t firstElement, double x0,
                         const std::vector<std::pair<double, double>>& held = {}) {
  TPartGraph::TPart part;
  part.FirstElement = firstElement;
  part.Box.Add(x0, 0.0);
  part.Box.Add(x0 + 1.0, 1.0);
  for (const auto& [x, y] : held)
    part.Box.AddHeld(part.Own, x, y, true, true);
  return part;
}

struct TGraphCase {
  const char* Name;
  TPartGraph Graph;
  std::optional<std::size_t> FirstUnheld;
  TFreeMotion Motion; // of that part
};

// Out of the order of their first elements: part 0 (first element 4, x
// from 1 to 2), part 1 (first element 0, x from 0 to 1, held at its base)
// and part 2 (first element 2, x from 5 to 6, apart).
TPartGraph Three(std::vector<THinge> hinges) {
  TPartGraph g;
  g.Parts = {Square(4, 1.0), Square(0, 0.0, {{0.0, 0.0}, {1.0, 0.0}}), Square(2, 5.0)};
  g.Hinges = std::move(hinges);
  return g;
}

const TGraphCase kCases[] = {
    {"NoParts", {}, std::nullopt, {}},
    {"HeldThroughTwoHinges",
     Three({{7, 0, 1.0, 0.0}, {7, 1, 1.0, 0.0}, {9, 0, 1.0, 1.0}, {9, 1, 1.0, 1.0}}),
     2,
     {true, true, true}},
    {"HingesInAnyOrderAndRepeated",
     [] {
       TPartGraph g = Three({{9, 1, 1.0, 1.0},
                             {7, 0, 1.0, 0.0},
                             {9, 0, 1.0, 1.0},
                             {7, 1, 1.0, 0.0},
                             {9, 0, 1.0, 1.0}});
       g.Parts[2] = Square(2, 5.0, {{5.0, 0.0}, {6.0, 0.0}});
       return g;
     }(),
     std::nullopt,
     {}},
    // Part 2's first element comes before part 0's, though part 0 is listed
    // first: the lowest first element is the one named.
    {"TheLowestFirstElementNotTheFirstListed", Three({}), 2, {true, true, true}},
    {"HingedAtOneNodeCanStillTurn",
     [] {
       TPartGraph g = Three({{9, 0, 1.0, 1.0}, {9, 1, 1.0, 1.0}});
       g.Parts[2] = Square(2, 5.0, {{5.0, 0.0}, {6.0, 0.0}});
       return g;
     }(),
     4,
     {false, false, true}},
    {"HingedOnlyToAnUnheldPart",
     [] {
       TPartGraph g =
           Three({{7, 0, 2.0, 0.0}, {7, 2, 2.0, 0.0}, {8, 0, 2.0, 1.0}, {8, 2, 2.0, 1.0}});
       g.Parts[2] = Square(6, 2.0);
       return g;
     }(),
     4,
     {true, true, true}},
    // A part that a later pass holds holds the next one.
    {"HeldThroughAPartHeldThroughHinges",
     [] {
       TPartGraph g = Three({{7, 0, 1.0, 0.0},
                             {7, 1, 1.0, 0.0},
                             {9, 0, 1.0, 1.0},
                             {9, 1, 1.0, 1.0},
                             {11, 0, 2.0, 0.0},
                             {11, 2, 2.0, 0.0},
                             {12, 0, 2.0, 1.0},
                             {12, 2, 2.0, 1.0}});
       g.Parts[2] = Square(2, 2.0);
       return g;
     }(),
     std::nullopt,
     {}},
};

TEST(PartGraph, FirstUnheldPart) {
  for (const TGraphCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const auto found = FirstUnheldPart(c.Graph);
    ASSERT_EQ(found.has_value(), c.FirstUnheld.has_value());
    if (!found)
      continue;
    EXPECT_EQ(found->FirstElement, *c.FirstUnheld);
    EXPECT_EQ(found->Motion.Sideways, c.Motion.Sideways);
    EXPECT_EQ(found->Motion.UpAndDown, c.Motion.UpAndDown);
    EXPECT_EQ(found->Motion.Turn, c.Motion.Turn);
  }
}

} // namespace
} // namespace orvane
