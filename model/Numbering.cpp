/*
 * Maps an element or sub-element, by its 1-based number, to the material of its grid block, giving
 * 0 for any number out of range.
 */
#include "Numbering.h"

namespace orvane {

std::int32_t MaterialOfElement(const TModel& m, std::int32_t e) {
  if (e < 1 || static_cast<std::size_t>(e) > m.Elements.size())
    return 0;
  const std::int32_t block = m.Elements[e - 1].Block;
  if (block < 1 || static_cast<std::size_t>(block) > m.GridBlocks.size())
    return 0;
  return m.GridBlocks[block - 1].Material;
}

std::int32_t MaterialOfSubElement(const TModel& m, std::int32_t s) {
  if (s < 1 || static_cast<std::size_t>(s) > m.SubElements.size())
    return 0;
  // A sub-element goes through its element, so a bad element number also gives 0.
  return MaterialOfElement(m, m.SubElements[s - 1].Element);
}

} // namespace orvane
