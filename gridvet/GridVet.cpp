/*
 * Checks cell text with a hand-written scanner before any conversion, so that text like "1.5x" or
 * " 3" is refused even where a library parser would accept a prefix of it. Reals go through
 * RealValue, which checks the grammar and then converts the unsigned part with std::from_chars.
 * Integers go through IntegerValue, which accumulates digits itself. The public checks add only a
 * sign test on the converted value. SetStringGrid passes its four settings straight to the grid
 * interface.
 */
#include "gridvet/GridVet.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace gridvet {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// sign? (digits ('.' digits*)? | '.' digits) ([eE] sign? digits)?
std::optional<double> RealValue(std::string_view t) {
  std::size_t k = 0;
  bool negative = false;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) {
    negative = t[k] == '-';
    ++k;
  }
  // The sign is stripped here and reapplied at the end, because std::from_chars does not accept a
  // leading '+'.
  const std::size_t start = k;
  std::size_t digits = 0;
  while (k < t.size() && IsDigit(t[k]))
    ++k, ++digits;
  if (k < t.size() && t[k] == '.') {
    ++k;
    while (k < t.size() && IsDigit(t[k]))
      ++k, ++digits;
  }
  // Digits are counted on both sides of the point together, so ".5" and "5." pass while ".", "+"
  // and "" are refused.
  if (digits == 0)
    return std::nullopt;
  bool exponentNegative = false;
  if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
    ++k;
    if (k < t.size() && (t[k] == '+' || t[k] == '-'))
      exponentNegative = t[k++] == '-';
    std::size_t exponentDigits = 0;
    while (k < t.size() && IsDigit(t[k]))
      ++k, ++exponentDigits;
    if (exponentDigits == 0)
      return std::nullopt;
  }
  if (k != t.size())
    return std::nullopt;
  double magnitude = 0.0;
  const auto [end, ec] =
      std::from_chars(t.data() + start, t.data() + t.size(), magnitude, std::chars_format::general);
  // The exponent's sign decides an out-of-range result: "1e-400" reads as 0.0, and "1e400" is
  // refused.
  if (ec == std::errc::result_out_of_range) {
    // Too small to hold reads as zero; too large to hold is refused.
    if (!exponentNegative)
      return std::nullopt;
    magnitude = 0.0;
  } else if (ec != std::errc() || end != t.data() + t.size()) {
    return std::nullopt;
  }
  if (!std::isfinite(magnitude))
    return std::nullopt;
  // "-0" gives -0.0, which StrCanToPosF still refuses because it is not greater than zero.
  return negative ? -magnitude : magnitude;
}

// sign? digits, within 32 bits.
std::optional<std::int32_t> IntegerValue(std::string_view t) {
  std::size_t k = 0;
  bool negative = false;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) {
    negative = t[k] == '-';
    ++k;
  }
  // Refuses both "" and a lone sign.
  if (k == t.size())
    return std::nullopt;
  std::int64_t magnitude = 0;
  for (; k < t.size(); ++k) {
    if (!IsDigit(t[k]))
      return std::nullopt;
    magnitude = magnitude * 10 + (t[k] - '0');
    // Capping at 2^31 keeps the int64 accumulator from overflowing on long input and still lets
    // "-2147483648" through. "2147483648" passes the loop but fails the range test below.
    if (magnitude > 2147483648LL)
      return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

} // namespace

void SetStringGrid(IStringGrid& grid, bool editable, bool selectable, bool holdsData,
                   TColor colour) {
  grid.SetCellEditing(editable);
  grid.SetCellSelecting(selectable);
  grid.SetCurrentRowShown(holdsData);
  grid.SetTextColour(colour);
}

bool StrCanToFloat(std::string_view text) {
  return RealValue(text).has_value();
}

bool StrCanToPosF(std::string_view text) {
  const auto value = RealValue(text);
  // "1e-400" converts to zero, so it is refused here even though StrCanToFloat accepts it.
  return value && *value > 0.0;
}

bool StrCanToPosI(std::string_view text) {
  const auto value = IntegerValue(text);
  return value && *value > 0;
}

bool StrCanToNonNegI(std::string_view text) {
  const auto value = IntegerValue(text);
  // "-0" converts to 0 and is accepted.
  return value && *value >= 0;
}

} // namespace gridvet
