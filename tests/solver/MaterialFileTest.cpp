// data.mt0 as the solver reads it: three fields per line for elastic jobs,
// seven when a material carries a strength, every line alike.

#include "solver/SolverError.h"
#include "solver/SolverInput.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanesolve {
namespace {

// One elastic line in the fixed exponent form. The tests below also use it as the first three
// fields of the seven-field lines.
const std::string kElastic =
    " 1.00000000000000E+0005  3.00000000000000E-0001  2.00000000000000E+0001";

TEST(MaterialFile, ThreeFieldsAreElastic) {
  // The third argument is the number of materials the file must hold, so two lines are passed for
  // a count of 2.
  const auto m = ParseMaterialFile(kElastic + "\r\n" + kElastic + "\r\n", "data.mt0", 2);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].Elastic, 1e5);
  EXPECT_EQ(m[1].PossionRate, 0.3);
  EXPECT_EQ(m[1].UnitWeight, 20.0);
  // With only three fields the strength is left default-constructed, and no material counts as
  // Mohr-Coulomb.
  EXPECT_EQ(m[1].Strength, orvane::TStrength{});
  EXPECT_FALSE(AnyMohrCoulomb(m));
}

TEST(MaterialFile, SevenFieldsCarryTheStrengthInEitherNumberFormOfModel) {
  // The first line gives its model, 1, in exponent form. The second gives the plain integer 0, and
  // every one of its four strength fields is zero.
  const std::string bytes =
      kElastic + "  1.00000000000000E+0000  1.00000000000000E+0001  2.00000000000000E+0001 " +
      " 5.00000000000000E+0000\r\n" + kElastic + " 0 0 0 0\r\n";
  const auto m = ParseMaterialFile(bytes, "data.mt0", 2);
  ASSERT_EQ(m.size(), 2u);
  // Fields four to seven fill the strength in order, while the third field is still the unit
  // weight.
  EXPECT_EQ(m[0].Strength, (orvane::TStrength{1, 10.0, 20.0, 5.0}));
  EXPECT_EQ(m[1].Strength, orvane::TStrength{});
  EXPECT_EQ(m[0].UnitWeight, 20.0);
  // True here, although only the first line sets a nonzero model.
  EXPECT_TRUE(AnyMohrCoulomb(m));
}

TEST(MaterialFile, LineFeedsAloneAndBlankLinesReadAsCrLf) {
  // The leading and middle blank lines are not counted as materials, so two lines meet the count
  // of 2.
  const auto m = ParseMaterialFile("\n1e5 0.3 20 1 10 20 5\n\n2e5 0.25 18 1 5 30 0\n", "x", 2);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].Strength.FrictionAngle, 30.0);
}

struct TBad {
  const char* Name;
  std::string Bytes;
  std::int32_t Count;
  std::string Message;
};

class MaterialFileRefusal : public ::testing::TestWithParam<TBad> {};

TEST_P(MaterialFileRefusal, NamesTheFileAndLine) {
  try {
    // A parse that does not throw is reported as a failure. Another exception type escapes the
    // catch, and gtest reports it as an error.
    ParseMaterialFile(GetParam().Bytes, "data.mt0", GetParam().Count);
    ADD_FAILURE() << "accepted";
  } catch (const ESolverError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().Message);
  }
}

// Each case's Name becomes its test name, so it must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialFileRefusal,
    ::testing::Values(
        TBad{"FiveFields", "1e5 0.3 20 1 10\r\n", 1,
             "data.mt0: line 1 holds 5 fields; 3 (elastic) or 7 (with the strength) are "
             "expected"},
        TBad{"MixedForms", "1e5 0.3 20\r\n1e5 0.3 20 1 10 20 5\r\n", 2,
             "data.mt0: line 2 holds 7 fields, but line 1 holds 3; every line must have the "
             "same form"},
        TBad{"ModelNotWhole", "1e5 0.3 20 1.5 10 20 5\r\n", 1,
             "data.mt0: line 1 gives the model 1.5; a whole number is expected"},
        TBad{"NotANumber", "1e5 0.3 20 1 ten 20 5\r\n", 1,
             "data.mt0: Invalid numeric input in line 1"},
        TBad{"TooFewLines", "1e5 0.3 20\r\n", 2,
             "data.mt0: 1 lines, but in.txt announces 2 materials"},
        TBad{"TooManyLines", "1e5 0.3 20\r\n1e5 0.3 20\r\n", 1,
             "data.mt0: 2 lines, but in.txt announces 1 materials"}),
    [](const auto& test) { return std::string(test.param.Name); });

} // namespace
} // namespace orvanesolve
