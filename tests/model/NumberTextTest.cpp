/*
 * Tests the number writers in two ways: against fixed tables, and by comparing the fast 15-digit
 * scaling with a reference built on std::to_chars. Most writers come as a buffer form that returns
 * its end pointer and as an append form, and the tests check that both give the same text.
 * WriteScientific15Fast returns nullptr when it declines a value. The sweep checks the full writer
 * against the reference for every value, whether or not the fast path answered. NaN and the
 * infinities print as NAN and INF, and in the real field they are padded with blanks to 23
 * characters.
 */
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace orvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Writes into a stack buffer of kScientific15MaxLength characters and builds the string up to the
// end pointer that WriteScientific15 returns.
std::string Scientific15Written(double value) {
  char buffer[kScientific15MaxLength];
  return std::string(buffer, WriteScientific15(buffer, value));
}

std::string Scientific15Appended(double value) {
  std::string text;
  AppendScientific15(text, value);
  return text;
}

// The 15-digit forms built from the standard library's exact rounding, as a
// reference that shares no code with the fast scaling.
struct TReference {
  std::string Mantissa; // d.dddddddddddddd
  int Exponent = 0;
};

// With precision 14, std::to_chars gives one digit, a point, 14 digits, 'e', a sign and at least
// two exponent digits, as in "3.33333333333333e-01". So the mantissa is the first 16 characters,
// index 17 holds the sign and the exponent digits start at 18. fabs makes these positions hold for
// negatives; the callers add the sign.
TReference Reference(double value) {
  char buffer[40];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                               std::chars_format::scientific, 14);
  TReference ref{std::string(buffer, 16), 0};
  std::from_chars(buffer + 18, r.ptr, ref.Exponent);
  if (buffer[17] == '-')
    ref.Exponent = -ref.Exponent;
  return ref;
}

// Pads the exponent's magnitude with leading zeros up to the width, then puts E and the sign in
// front: (-1, 4) gives "E-0001". The pad count is clamped at zero, so wider exponents keep all
// their digits.
std::string ExponentText(int exponent, int width) {
  std::string digits = std::to_string(std::abs(exponent));
  digits.insert(0, static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))),
                '0');
  return std::string("E") + (exponent < 0 ? '-' : '+') + digits;
}

// value < 0 is false for -0.0, so negative zero gets no minus, as in the writers' tables.
std::string ReferenceScientific15(double value) {
  const TReference ref = Reference(value);
  return (value < 0 ? "-" : "") + ref.Mantissa + ExponentText(ref.Exponent, 3);
}

// A blank takes the sign place of non-negative values, and the exponent takes four digits, as in
// the 23-character field.
std::string ReferenceRealField(double value) {
  const TReference ref = Reference(value);
  return (value < 0 ? "-" : " ") + ref.Mantissa + ExponentText(ref.Exponent, 4);
}

// The added cases show NaN and -INF padded with blanks to 23 characters, and the smallest
// subnormal still written with 15 significant digits.
TEST(RealField, WritesTwentyThreeCharactersRoundedToFifteenDigits) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {1.0, " 1.00000000000000E+0000"},
      {0.5, " 5.00000000000000E-0001"},
      {-2.25, "-2.25000000000000E+0000"},
      {123.5, " 1.23500000000000E+0002"},
      {0.0, " 0.00000000000000E+0000"},
      {-0.0, " 0.00000000000000E+0000"},
      {2.1e5, " 2.10000000000000E+0005"},
      {1.0 / 3.0, " 3.33333333333333E-0001"},
      {2.0 / 3.0, " 6.66666666666667E-0001"},
      {0.1 + 0.2, " 3.00000000000000E-0001"},
      {9.999999999999999, " 1.00000000000000E+0001"},
      {1e-300, " 1.00000000000000E-0300"},
      {-1.7976931348623157e308, "-1.79769313486232E+0308"},
      {4.9406564584124654e-324, " 4.94065645841247E-0324"},
      {123456789012344.5, " 1.23456789012344E+0014"},
      {kNaN, "NAN                    "},
      {-kInfinity, "-INF                   "},
  };
  for (const Case& c : cases) {
    const std::string text = FormatRealField(c.value);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(text.size(), 23u);
  }
}

