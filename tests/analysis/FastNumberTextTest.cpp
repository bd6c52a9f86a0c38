/*
 * Tests for WriteScientific15, which writes a double as fifteen-significant-digit scientific text
 * into a caller's buffer and returns the end of that text, or a null pointer when it declines.
 * Wherever it answers, its text must equal what AppendScientific15 produces. Fixed cases pin the
 * exact forms, including signed zero and rounding up to the next power of ten. Named values must
 * be declined, and a broad sweep checks that declines stay under one in a thousand.
 * WriteIntegerPadded is checked to right-align to a minimum width and to widen past it.
 */
#include "analysis/FastNumberText.h"
#include "model/NumberFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace orvane {
namespace {

// The fast form must equal the exact one wherever it gives an answer.
void ExpectSameAsExact(double value, int& declined, int& checked) {
  ++checked;
  // The text runs from the buffer to the returned end, so it is compared as a range, not as a
  // terminated string.
  char buffer[kScientific15MaxLength + 1];
  const char* end = WriteScientific15(buffer, value);
  if (end == nullptr) {
    ++declined;
    return;
  }
  std::string exact;
  AppendScientific15(exact, value);
  // Hexfloat prints the exact bits of a failing value, so it can be reproduced.
  ASSERT_EQ(std::string(static_cast<const char*>(buffer), end), exact) << std::hexfloat << value;
}

TEST(FastNumberTextTest, KnownForms) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.5, "1.50000000000000E+000"},
      {-0.0025, "-2.50000000000000E-003"},
      {0.0, "0.00000000000000E+000"},
      {-0.0, "0.00000000000000E+000"},
      {1.0 / 3.0, "3.33333333333333E-001"},
      {2.0 / 3.0, "6.66666666666667E-001"},
      {1e100, "1.00000000000000E+100"},
      {-1.7976931348623157e308, "-1.79769313486232E+308"},
      {0.99999999999999994, "1.00000000000000E+000"},
      {123456789012345678.0, "1.23456789012346E+017"},
  };
  for (const auto& c : cases) {
    char buffer[kScientific15MaxLength + 1];
    const char* end = WriteScientific15(buffer, c.value);
    ASSERT_NE(end, nullptr) << c.text;
    EXPECT_EQ(std::string(static_cast<const char*>(buffer), end), c.text);
  }
}

TEST(FastNumberTextTest, DeclinesExactMiddlesSubnormalsAndNonFiniteValues) {
  char buffer[kScientific15MaxLength + 1];
  // 123456789012345.5 is exactly representable and lies exactly half way between two fifteen-digit
  // forms, so the fast form must not choose a rounding.
  for (const double value :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        4.9406564584124654e-324, DBL_MIN / 4, 123456789012345.5, -987654321098765.5})
    EXPECT_EQ(WriteScientific15(buffer, value), nullptr) << value;
}

TEST(FastNumberTextTest, AgreesWithTheExactFormOnMeshAndRandomValues) {
  int declined = 0;
  int checked = 0;
  // Coordinates as the mesh rebuild makes them: fractions of sub-element
  // steps, blended between corners.
  for (int s = 0; s <= 2000; ++s) {
    // u runs from 0 to 1 in 2001 steps; the next line blends it between the shaped X values the
    // node file tests use.
    const double u = s * (1.0 / 2000);
    ExpectSameAsExact(u, declined, checked);
    ExpectSameAsExact((1 - u) * -0.0025 + u * 1.5, declined, checked);
    ExpectSameAsExact(u * 37.1 - 12.05, declined, checked);
  }
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> uniform(-1e6, 1e6);
  for (int k = 0; k < 200000; ++k) {
    ExpectSameAsExact(uniform(random), declined, checked);
    // Any finite bit pattern, exponents from subnormal to huge.
    const double any = std::bit_cast<double>(random());
    // Random bits can form NaN or infinity, which the decline test covers, so only finite values
    // are compared.
    if (std::isfinite(any))
      ExpectSameAsExact(any, declined, checked);
  }
  // Values next to the middle between two 15-digit numbers: one unit in the
  // last place away from an exact middle, and sixteen-digit decimals that
  // end in 5.
  for (int k = 1; k < 20000; ++k) {
    // Adding an even integer keeps the .5 tail, so each middle stays an exact half way point;
    // nextafter then steps one unit in the last place to either side.
    const double middle = 100000000000000.5 + 2.0 * k * 7919;
    ExpectSameAsExact(std::nextafter(middle, 0.0), declined, checked);
    ExpectSameAsExact(std::nextafter(middle, 1e300), declined, checked);
    ExpectSameAsExact(1.0 + k * 1e-11 + 5e-16, declined, checked);
    // Scaling by a power of two keeps the binary significand but moves the decimal digits, giving
    // near-middles at a small exponent.
    ExpectSameAsExact(std::ldexp(middle, -60), declined, checked);
  }
  // The product form checks that fewer than one check in a thousand declined.
  EXPECT_LT(declined * 1000, checked) << "the fast form should decline rarely";
}

TEST(FastNumberTextTest, PaddedIntegersWiden) {
  char buffer[16];
  // The third argument is a minimum width: shorter numbers are padded on the left, and longer ones
  // take as many characters as they need.
  const auto text = [&buffer](std::int32_t v) {
    return std::string(buffer, WriteIntegerPadded(buffer, v, 5));
  };
  EXPECT_EQ(text(1), "    1");
  EXPECT_EQ(text(-1), "   -1");
  EXPECT_EQ(text(12345), "12345");
  EXPECT_EQ(text(123456), "123456");
  // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an
  // int32; its eleven characters still fit the buffer.
  EXPECT_EQ(text(-2147483647 - 1), "-2147483648");
}

} // namespace
} // namespace orvane
