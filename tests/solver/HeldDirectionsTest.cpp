// A triangle's held directions: the known part of each held column moves to
// the right-hand side of the free rows, and the held row and column keep only
// their diagonal, so the assembled system stays symmetric.

#include "solver/HeldDirections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvanesolve {
namespace {

struct THeldCase {
  const char* Name;
  std::array<std::int32_t, 6> Nodes;
  std::map<std::size_t, double> Held; // global direction -> held value
};

// Element node numbers that differ from their places in the element, so a
// mix-up of local and global directions shows.
const THeldCase kCases[] = {
    {"NothingHeld", {0, 1, 2, 3, 4, 5}, {}},
    {"OneDirectionAtZero", {0, 1, 2, 3, 4, 5}, {{1, 0.0}}},
    {"OneDirectionMoved", {0, 1, 2, 3, 4, 5}, {{6, 2.5}}},
    {"TwoCoupledDirections", {0, 1, 2, 3, 4, 5}, {{2, 1.5}, {9, -0.5}}},
    {"GlobalNumbersApartFromLocal", {7, 3, 0, 6, 1, 2}, {{15, 2.0}, {6, -1.0}}},
    {"EveryDirection",
     {0, 1, 2, 3, 4, 5},
     {{0, 1},
      {1, 2},
      {2, 3},
      {3, 4},
      {4, 5},
      {5, 6},
      {6, 7},
      {7, 8},
      {8, 9},
      {9, 10},
      {10, 11},
      {11, 12}}},
};

class HeldDirections : public ::testing::TestWithParam<THeldCase> {};

TEST_P(HeldDirections, KnownPartsMoveAndHeldRowsKeepTheirDiagonal) {
  const THeldCase& c = GetParam();
  TSupports supports;
  supports.Held.assign(16, 0);
  supports.Value.assign(16, 99.0); // a free direction's value is ignored
  for (const auto& [dof, value] : c.Held) {
    supports.Held[dof] = 1;
    supports.Value[dof] = value;
  }
  TElementMatrix k0{};
  TElementVector load0{};
  for (std::size_t i = 0; i < 12; ++i) {
    load0[i] = 1.0 + static_cast<double>(i);
    for (std::size_t j = 0; j < 12; ++j)
      k0[12 * i + j] = i == j ? 100.0 + static_cast<double>(i) : static_cast<double>(1 + i + j);
  }
  TElementMatrix k = k0;
  TElementVector load = load0;
  HoldElementDirections(c.Nodes, supports, k, load);

  const auto global = [&c](std::size_t local) {
    return 2 * static_cast<std::size_t>(c.Nodes[local / 2]) + local % 2;
  };
  for (std::size_t i = 0; i < 12; ++i) {
    const bool heldI = supports.Held[global(i)] != 0;
    double expected = load0[i];
    if (heldI)
      expected = k0[12 * i + i] * supports.Value[global(i)];
    else
      for (std::size_t j = 0; j < 12; ++j)
        if (supports.Held[global(j)])
          expected -= k0[12 * i + j] * supports.Value[global(j)];
    EXPECT_DOUBLE_EQ(load[i], expected) << "row " << i;
    for (std::size_t j = 0; j < 12; ++j) {
      const bool heldJ = supports.Held[global(j)] != 0;
      const double kept = (heldI || heldJ) && i != j ? 0.0 : k0[12 * i + j];
      EXPECT_EQ(k[12 * i + j], kept) << "entry " << i << ", " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldDirections, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<THeldCase>& caseInfo) {
                           return std::string(caseInfo.param.Name);
                         });

} // namespace
} // namespace orvanesolve
