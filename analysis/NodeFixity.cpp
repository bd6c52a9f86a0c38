#include "NodeFixity.h"

#include "model/HugePages.h"

#include <algorithm>

namespace orvane {

void BuildNodeFixity(const TModel& m, TNodeFixityArray& fixity) {
  TNodeFixityArray fresh = ReserveExact<TNodeFixity>(m.SubNodes.size());
  fresh.assign(m.SubNodes.size(), TNodeFixity{1, 1});
  // The two lists are parallel; should a caller ever hand over lists of
  // different lengths, an entry without codes gives none.
  const std::size_t entries = std::min(m.Kinematics.size(), m.KinematicValues.size());
  for (std::size_t k = 0; k < entries; ++k) {
    const TKinematicValue& value = m.KinematicValues[k];
    for (const std::int32_t n : m.Kinematics[k].SubElementNodeList)
      if (n >= 1 && static_cast<std::size_t>(n) <= fresh.size())
        fresh[static_cast<std::size_t>(n) - 1] = {value.iu, value.iv};
  }
  fixity = std::move(fresh);
}

} // namespace orvane
