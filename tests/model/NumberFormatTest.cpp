/*
 * Checks the text forms of numbers against fixed strings: the 23-character real field, the
 * 15-digit scientific form, the general form that switches between plain and E notation, the
 * two-decimal fixed form and padded integers. Each table test loops over its cases and streams the
 * value on failure, so the failing input is named. The locale test changes the process-wide C
 * locale and sets it back to "C" at its end.
 */
#include "model/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace orvane {
namespace {

// The field is a sign place (blank or minus), one digit, a point, 14 decimals, 'E', the exponent
// sign and four exponent digits: 1+1+1+14+1+1+4 = 23. Negative zero gets a blank, like positive
// zero.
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
  };
  for (const Case& c : cases) {
    const std::string text = FormatRealField(c.value);
    EXPECT_EQ(text, c.text) << c.value;
    // The length holds for every case, the largest exponent E+0308 included.
    EXPECT_EQ(text.size(), 23u);
  }
}

// Unlike the real field, no blank stands for a plus sign, and the exponent takes three digits, so
// 1.5 gives "1.50000000000000E+000".
TEST(Scientific15, HasAtLeastThreeExponentDigitsAndNoSignBlank) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {1.5, "1.50000000000000E+000"},      {-0.0025, "-2.50000000000000E-003"},
      {0.0, "0.00000000000000E+000"},      {1e100, "1.00000000000000E+100"},
      {-1e-200, "-1.00000000000000E-200"}, {123456789.0123456789, "1.23456789012346E+008"},
  };
  for (const Case& c : cases) {
    std::string text;
    AppendScientific15(text, c.value);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

// Values from 0.0001 up to just below 1e15 print plain with trailing zeros dropped; outside that
// range they take E with an unpadded exponent, so 1e-5 gives "1E-5" and 1e15 gives "1E15". 0.1 +
// 0.2 shows "0.3" because only 15 significant digits are kept.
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
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

TEST(FixedTwoDecimals, RoundsToTwoDigits) {
  EXPECT_EQ(FormatFixed2(0.0), "0.00");
  EXPECT_EQ(FormatFixed2(1.0), "1.00");
  // 0.996 carries into the units digit, giving "1.00".
  EXPECT_EQ(FormatFixed2(0.996), "1.00");
  EXPECT_EQ(FormatFixed2(-3.14159), "-3.14");
  EXPECT_EQ(FormatFixed2(1234567.891), "1234567.89");
}

// Every call appends to the same string with no separator, so a value wider than its width runs
// into the previous field: "    1" + "  -12" + "1234567".
TEST(IntegerForms, PaddedFieldsWidenPastTheirWidth) {
  std::string out;
  AppendIntegerPadded(out, 1, 5);
  AppendIntegerPadded(out, -12, 5);
  AppendIntegerPadded(out, 1234567, 5);
  EXPECT_EQ(out, "    1  -121234567");
}

// The test is skipped when neither locale with a decimal comma can be set; when one is set, each
// formatter must still print a point. EXPECT failures do not abort, so the reset to "C" still
// runs.
TEST(NumberForms, IgnoreTheLocaleDecimalSeparator) {
  // A locale with a decimal comma must not leak into files.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(FormatRealField(0.5), " 5.00000000000000E-0001");
  EXPECT_EQ(FormatGeneral(2.5), "2.5");
  EXPECT_EQ(FormatFixed2(2.5), "2.50");
  std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace orvane
