/*
 * Tests the table of result quantities and the functions built on it: each entry's numeric id,
 * caption, menu item name and command name, the lookups by id and by command name, how many result
 * columns a quantity needs, and the values derived from one row. A solver row holds p, Energy, u,
 * v, sx, sy, txy and sz, and a ninth column carries the plastic strain. The derived values are
 * checked against numbers worked out by hand from a fixed row.
 */
#include "analysis/ResultQuantities.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace orvane::viewers {
namespace {

TEST(ResultQuantities, CaptionsMenuItemsAndCommandNames) {
  const std::vector<std::pair<std::int32_t, std::string>> captions = {
      {1, "Pressure"},
      {2, "Energy"},
      {3, "Displacement"},
      {4, "X Displacement"},
      {5, "Y Displacement"},
      {6, "Stress X"},
      {7, "Stress Y"},
      {8, "Shear Stress XY"},
      {9, "von Mises Stress"},
      {10, "Major Principal Stress"},
      {11, "Minor Principal Stress"},
      {12, "Maximum Shear Stress"},
      {13, "Plastic Strain"}};
  // The table runs in id order 1 to 13, so entry i lines up with captions[i].
  const auto all = ResultQuantities();
  ASSERT_EQ(all.size(), captions.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(static_cast<std::int32_t>(all[i].Id), captions[i].first);
    EXPECT_EQ(all[i].Caption, captions[i].second);
    // Both lookups must return the address of the table entry itself, so the pointers compare
    // equal.
    EXPECT_EQ(FindResultQuantity(all[i].Id), &all[i]);
    EXPECT_EQ(FindResultQuantity(std::string_view(all[i].CommandName)), &all[i]);
    // The menu item is named after its caption: each word capitalised, the
    // blanks dropped.
    std::string item;
    bool wordStart = true;
    for (const char ch : captions[i].second) {
      if (ch != ' ')
        item += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
      // A letter starts a word only right after a blank, and the first character counts as a
      // start: "von Mises Stress" becomes "VonMisesStress".
      wordStart = ch == ' ';
    }
    EXPECT_EQ(all[i].MenuItemName, item + "MenuItemLV2");
  }
  EXPECT_EQ(std::string(all[0].MenuItemName), "PressureMenuItemLV2");
  EXPECT_EQ(std::string(all[1].MenuItemName), "EnergyMenuItemLV2");
  EXPECT_EQ(std::string(FindResultQuantity(TResultQuantityId::PlasticStrain)->MenuItemName),
            "PlasticStrainMenuItemLV2");
  EXPECT_EQ(FindResultQuantity(std::string_view("von-mises"))->Id,
            TResultQuantityId::VonMisesStress);
  EXPECT_EQ(FindResultQuantity(std::string_view("plastic-strain"))->Id,
            TResultQuantityId::PlasticStrain);
  // The command-name lookup takes the lower-case hyphenated name and matches case exactly, so a
  // caption finds nothing.
  EXPECT_EQ(FindResultQuantity(std::string_view("Pressure")), nullptr);
  // None and an id outside the table both give null rather than an entry.
  EXPECT_EQ(FindResultQuantity(TResultQuantityId::None), nullptr);
  EXPECT_EQ(FindResultQuantity(static_cast<TResultQuantityId>(99)), nullptr);
  // All command names in table order, joined by '|'.
  EXPECT_EQ(ResultQuantityCommandNames(),
            "pressure|energy|displacement|x-displacement|y-displacement|stress-x|stress-y|"
            "shear-stress-xy|von-mises|major-principal|minor-principal|max-shear|plastic-strain");
}

TEST(ResultQuantities, TheFurtherQuantitiesNeedAllEightColumns) {
  const struct {
    std::size_t columns;
    // available[q - 1] tells whether quantity q can be shown with that many columns.
    std::vector<bool> available; // quantities 1..12
  } cases[] = {
      {0, {false, false, false, false, false, false, false, false, false, false, false, false}},
      {1, {true, false, false, false, false, false, false, false, false, false, false, false}},
      {2, {true, true, false, false, false, false, false, false, false, false, false, false}},
      {7, {true, true, false, false, false, false, false, false, false, false, false, false}},
      {8, {true, true, true, true, true, true, true, true, true, true, true, true}},
      {9, {true, true, true, true, true, true, true, true, true, true, true, true}},
  };
  // One column gives Pressure only, two add Energy, and everything else waits for all eight: seven
  // columns still give just the first two.
  for (const auto& c : cases)
    for (std::int32_t q = 1; q <= 12; ++q)
      EXPECT_EQ(QuantityAvailable(static_cast<TResultQuantityId>(q), c.columns),
                c.available[static_cast<std::size_t>(q - 1)])
          << "quantity " << q << ", " << c.columns << " columns";
  EXPECT_FALSE(QuantityAvailable(TResultQuantityId::None, 8));
  EXPECT_FALSE(QuantityAvailable(static_cast<TResultQuantityId>(99), 8));
}

// An elastic result keeps its eight columns: the plastic strain needs the
// ninth that only an elasto-plastic solve writes.
TEST(ResultQuantities, ThePlasticStrainNeedsTheNinthColumn) {
  // Plastic strain is quantity 13, outside the 1..12 loop above, and needs nine columns; eight,
  // the elastic width, is refused.
  for (const std::size_t columns : {0u, 2u, 8u})
    EXPECT_FALSE(QuantityAvailable(TResultQuantityId::PlasticStrain, columns)) << columns;
  EXPECT_TRUE(QuantityAvailable(TResultQuantityId::PlasticStrain, 9));
  EXPECT_TRUE(QuantityAvailable(TResultQuantityId::PlasticStrain, 10));
  const std::vector<double> row = {0.1, 0.2, 3.0, -4.0, 10.0, -2.0, 3.0, 2.4, 0.0125};
  // The ninth value, at index 8, comes out unchanged.
  EXPECT_EQ(QuantityValue(TResultQuantityId::PlasticStrain, row), 0.0125);
  EXPECT_EQ(QuantityValue(TResultQuantityId::StressY, row), -2.0) << "the first eight stay";
}

TEST(ResultQuantities, ValuesFromTheSolversColumns) {
  // p, Energy, u, v, sx, sy, txy, sz
  const std::vector<double> row = {0.1, 0.2, 3.0, -4.0, 10.0, -2.0, 3.0, 2.4};
  // With sx 10, sy -2 and sz 2.4 the differences are 12, -4.4 and -7.6. Half the sum of their
  // squares is 110.56, plus 3 txy squared, which is 27.
  const double vonMises = std::sqrt((12.0 * 12.0 + 4.4 * 4.4 + 7.6 * 7.6) / 2 + 27.0);
  // Mohr's circle of sx 10, sy -2, txy 3: centre 4, radius sqrt(36 + 9).
  const double radius = std::sqrt(45.0);
  // Displacement is the length of (u, v) = (3, -4), which is 5. The principal stresses are the
  // centre plus or minus the radius, and the maximum shear is the radius.
  const struct {
    TResultQuantityId quantity;
    double value;
  } cases[] = {{TResultQuantityId::Pressure, 0.1},
               {TResultQuantityId::Energy, 0.2},
               {TResultQuantityId::Displacement, 5.0},
               {TResultQuantityId::XDisplacement, 3.0},
               {TResultQuantityId::YDisplacement, -4.0},
               {TResultQuantityId::StressX, 10.0},
               {TResultQuantityId::StressY, -2.0},
               {TResultQuantityId::ShearStressXY, 3.0},
               {TResultQuantityId::VonMisesStress, vonMises},
               {TResultQuantityId::MajorPrincipalStress, 4.0 + radius},
               {TResultQuantityId::MinorPrincipalStress, 4.0 - radius},
               {TResultQuantityId::MaximumShearStress, radius}};
  for (const auto& c : cases)
    EXPECT_NEAR(QuantityValue(c.quantity, row), c.value, 1e-12)
        << static_cast<std::int32_t>(c.quantity);
  // The stub solver's two columns are enough for Pressure and Energy.
  const std::vector<double> stub = {0.25, 0.75};
  // A two-column row is read by index, so Pressure and Energy come straight from columns 0 and 1.
  EXPECT_EQ(QuantityValue(TResultQuantityId::Pressure, stub), 0.25);
  EXPECT_EQ(QuantityValue(TResultQuantityId::Energy, stub), 0.75);
}

TEST(ResultQuantities, VonMisesCountsTheOutOfPlaneStress) {
  const struct {
    const char* name;
    double sx, sy, txy, sz, expected;
  } cases[] = {
      {"uniaxial", 5, 0, 0, 0, 5},
      {"pure shear", 0, 0, 2, 0, 2 * std::sqrt(3.0)},
      // Without sz this would read 1: an equal pressure all round is no
      // distortion at all.
      {"equal pressure all round", -1, -1, 0, -1, 0},
      {"plane strain with nu 0.3", 10, 0, 0, 3, std::sqrt((100.0 + 9.0 + 49.0) / 2)},
  };
  // Pure shear of 2 gives sqrt(3 * 4) = 2 sqrt 3. In the plane strain case sz = 0.3 * 10 = 3, so
  // the differences sx - sy, sy - sz and sz - sx square to 100, 9 and 49.
  for (const auto& c : cases)
    EXPECT_NEAR(VonMisesStress(c.sx, c.sy, c.txy, c.sz), c.expected, 1e-12) << c.name;
  // The length of (u, v): a 3-4-5 triangle, and zero at rest.
  EXPECT_EQ(DisplacementMagnitude(-3, 4), 5.0);
  EXPECT_EQ(DisplacementMagnitude(0, 0), 0.0);
}

} // namespace
} // namespace orvane::viewers
