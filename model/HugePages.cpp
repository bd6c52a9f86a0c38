#include "HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace orvane {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
constexpr std::uintptr_t kPage = std::uintptr_t{1} << 12;

} // namespace

void AdviseHugePages(const void* data, std::size_t bytes) {
  if (data == nullptr || bytes < kHugePage)
    return;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
#ifdef MADV_HUGEPAGE
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
  // Advice only: a kernel that refuses keeps the normal pages.
  if (last > first)
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  // The caller fills every byte anyway: one call that faults the pages in
  // costs less than a fault per page, which on a virtual machine is dear.
  const std::uintptr_t from = (start + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t to = (start + bytes) & ~(kPage - 1);
  if (to > from)
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

} // namespace orvane
