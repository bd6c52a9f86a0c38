#include "NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace orvane {

namespace {

__extension__ using TUInt128 = unsigned __int128;

constexpr int kDigits = 15;
constexpr std::uint64_t kTenTo14 = 100000000000000ULL;
constexpr std::uint64_t kTenTo15 = 1000000000000000ULL;

// 10^k ~ Mantissa * 2^Shift with the top bit of Mantissa set, truncated: at
// most 2^-63 below the exact power.
struct TPowerOfTen {
  std::uint64_t Mantissa = 0;
  int Shift = 0;
};

// Scaling a double into 15 digits needs 10^k for k = 14 - E, E its decimal
// exponent: from 14 - 308 up to 14 + 308, and one step either way.
constexpr int kLowestPower = -300;
constexpr int kHighestPower = 330;

// A 192-bit mantissa carried from 10^0 down and up by factors of ten; each
// step truncates at the 192nd bit, far below the 64 bits kept.
class TWideMantissa {
public:
  constexpr TWideMantissa() : limbs_{0, 0, std::uint64_t{1} << 63}, shift_(-63 - 128) {}

  constexpr void MultiplyByTen() {
    TUInt128 carry = 0;
    for (std::uint64_t& limb : limbs_) {
      const TUInt128 product = TUInt128{limb} * 10 + carry;
      limb = static_cast<std::uint64_t>(product);
      carry = product >> 64;
    }
    // The carry is below 16: shift it in from the top.
    while (carry != 0) {
      limbs_[0] = (limbs_[0] >> 1) | (limbs_[1] << 63);
      limbs_[1] = (limbs_[1] >> 1) | (limbs_[2] << 63);
      limbs_[2] = (limbs_[2] >> 1) | (static_cast<std::uint64_t>(carry & 1) << 63);
      carry >>= 1;
      ++shift_;
    }
  }

  constexpr void DivideByTen() {
    TUInt128 rest = 0;
    for (int k = 2; k >= 0; --k) {
      const TUInt128 part = (rest << 64) | limbs_[k];
      limbs_[k] = static_cast<std::uint64_t>(part / 10);
      rest = part % 10;
    }
    while ((limbs_[2] >> 63) == 0) {
      limbs_[2] = (limbs_[2] << 1) | (limbs_[1] >> 63);
      limbs_[1] = (limbs_[1] << 1) | (limbs_[0] >> 63);
      limbs_[0] <<= 1;
      --shift_;
    }
  }

