#pragma once
// Kinematic codes per sub-element-level node, as the node file carries them.

#include "model/Model.h"

#include <cstdint>
#include <vector>

namespace orvane {

struct TNodeFixity {
  std::int32_t iu = 1;
  std::int32_t iv = 1;
};

// One entry per sub-element-level node: node n at index n-1.
using TNodeFixityArray = std::vector<TNodeFixity>;

// Every node gets the codes 1 and 1, then each kinematic entry in list order
// gives its codes to the nodes of its SubElementNodeList, so that the later
// entry wins where two paths meet. A list resolved before a division change
// may name nodes that the current mesh no longer has; those are passed over.
void BuildNodeFixity(const TModel& m, TNodeFixityArray& fixity);

} // namespace orvane
