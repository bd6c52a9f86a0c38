#pragma once
// The number forms of files, grids and labels. All of them use '.' as the
// decimal separator, whatever the locale.

#include <cstdint>
#include <string>

namespace orvane {

// 23 characters: sign or blank, d.dddddddddddddd, E, exponent sign, 4 digits.
std::string FormatRealField(double value);
void AppendRealField(std::string& out, double value);

// Scientific notation with 15 significant digits and an exponent of at least
// three digits, as the solver input carries it: 1.50000000000000E+000.
void AppendScientific15(std::string& out, double value);

// How a real reads in grids, edit boxes and prompts: 15 significant digits,
// no trailing zeros, plain for 1E-4 <= |v| < 1E15, else 1.5E-7 / 1E15.
std::string FormatGeneral(double value);

// Fixed-point with exactly two decimals, rounded: the "%f" form.
std::string FormatFixed2(double value);

void AppendInteger(std::string& out, std::int64_t value);
// Right-aligned in at least `width` characters; wider numbers widen the field.
void AppendIntegerPadded(std::string& out, std::int64_t value, int width);

} // namespace orvane