  constexpr TPowerOfTen Top() const { return {limbs_[2], shift_ + 128}; }

private:
  std::array<std::uint64_t, 3> limbs_; // least significant first
  int shift_;
};

using TPowersOfTen = std::array<TPowerOfTen, kHighestPower - kLowestPower + 1>;

constexpr TPowersOfTen MakePowersOfTen() {
  TPowersOfTen powers{};
  TWideMantissa up;
  for (int k = 0; k <= kHighestPower; ++k, up.MultiplyByTen())
    powers[static_cast<std::size_t>(k - kLowestPower)] = up.Top();
  TWideMantissa down;
  for (int k = -1; k >= kLowestPower; --k) {
    down.DivideByTen();
    powers[static_cast<std::size_t>(k - kLowestPower)] = down.Top();
  }
  return powers;
}

constexpr TPowersOfTen kPowersOfTen = MakePowersOfTen();
static_assert(kPowersOfTen[-kLowestPower].Mantissa == std::uint64_t{1} << 63);
static_assert(kPowersOfTen[1 - kLowestPower].Mantissa == std::uint64_t{10} << 60);

constexpr char kDigitPairs[] = "00010203040506070809"
                               "10111213141516171819"
                               "20212223242526272829"
                               "30313233343536373839"
                               "40414243444546474849"
                               "50515253545556575859"
                               "60616263646566676869"
                               "70717273747576777879"
                               "80818283848586878889"
                               "90919293949596979899";

void WritePair(char* out, std::uint32_t v) {
  std::memcpy(out, kDigitPairs + 2 * v, 2);
}

// Four digits of v < 10000, leading zeros included. The halves are split
// apart first so that the divisions do not wait for one another.
void WriteFourDigits(char* out, std::uint32_t v) {
  const std::uint32_t high = v / 100;
  WritePair(out, high);
  WritePair(out + 2, v - high * 100);
}

// The fifteen digits of 10^14 <= n < 10^15 (or of zero) as "d.dddddddddddddd", written
// in place: gathering them elsewhere and copying them costs more than
// making them.
char* WriteMantissa(char* out, std::uint64_t n) {
  const auto high = static_cast<std::uint32_t>(n / 100000000); // 7 digits
  const auto low = static_cast<std::uint32_t>(n - std::uint64_t{high} * 100000000);
  const std::uint32_t lowHigh = low / 10000;
  const std::uint32_t highHigh = high / 10000; // 3 digits
  const std::uint32_t lead = highHigh / 100;
  out[0] = static_cast<char>('0' + lead);
  out[1] = '.';
  WritePair(out + 2, highHigh - lead * 100);
  WriteFourDigits(out + 4, high - highHigh * 10000);
  WriteFourDigits(out + 8, lowHigh);
  WriteFourDigits(out + 12, low - lowHigh * 10000);
  return out + 16;
}

// Decimal digits of `v`, written so that they end just before `end`.
void WriteDigitsBackwards(char* end, std::uint32_t v) {
  while (v >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * v, 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
}

// The truncated powers put the scaled value at most 1.1E-4 units of the
// 15th digit too low; a fraction this close to one half cannot be rounded
// with certainty.
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
constexpr std::uint64_t kUncertain = std::uint64_t{1} << 52; // 2.4E-4 units

// |value| rounded to 15 significant digits: Digits x 10^(Exponent - 14) with
// 10^14 <= Digits < 10^15; zero is Digits 0, Exponent 0.
struct TDecimal15 {
  std::uint64_t Digits = 0;
  int Exponent = 0;
};

// The digits by one multiplication with a power of ten, or false for a value
// whose rounding the truncated powers cannot decide.
bool FastDecimal15(double value, TDecimal15& d) {
  if (value == 0.0) {
    d = {};
    return true;
  }
  if (!std::isfinite(value) || std::fabs(value) < DBL_MIN)
    return false;
  // |value| = f * 2^e2 with f of 53 bits.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t f = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e2 = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
  // The decimal exponent from log2 of the value, taken as the binary
  // exponent plus the mantissa's fraction, which is at most 0.09 too low:
  // the exponent itself or one less, rarely.
  const std::int64_t log2Q20 = std::int64_t{e2 + 52} * (std::int64_t{1} << 20) +
                               static_cast<std::int64_t>((f - (std::uint64_t{1} << 52)) >> 32);
  int exponent = static_cast<int>((log2Q20 * 315653) >> 40); // log10(2) * 2^20

  std::uint64_t n = 0;
  std::uint64_t fraction = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = kDigits - 1 - exponent;
    if (k < kLowestPower || k > kHighestPower)
      return false;
    const TPowerOfTen& p = kPowersOfTen[static_cast<std::size_t>(k - kLowestPower)];
    // value * 10^k = f * Mantissa * 2^(e2 + Shift); the product has 116 or
    // 117 bits and the integer part 47 to 50, so the integer part lies
    // 2 to 7 bits into the product's upper half.
    const TUInt128 product = TUInt128{f} * p.Mantissa;
    const int shift = -(e2 + p.Shift) - 64;
    if (shift <= 0 || shift >= 64)
      return false;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    n = high >> shift;
    fraction = (high << (64 - shift)) | (low >> shift);
    if (n >= kTenTo15)
      ++exponent;
    else if (n < kTenTo14)
      --exponent;
    else
      break;
  }
  if (n < kTenTo14 || n >= kTenTo15)
    return false;
  const std::uint64_t distance = fraction > kHalf ? fraction - kHalf : kHalf - fraction;
  if (distance <= kUncertain)
    return false;
  if (fraction > kHalf && ++n == kTenTo15) {
    n = kTenTo14;
    ++exponent;
  }
  d = {n, exponent};
  return true;
}

// The digits as the general formatter rounds them: exactly, ties to even.
TDecimal15 ExactDecimal15(double value) {
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, kDigits - 1);
  // d.ddddddddddddddde[+-]XX[X]
  TDecimal15 d;
  d.Digits = static_cast<std::uint64_t>(buffer[0] - '0');
  for (int k = 2; k <= kDigits; ++k)
    d.Digits = d.Digits * 10 + static_cast<std::uint64_t>(buffer[k] - '0');
  const char* sign = buffer + kDigits + 2; // after the 'e'
  int exponent = 0;
  std::from_chars(sign + 1, result.ptr, exponent);
  d.Exponent = *sign == '-' ? -exponent : exponent;
  return d;
}

// For a finite value.
TDecimal15 Decimal15(double value) {
  TDecimal15 d;
  if (FastDecimal15(value, d))
    return d;
  return ExactDecimal15(value);
}

