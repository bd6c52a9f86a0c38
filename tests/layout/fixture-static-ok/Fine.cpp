// Function-local statics that hand out nothing a caller can change.
#include <array>
#include <cstdint>
#include <string>

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

const std::array<int, 3>& Table() {
  static constexpr std::array<int, 3> table{1, 2, 3};
  return table;
}

// By value: each caller gets a copy.
std::uint64_t NextTicket() {
  static std::uint64_t ticket = 0;
  ++ticket;
  return ticket;
}

// A reference that is not a static's.
int& Element(std::array<int, 3>& values, int index) {
  int& value = values[static_cast<std::size_t>(index)];
  return value;
}

// Read-only through a pointer.
const std::string* Fallback() {
  static const std::string fallback = "none";
  return &fallback;
}