// Exact middles between two 15-digit numbers round to the even one, as the
// general formatter does; the fast scaling must leave them to it.
TEST(Scientific15, HasAtLeastThreeExponentDigitsAndNoSignBlank) {
  // 0.99999999999999994 rounds up into a new leading digit, so the exponent moves from -001 to
  // +000.
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {1.5, "1.50000000000000E+000"},
      {-0.0025, "-2.50000000000000E-003"},
      {0.0, "0.00000000000000E+000"},
      {-0.0, "0.00000000000000E+000"},
      {1.0 / 3.0, "3.33333333333333E-001"},
      {2.0 / 3.0, "6.66666666666667E-001"},
      {1e100, "1.00000000000000E+100"},
      {-1e-200, "-1.00000000000000E-200"},
      {123456789.0123456789, "1.23456789012346E+008"},
      {-1.7976931348623157e308, "-1.79769313486232E+308"},
      {0.99999999999999994, "1.00000000000000E+000"},
      {123456789012345678.0, "1.23456789012346E+017"},
      {123456789012345.5, "1.23456789012346E+014"},
      {123456789012344.5, "1.23456789012344E+014"},
      {-987654321098765.5, "-9.87654321098766E+014"},
      {4.9406564584124654e-324, "4.94065645841247E-324"},
      {DBL_MIN / 4, "5.56268464626800E-309"},
      {kNaN, "NAN"},
      {kInfinity, "INF"},
      {-kInfinity, "-INF"},
  };
  // Both the buffer writer and the append form must give the same text.
  for (const Case& c : cases) {
    EXPECT_EQ(Scientific15Written(c.value), c.text) << c.value;
    EXPECT_EQ(Scientific15Appended(c.value), c.text) << c.value;
  }
}

// The fast path must decline non-finite values, subnormals (the smallest one and DBL_MIN / 4), and
// decimals such as 123456789012345.5 that lie exactly midway between two 15-digit numbers.
TEST(Scientific15, FastScalingDeclinesExactMiddlesSubnormalsAndNonFiniteValues) {
  char buffer[kScientific15MaxLength];
  for (const double value : {kNaN, kInfinity, 4.9406564584124654e-324, DBL_MIN / 4,
                             123456789012345.5, -987654321098765.5, 123456789012344.5})
    EXPECT_EQ(WriteScientific15Fast(buffer, value), nullptr) << value;
}

// The fast scaling must give the exact text wherever it answers, and the
// forms built on its digits with it.
TEST(Scientific15, AgreesWithTheExactRoundingOnMeshAndRandomValues) {
  // declined counts the values for which the fast path returned nullptr, and checked counts every
  // value; the check at the end compares the two.
  int declined = 0;
  int checked = 0;
  // When the fast path answers, its text must equal the reference; the full writer and the real
  // field must match the reference either way. An ASSERT inside the lambda returns only from the
  // lambda, so the loops go on after a failure.
  const auto check = [&](double value) {
    ++checked;
    const std::string expected = ReferenceScientific15(value);
    char buffer[kScientific15MaxLength];
    if (const char* end = WriteScientific15Fast(buffer, value))
      ASSERT_EQ(std::string(static_cast<const char*>(buffer), end), expected)
          << std::hexfloat << value;
    else
      ++declined;
    ASSERT_EQ(Scientific15Written(value), expected) << std::hexfloat << value;
    ASSERT_EQ(FormatRealField(value), ReferenceRealField(value)) << std::hexfloat << value;
  };
  // Coordinates as the mesh rebuild makes them: fractions of sub-element
  // steps, blended between corners.
  for (int s = 0; s <= 2000; ++s) {
    // s from 0 to 2000 gives u from 0 to 1 inclusive, in steps of 1/2000.
    const double u = s * (1.0 / 2000);
    check(u);
    // Blends from -0.0025 to 1.5, so values near zero and of both signs appear.
    check((1 - u) * -0.0025 + u * 1.5);
    check(u * 37.1 - 12.05);
  }
  // A fixed seed gives the same values on every run, so a failure repeats.
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> uniform(-1e6, 1e6);
  for (int k = 0; k < 200000; ++k) {
    check(uniform(random));
    // Any finite bit pattern, exponents from subnormal to huge.
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any))
      check(any);
  }
  // Values next to the middle between two 15-digit numbers: one unit in the
  // last place away from an exact middle, and sixteen-digit decimals that
  // end in 5.
  for (int k = 1; k < 20000; ++k) {
    // For k = 1 the middle is 100000000000000.5 + 15838 = 100000000015838.5. Near 1e14 one unit in
    // the last place is 2^-6, so the .5 is exact, and both neighbours must round by their own
    // value rather than as ties.
    const double middle = 100000000000000.5 + 2.0 * k * 7919;
    check(std::nextafter(middle, 0.0));
    check(std::nextafter(middle, 1e300));
    check(1.0 + k * 1e-11 + 5e-16);
    // Scaling by 2^-60 keeps the significand bits and moves the value near 1e14 / 2^60, about
    // 8.7e-5, so the same bit patterns are tried at a small exponent.
    check(std::ldexp(middle, -60));
  }
  // Left to the general formatter too often, the fast scaling is no faster.
  EXPECT_LT(declined * 1000, checked) << "the fast scaling should decline rarely";
}