// "E", the exponent's sign and at least `width` (3 or 4) digits; a double's
// decimal exponent never needs more than three.
char* WriteExponent(char* out, int exponent, int width) {
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  for (int k = 3; k < width; ++k)
    *out++ = '0';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  *out++ = static_cast<char>('0' + magnitude / 100);
  std::memcpy(out, kDigitPairs + 2 * (magnitude % 100), 2);
  return out + 2;
}

char* WriteScientific15Digits(char* out, bool negative, const TDecimal15& d) {
  if (negative)
    *out++ = '-';
  out = WriteMantissa(out, d.Digits);
  return WriteExponent(out, d.Exponent, 3);
}

// Non-finite values are no model values; they are written as words, so that
// a file that carries one shows it plainly.
const char* NonFiniteWord(double value) {
  return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
}

char* WriteWord(char* out, const char* word) {
  const std::size_t length = std::strlen(word);
  std::memcpy(out, word, length);
  return out + length;
}

int DigitCount(std::uint32_t v) {
  if (v < 100000)
    return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : 5;
  return v < 1000000 ? 6 : v < 10000000 ? 7 : v < 100000000 ? 8 : v < 1000000000 ? 9 : 10;
}

} // namespace

char* WriteScientific15Fast(char* out, double value) {
  TDecimal15 d;
  if (!FastDecimal15(value, d))
    return nullptr;
  return WriteScientific15Digits(out, value < 0, d);
}

char* WriteScientific15(char* out, double value) {
  if (!std::isfinite(value))
    return WriteWord(out, NonFiniteWord(value));
  return WriteScientific15Digits(out, value < 0, Decimal15(value));
}

void AppendScientific15(std::string& out, double value) {
  char buffer[kScientific15MaxLength];
  out.append(buffer, WriteScientific15(buffer, value));
}

void AppendRealField(std::string& out, double value) {
  char buffer[kRealFieldLength];
  char* o = buffer;
  if (!std::isfinite(value)) {
    // Keep the field width so that the file stays aligned.
    o = WriteWord(o, std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : " INF"));
    while (o < buffer + kRealFieldLength)
      *o++ = ' ';
  } else {
    const TDecimal15 d = Decimal15(value);
    *o++ = value < 0 ? '-' : ' ';
    o = WriteMantissa(o, d.Digits);
    o = WriteExponent(o, d.Exponent, 4);
  }
  out.append(buffer, o);
}

std::string FormatRealField(double value) {
  std::string out;
  AppendRealField(out, value);
  return out;
}

char* WriteShortestReal(char* out, double value) {
  return std::to_chars(out, out + kShortestRealMaxLength, value).ptr;
}

void AppendShortestReal(std::string& out, double value) {
  char buffer[kShortestRealMaxLength];
  out.append(buffer, WriteShortestReal(buffer, value));
}

std::string FormatGeneral(double value) {
  if (value == 0.0)
    return "0";
  if (!std::isfinite(value))
    return NonFiniteWord(value);
  const TDecimal15 d = Decimal15(value);
  char mantissa[16];
  WriteMantissa(mantissa, d.Digits);
  char digits[kDigits];
  digits[0] = mantissa[0];
  std::memcpy(digits + 1, mantissa + 2, kDigits - 1);
  int count = kDigits;
  while (count > 1 && digits[count - 1] == '0')
    --count;
  // value = 0.d1d2... x 10^E
  const int E = d.Exponent + 1;
  std::string out;
  if (value < 0)
    out += '-';
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-E), '0');
      out.append(digits, static_cast<std::size_t>(count));
    } else {
      for (int k = 0; k < E; ++k)
        out += k < count ? digits[k] : '0';
      if (count > E) {
        out += '.';
        out.append(digits + E, static_cast<std::size_t>(count - E));
      }
    }
    return out;
  }
  out += digits[0];
  if (count > 1) {
    out += '.';
    out.append(digits + 1, static_cast<std::size_t>(count - 1));
  }
  out += 'E';
  if (E - 1 < 0)
    out += '-';
  out += std::to_string(std::abs(E - 1));
  return out;
}

std::string FormatFixed2(double value) {
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, r.ptr);
}

