#pragma once
// Disjoint sets of 0 .. n-1 with path halving; a set's representative is
// its smallest member, so joining in any order names sets alike.

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace orvane {

struct TUnionFind {
  explicit TUnionFind(std::size_t n) : Parent(n) { std::iota(Parent.begin(), Parent.end(), 0); }
  std::size_t Find(std::size_t i) {
    while (Parent[i] != i) {
      Parent[i] = Parent[Parent[i]];
      i = Parent[i];
    }
    return i;
  }
  void Join(std::size_t a, std::size_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b)
      Parent[std::max(a, b)] = std::min(a, b);
  }
  std::vector<std::size_t> Parent;
};

} // namespace orvane
