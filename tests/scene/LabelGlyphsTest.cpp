#include "scene/LabelGlyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace orvane::scene {
namespace {

using TRows = std::array<std::uint8_t, LabelFontHeight>;

TEST(LabelGlyphs, EveryPrintableCodeAndNoOther) {
  for (unsigned code = 0; code < 256; ++code) {
    const bool printable = code >= 32 && code <= 126;
    EXPECT_EQ(LabelGlyph(static_cast<unsigned char>(code)).has_value(), printable) << code;
  }
}

TEST(LabelGlyphs, RowsRunBottomUpWithTheLeftmostPixelHigh) {
  // "1": two empty descender rows, then #####, then .#. up the stem, the
  // flag and the top pixel.
  EXPECT_EQ(*LabelGlyph('1'), (TRows{0x00, 0x00, 0xF8, 0x20, 0x20, 0x20, 0x20, 0xA0, 0x60, 0x20}));
  EXPECT_EQ(*LabelGlyph(' '), TRows{});
  // Only descenders reach below the baseline; no glyph is wider than five.
  for (unsigned char c = 32; c <= 126; ++c) {
    const TRows rows = *LabelGlyph(c);
    const bool descends = rows[0] != 0 || rows[1] != 0;
    EXPECT_EQ(descends,
              std::string_view(",;_gjpqy").find(static_cast<char>(c)) != std::string_view::npos)
        << c;
    for (const std::uint8_t row : rows)
      EXPECT_EQ(row & 0x07, 0) << c;
  }
}

// Labels are read as numbers: every digit fills the eight rows above the
// baseline, and no two printable glyphs look the same.
TEST(LabelGlyphs, DigitsAreEightPixelsHighAndEveryGlyphIsItsOwn) {
  for (unsigned char c = '0'; c <= '9'; ++c) {
    const TRows rows = *LabelGlyph(c);
    EXPECT_NE(rows[LabelGlyphDescent], 0) << c;
    EXPECT_NE(rows[LabelFontHeight - 1], 0) << c;
  }
  std::set<TRows> seen;
  for (unsigned char c = 33; c <= 126; ++c)
    EXPECT_TRUE(seen.insert(*LabelGlyph(c)).second) << c;
}

TEST(LabelGlyphs, ScaledGlyphRepeatsEveryPixelScaleTimes) {
  EXPECT_EQ(LabelScale(1.0), 1);
  EXPECT_EQ(LabelScale(1.25), 1);
  EXPECT_EQ(LabelScale(2.0), 2);
  EXPECT_EQ(LabelScale(3.0), 3);
  EXPECT_EQ(LabelScale(0.5), 1);
  const auto one = ScaledLabelGlyph('7', 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->width, 5);
  EXPECT_EQ(one->height, 10);
  const TRows seven = *LabelGlyph('7');
  EXPECT_EQ(one->rows, std::vector<std::uint8_t>(seven.begin(), seven.end()));
  const auto two = ScaledLabelGlyph('7', 2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->width, 10);
  EXPECT_EQ(two->height, 20);
  ASSERT_EQ(two->rows.size(), 40u); // two bytes a row
  // The top row of "7" is #####: ten pixels at scale 2, in rows 18 and 19.
  for (const std::size_t row : {18u, 19u}) {
    EXPECT_EQ(two->rows[row * 2], 0xFF);
    EXPECT_EQ(two->rows[row * 2 + 1], 0xC0);
  }
  EXPECT_FALSE(ScaledLabelGlyph(200, 2));
  EXPECT_FALSE(ScaledLabelGlyph('7', 0));
}

} // namespace
} // namespace orvane::scene