char* WriteIntegerPadded(char* out, std::int64_t value, int width) {
  const bool negative = value < 0;
  const std::uint64_t wide =
      negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (wide > UINT32_MAX) {
    // Past every count of a model; the general formatter will do.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    const auto length = static_cast<int>(r.ptr - buffer);
    for (int k = length; k < width; ++k)
      *out++ = ' ';
    std::memcpy(out, buffer, static_cast<std::size_t>(length));
    return out + length;
  }
  const auto magnitude = static_cast<std::uint32_t>(wide);
  const int length = DigitCount(magnitude) + (negative ? 1 : 0);
  for (int k = length; k < width; ++k)
    *out++ = ' ';
  if (negative)
    *out = '-';
  char* end = out + length;
  std::uint32_t v = magnitude;
  // The last four digits apart first, so that the divisions need not wait
  // for one another.
  if (v >= 10000) {
    const std::uint32_t high = v / 10000;
    WriteFourDigits(end - 4, v - high * 10000);
    WriteDigitsBackwards(end - 4, high);
  } else {
    WriteDigitsBackwards(end, v);
  }
  return end;
}

char* WriteInteger(char* out, std::int64_t value) {
  return WriteIntegerPadded(out, value, 0);
}

void AppendInteger(std::string& out, std::int64_t value) {
  char buffer[24];
  out.append(buffer, WriteInteger(buffer, value));
}

void AppendIntegerPadded(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  char* end = WriteInteger(buffer, value);
  const auto length = static_cast<int>(end - buffer);
  if (length < width)
    out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(buffer, end);
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

bool ParseInteger(std::string_view t, std::int32_t& value) {
  std::size_t k = 0;
  bool negative = false;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) {
    negative = t[k] == '-';
    ++k;
  }
  bool hex = false;
  if (k < t.size() && t[k] == '$') {
    hex = true;
    ++k;
  } else if (k + 1 < t.size() && t[k] == '0' && (t[k + 1] == 'x' || t[k + 1] == 'X')) {
    hex = true;
    k += 2;
  }
  if (k >= t.size())
    return false;
  std::int64_t magnitude = 0;
  for (; k < t.size(); ++k) {
    const int d = hex ? HexDigit(t[k]) : (IsDigit(t[k]) ? t[k] - '0' : -1);
    if (d < 0)
      return false;
    magnitude = magnitude * (hex ? 16 : 10) + d;
    if (magnitude > 0xFFFFFFFFLL)
      return false;
  }
  if (hex) {
    // A hexadecimal form fills the 32 bits, so $FFFFFFFF is -1.
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
      bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX)
    return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

bool ParseReal(std::string_view t, double& value) {
  // sign? (digits ('.' digits*)? | '.' digits) ([eE] sign? digits)?
  std::size_t k = 0;
  bool negative = false;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) {
    negative = t[k] == '-';
    ++k;
  }
  const std::size_t start = k;
  std::size_t intDigits = 0, fracDigits = 0;
  while (k < t.size() && IsDigit(t[k]))
    ++k, ++intDigits;
  if (k < t.size() && t[k] == '.') {
    ++k;
    while (k < t.size() && IsDigit(t[k]))
      ++k, ++fracDigits;
  }
  if (intDigits + fracDigits == 0)
    return false;
  bool exponentNegative = false;
  if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
    ++k;
    if (k < t.size() && (t[k] == '+' || t[k] == '-'))
      exponentNegative = t[k++] == '-';
    std::size_t expDigits = 0;
    while (k < t.size() && IsDigit(t[k]))
      ++k, ++expDigits;
    if (expDigits == 0)
      return false;
  }
  if (k != t.size())
    return false;
  double magnitude = 0.0;
  const auto [end, ec] =
      std::from_chars(t.data() + start, t.data() + t.size(), magnitude, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (!exponentNegative)
      return false;  // beyond the largest double
    magnitude = 0.0; // below the smallest: it reads as zero
  } else if (ec != std::errc() || end != t.data() + t.size()) {
    return false;
  }
  if (!std::isfinite(magnitude))
    return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

std::string FormatLegendNumber(double value) {
  if (value == 0.0)
    return "0";
  char buffer[64];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 3);
  const std::string text(buffer, r.ptr);
  const std::size_t e = text.find('e');
  if (!std::isfinite(value) || e == std::string::npos)
    return text;
  const bool negative = text[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.')
      digits += text[i];
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  std::string out = negative ? "-" : "";
  if (exponent < -4 || exponent >= 4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1)
      out += "." + digits.substr(1);
    return out + "E" + std::to_string(exponent);
  }
  if (exponent < 0)
    return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole)
    return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string ParseRealList(std::string_view text, std::vector<double>& numbers) {
  numbers.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::string_view word = text.substr(i, end - i);
    double value = 0.0;
    if (!ParseReal(word, value))
      return "\"" + std::string(word) + "\" is not a number";
    numbers.push_back(value);
    i = end;
  }
  return {};
}

} // namespace orvane
