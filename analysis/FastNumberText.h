#pragma once
// The number forms of the solver input written straight into a character
// buffer. A mesh of four million nodes carries eight million reals; the
// general formatters cost more than everything else on the way from a
// project to the solver input. The output is the same, byte for byte, as
// AppendScientific15 and AppendIntegerPadded.

#include <cstdint>

namespace orvane {

// Longest text of WriteScientific15: "-d.ddddddddddddddE+ddd".
inline constexpr int kScientific15MaxLength = 22;

// Writes `value` as AppendScientific15 does and returns the end, or nullptr
// (writing nothing) for the rare values that need the exact formatter: a
// value that is the very double nearest the middle between two 15-digit
// numbers, a subnormal and a non-finite one.
char* WriteScientific15(char* out, double value);

// "%5d"-style: right-aligned in at least `width` characters.
char* WriteIntegerPadded(char* out, std::int32_t value, int width);
char* WriteInteger(char* out, std::int32_t value);

} // namespace orvane
