/*
 * Applies the supports to one six-node triangle's 12 x 12 matrix and load before assembly, in two
 * passes whose order matters: the first reads held columns that the second then zeroes.
 */
#include "solver/HeldDirections.h"

namespace orvanesolve {

void HoldElementDirections(const std::array<std::int32_t, 6>& nodes, const TSupports& supports,
                           TElementMatrix& k, TElementVector& load) {
  std::array<std::size_t, 12> dofs{};
  for (std::size_t i = 0; i < 6; ++i) {
    dofs[2 * i] = 2 * static_cast<std::size_t>(nodes[i]);
    dofs[2 * i + 1] = dofs[2 * i] + 1;
  }
  for (std::size_t j = 0; j < 12; ++j) {
    if (!supports.Held[dofs[j]])
      continue;
    const double g = supports.Value[dofs[j]];
    for (std::size_t i = 0; i < 12; ++i)
      if (!supports.Held[dofs[i]])
        load[i] -= k[12 * i + j] * g;
  }
  for (std::size_t j = 0; j < 12; ++j) {
    if (!supports.Held[dofs[j]])
      continue;
    // Saved first, because the loop below also clears the diagonal when i equals j.
    const double diagonal = k[12 * j + j];
    for (std::size_t i = 0; i < 12; ++i) {
      k[12 * i + j] = 0.0;
      k[12 * j + i] = 0.0;
    }
    k[12 * j + j] = diagonal;
    load[j] = diagonal * supports.Value[dofs[j]];
  }
}

} // namespace orvanesolve
