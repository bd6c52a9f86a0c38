/*
 * Checks StrengthFault, which returns an empty string for a strength it accepts and otherwise one
 * message naming the first field it rejects. Each table entry holds a test name, a TStrength given
 * as model, cohesion, friction angle and dilatancy angle (the order the expected messages reveal),
 * and the expected text. A parameterised test runs every entry and takes the entry's name as the
 * test's suffix.
 */
#include "analysis/MaterialFault.h"
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace orvane {
namespace {

// One case: the test's name, the strength to judge, and the fault text expected.
struct TStrengthCase {
  const char* Name;
  TStrength Strength;
  std::string Fault; // empty: solvable
};

// The expected texts for NaN and infinity are built with FormatGeneral, so they follow however
// that function prints them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Model 0 is accepted whatever the other fields hold. Model 1 needs cohesion not below 0, where
// NaN and infinity also fail with that message, a friction angle in [0, 90), a dilatancy angle in
// [0, friction], and a cohesion or friction angle above 0.
const TStrengthCase kCases[] = {
    {"ElasticIgnoresOtherFields", {0, -5.0, 120.0, 200.0}, ""},
    {"ElasticWithZeros", {0, 0.0, 0.0, 0.0}, ""},
    {"ModelTwo", {2, 10.0, 30.0, 0.0}, "Model 2 must be 0 (linear elastic) or 1 (Mohr-Coulomb)"},
    {"ModelNegative",
     {-1, 0.0, 0.0, 0.0},
     "Model -1 must be 0 (linear elastic) or 1 (Mohr-Coulomb)"},
    {"PlainMohrCoulomb", {1, 10.0, 30.0, 5.0}, ""},
    {"CohesionOnly", {1, 10.0, 0.0, 0.0}, ""},
    {"FrictionOnly", {1, 0.0, 30.0, 0.0}, ""},
    {"DilatancyEqualsFriction", {1, 5.0, 30.0, 30.0}, ""},
    {"FrictionJustBelow90", {1, 0.0, 89.999, 0.0}, ""},
    {"CohesionNegative", {1, -0.5, 30.0, 0.0}, "Cohesion -0.5 must not be below 0"},
    {"CohesionNaN",
     {1, kNaN, 30.0, 0.0},
     "Cohesion " + FormatGeneral(kNaN) + " must not be below 0"},
    {"CohesionInfinite",
     {1, kInf, 30.0, 0.0},
     "Cohesion " + FormatGeneral(kInf) + " must not be below 0"},
    {"FrictionNegative", {1, 10.0, -1.0, 0.0}, "FrictionAngle -1 must lie in [0, 90)"},
    {"FrictionAt90", {1, 10.0, 90.0, 0.0}, "FrictionAngle 90 must lie in [0, 90)"},
    {"FrictionNaN",
     {1, 10.0, kNaN, 0.0},
     "FrictionAngle " + FormatGeneral(kNaN) + " must lie in [0, 90)"},
    {"DilatancyAboveFriction",
     {1, 10.0, 30.0, 40.0},
     "DilatancyAngle 40 must lie in [0, FrictionAngle]"},
    {"DilatancyNegative",
     {1, 10.0, 30.0, -0.1},
     "DilatancyAngle -0.1 must lie in [0, FrictionAngle]"},
    {"NeitherCohesionNorFriction",
     {1, 0.0, 0.0, 0.0},
     "a Mohr-Coulomb material needs a Cohesion or a FrictionAngle above 0"},
    // Each range is judged before the next, so the first field named is the
    // first wrong one.
    {"CohesionBeforeFriction", {1, -1.0, 95.0, 100.0}, "Cohesion -1 must not be below 0"},
    {"FrictionBeforeDilatancy", {1, 1.0, 95.0, 100.0}, "FrictionAngle 95 must lie in [0, 90)"},
};

class StrengthFaultTest : public ::testing::TestWithParam<TStrengthCase> {};

TEST_P(StrengthFaultTest, NamesTheFirstWrongField) {
  EXPECT_EQ(StrengthFault(GetParam().Strength), GetParam().Fault);
}

// Each instance is named after its case's Name, so these names must stay unique and valid as
// test-name identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, StrengthFaultTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.Name); });

} // namespace
} // namespace orvane
