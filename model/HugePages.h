#pragma once
// Large derived arrays backed by huge pages. A mesh of four million nodes
// needs a few hundred megabytes, first touched during the rebuild; with the
// normal 4 KiB pages each touch of a fresh page is a fault, and on a virtual
// machine the faults cost more than filling the arrays. With 2 MiB pages
// there are 512 times fewer.

#include <cstddef>
#include <vector>

namespace orvane {

// For memory about to be filled whole: asks the kernel to back the whole
// 2 MiB pages inside [data, data + bytes) with huge pages, then faults the
// range in with one call. Only pages not yet touched follow the advice;
// ranges under 2 MiB and kernels without these features are left as they
// are. Contents are never changed.
void AdviseHugePages(const void* data, std::size_t bytes);

// An empty array with room for exactly `count` elements, advised for huge
// pages before anything touches it; fill it with push_back or emplace_back,
// so that no element is written twice.
template <typename T> std::vector<T> ReserveExact(std::size_t count) {
  std::vector<T> v;
  v.reserve(count);
  AdviseHugePages(v.data(), count * sizeof(T));
  return v;
}

} // namespace orvane
