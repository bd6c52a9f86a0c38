// Its address hands the state out as well as a reference would.
#include <cstdint>

std::uint64_t* Serial() {
  static std::uint64_t serial = 0;
  return &serial;
}
