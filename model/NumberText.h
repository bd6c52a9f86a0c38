#pragma once
// The text of numbers in files, grids and labels, each form written in one
// place. All of them use '.' as the decimal separator, whatever the locale.
//
// The reals of files are rounded to 15 significant digits. A mesh of four
// million nodes carries eight million of them, so the digits come from a
// fast exact scaling that leaves only the rare doubtful value to the
// general formatter; the text is the same either way. The Write* forms put
// their text straight into a character buffer and return its end, for the
// solver input; the Append* and Format* forms build strings.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Files: 23 characters, sign or blank, d.dddddddddddddd, E, exponent sign,
// 4 digits.
inline constexpr int kRealFieldLength = 23;
std::string FormatRealField(double value);
void AppendRealField(std::string& out, double value);

// Files: the solver input's scientific notation, 15 significant digits and an
// exponent of at least three digits: 1.50000000000000E+000.
// "-d.ddddddddddddddE+ddd" is the longest text.
inline constexpr int kScientific15MaxLength = 22;
char* WriteScientific15(char* out, double value);
void AppendScientific15(std::string& out, double value);

// Files read by other programs: the shortest text that reads back as the
// same double (1, 0.1, 1e-07). "-2.2250738585072014e-308" is the longest.
inline constexpr int kShortestRealMaxLength = 24;
char* WriteShortestReal(char* out, double value);
void AppendShortestReal(std::string& out, double value);

// Grids, edit boxes and prompts: 15 significant digits, no trailing zeros,
// plain for 1E-4 <= |v| < 1E15, else 1.5E-7 / 1E15.
std::string FormatGeneral(double value);

// Labels and timings: fixed-point with exactly two decimals, rounded.
std::string FormatFixed2(double value);

// Integers; a padded one is right-aligned in at least `width` characters,
// and a wider number widens the field.
char* WriteInteger(char* out, std::int64_t value);
char* WriteIntegerPadded(char* out, std::int64_t value, int width);
void AppendInteger(std::string& out, std::int64_t value);
void AppendIntegerPadded(std::string& out, std::int64_t value, int width);

// Labels of the result legend and probe: general form with four
// significant digits, no trailing zeros, plain for 1E-4 <= |v| < 1E4, else
// 1.5E-7 or -2.5E6.
std::string FormatLegendNumber(double value);

// Strict reading of one whole text, the grammar of every file and grid: no
// blanks, an optional sign, decimal digits with an optional '.' and exponent
// for a real; decimal, or hexadecimal after '$' or 0x, for an integer (a
// hexadecimal form fills the 32 bits, so $FFFFFFFF is -1). False, leaving
// `value` alone, for anything else, an overflow or a non-finite real.
bool ParseInteger(std::string_view text, std::int32_t& value);
bool ParseReal(std::string_view text, double& value);

// Reals separated by blanks, as a person types a few into one answer: the
// numbers read, or the first word that is none, quoted, as the problem.
std::string ParseRealList(std::string_view text, std::vector<double>& numbers);

// The fast half of WriteScientific15 alone, so that a test can hold it to the
// exact form: nullptr, and nothing written, for a value it leaves to the
// general formatter (one that lies too near the middle between two 15-digit
// numbers, a subnormal or a non-finite one).
char* WriteScientific15Fast(char* out, double value);

} // namespace orvane