// The shortest text that reads back to the same double. Exponents carry a sign and at least two
// digits, as in "1e-07" and "1e+300", and 0.1 + 0.2 needs 17 digits.
TEST(ShortestReal, ReadsBackAsTheSameDouble) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {1.0, "1"},      {0.1, "0.1"}, {-2.5, "-2.5"},    {0.1 + 0.2, "0.30000000000000004"},
      {1e-7, "1e-07"}, {0.0, "0"},   {1e300, "1e+300"},
  };
  for (const Case& c : cases) {
    std::string text;
    AppendShortestReal(text, c.value);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

// The smallest subnormal falls back to the 15-digit E form, "4.94065645841247E-324".
TEST(GeneralFormat, PlainFromOneTenThousandthBelowTenToTheFifteen) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {2.5, "2.5"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {1e-5, "1E-5"},
      {1.5e-7, "1.5E-7"},
      {1e15, "1E15"},
      {999999999999999.0, "999999999999999"},
      {1.0 / 3.0, "0.333333333333333"},
      {0.0, "0"},
      {-2.0, "-2"},
      {-0.5, "-0.5"},
      {100.0, "100"},
      {123.456, "123.456"},
      {0.1 + 0.2, "0.3"},
      {-1.25e20, "-1.25E20"},
      {4.9406564584124654e-324, "4.94065645841247E-324"},
      {kNaN, "NAN"},
      {-kInfinity, "-INF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

TEST(FixedTwoDecimals, RoundsToTwoDigits) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {0.0, "0.00"},
      {1.0, "1.00"},
      {0.996, "1.00"},
      {-3.14159, "-3.14"},
      {1234567.891, "1234567.89"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFixed2(c.value), c.text) << c.value;
}

// Width 0 means no padding. The int64 minimum must print in full, even though its magnitude cannot
// be negated within int64.
TEST(IntegerForms, PaddedFieldsWidenPastTheirWidth) {
  struct Case {
    std::int64_t value;
    int width;
    const char* text;
  } const cases[] = {
      {1, 5, "    1"},
      {-1, 5, "   -1"},
      {-12, 5, "  -12"},
      {12345, 5, "12345"},
      {123456, 5, "123456"},
      {1234567, 5, "1234567"},
      {0, 0, "0"},
      {-2147483647 - 1, 5, "-2147483648"},
      {4294967295, 0, "4294967295"},
      {5000000000, 12, "  5000000000"},
      {std::numeric_limits<std::int64_t>::min(), 0, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    char buffer[32];
    EXPECT_EQ(std::string(buffer, WriteIntegerPadded(buffer, c.value, c.width)), c.text);
    std::string appended;
    AppendIntegerPadded(appended, c.value, c.width);
    EXPECT_EQ(appended, c.text);
    // The unpadded writers are checked only for the width-0 cases, where padded and plain text
    // agree.
    if (c.width == 0) {
      EXPECT_EQ(std::string(buffer, WriteInteger(buffer, c.value)), c.text);
      appended.clear();
      AppendInteger(appended, c.value);
      EXPECT_EQ(appended, c.text);
    }
  }
}

TEST(NumberForms, IgnoreTheLocaleDecimalSeparator) {
  // A locale with a decimal comma must not leak into files.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(FormatRealField(0.5), " 5.00000000000000E-0001");
  // The subnormal case makes the locale check cover the full 15-digit writer as well.
  EXPECT_EQ(Scientific15Appended(4.9406564584124654e-324), "4.94065645841247E-324");
  EXPECT_EQ(FormatGeneral(2.5), "2.5");
  EXPECT_EQ(FormatFixed2(2.5), "2.50");
  std::string shortest;
  AppendShortestReal(shortest, 2.5);
  EXPECT_EQ(shortest, "2.5");
  std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace orvane
