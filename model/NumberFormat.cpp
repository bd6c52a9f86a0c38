/*
 * Turns doubles and integers into the fixed text forms of files, grids and labels. Decompose
 * rounds a value once to 15 significant digits through std::to_chars in scientific form. The real
 * field, the solver's scientific form and the general form then lay out those same digits and
 * exponent, and differ in padding, exponent width and whether trailing zeros stay. Non-finite
 * values are written as words, not digits.
 */
#include "NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orvane {

namespace {

struct TDigits {
  bool negative = false;
  char digits[15] = {};
  int exponent = 0; // value = d1.d2...d15 x 10^exponent
};

// |value| rounded to 15 significant digits; zero gives fifteen zeros and
// exponent 0.
TDigits Decompose(double value) {
  TDigits d;
  if (value == 0.0 || !std::isfinite(value)) {
    for (char& c : d.digits)
      c = '0';
    // A zero comes out unsigned, so -0.0 prints as positive; only a non-finite value keeps its
    // sign bit.
    d.negative = !std::isfinite(value) ? std::signbit(value) : false;
    return d;
  }
  d.negative = value < 0;
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  // d.ddddddddddddddde[+-]XX[X]
  d.digits[0] = buffer[0];
  // Skips the '.' at buffer[1]: the digits after the point sit at buffer[2..15], which puts 'e' at
  // buffer[16] and the exponent sign at buffer[17].
  for (int k = 1; k < 15; ++k)
    d.digits[k] = buffer[k + 1];
  const char* sign = buffer + 17; // after the 'e'
  int exponent = 0;
  std::from_chars(sign + 1, result.ptr, exponent);
  d.exponent = *sign == '-' ? -exponent : exponent;
  return d;
}

void AppendExponent(std::string& out, int exponent, int minDigits, char plus) {
  out += exponent < 0 ? '-' : plus;
  char buffer[12];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent));
  const auto length = static_cast<int>(r.ptr - buffer);
  // Zero-pads to minDigits: exponent 5 with four digits gives +0005, with three +005.
  for (int k = length; k < minDigits; ++k)
    out += '0';
  out.append(buffer, r.ptr);
}

void AppendMantissa(std::string& out, const TDigits& d) {
  out += d.digits[0];
  out += '.';
  out.append(d.digits + 1, 14);
}

} // namespace

void AppendRealField(std::string& out, double value) {
  if (!std::isfinite(value)) {
    // Not a model value; keep the field width so that the file stays aligned.
    std::string text = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : " INF");
    out += text;
    // 23 is the width of the finite form: sign, 16 mantissa characters, E, the exponent sign and
    // four digits.
    out.append(23 - text.size(), ' ');
    return;
  }
  const TDigits d = Decompose(value);
  out += d.negative ? '-' : ' ';
  AppendMantissa(out, d);
  out += 'E';
  AppendExponent(out, d.exponent, 4, '+');
}

std::string FormatRealField(double value) {
  std::string out;
  AppendRealField(out, value);
  return out;
}

void AppendScientific15(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    return;
  }
  const TDigits d = Decompose(value);
  if (d.negative)
    out += '-';
  AppendMantissa(out, d);
  out += 'E';
  AppendExponent(out, d.exponent, 3, '+');
}

std::string FormatGeneral(double value) {
  if (value == 0.0)
    return "0";
  if (!std::isfinite(value))
    return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  const TDigits d = Decompose(value);
  int count = 15;
  // Drops trailing zeros but keeps at least one digit: 1.50000000000000 leaves count 2, the digits
  // "15".
  while (count > 1 && d.digits[count - 1] == '0')
    --count;
  // value = 0.d1d2... x 10^E
  const int E = d.exponent + 1;
  std::string out;
  if (d.negative)
    out += '-';
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-E), '0');
      out.append(d.digits, static_cast<std::size_t>(count));
    } else {
      // Pads with zeros past the last digit: 1500 has E 4 and count 2, so "15" becomes "1500" with
      // no point.
      for (int k = 0; k < E; ++k)
        out += k < count ? d.digits[k] : '0';
      if (count > E) {
        out += '.';
        out.append(d.digits + E, static_cast<std::size_t>(count - E));
      }
    }
    return out;
  }
  out += d.digits[0];
  if (count > 1) {
    out += '.';
    out.append(d.digits + 1, static_cast<std::size_t>(count - 1));
  }
  out += 'E';
  // Outside that range the printed exponent is E - 1, unpadded and with no '+': 1.5e-7 gives
  // "1.5E-7".
  if (E - 1 < 0)
    out += '-';
  out += std::to_string(std::abs(E - 1));
  return out;
}

std::string FormatFixed2(double value) {
  char buffer[400];
  // 400 characters hold the fixed form of the largest double, about 309 digits plus the sign and
  // two decimals.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, r.ptr);
}

void AppendInteger(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

void AppendIntegerPadded(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  const auto length = static_cast<int>(r.ptr - buffer);
  // A number wider than width is appended whole, never cut.
  if (length < width)
    out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(buffer, r.ptr);
}

} // namespace orvane
