/*
 * Checks the label font's glyph table: which character codes have a glyph, and how a glyph's rows
 * are laid out, from the bottom row up with the high bit as the leftmost pixel.
 */
#include "viewers/scene/LabelGlyphs.h"

#include <gtest/gtest.h>

namespace orvane::viewers {
namespace {

TEST(LabelGlyphs, EveryCodeFromBlankToNineAndNoOther) {
  for (unsigned code = 0; code < 256; ++code) {
    // 32 is the blank and 57 is '9', so only that range of codes has glyphs.
    const bool inRange = code >= 32 && code <= 57;
    EXPECT_EQ(LabelGlyph(static_cast<unsigned char>(code)).has_value(), inRange) << code;
  }
}

TEST(LabelGlyphs, RowsRunBottomUpWithTheLeftmostPixelHigh) {
  using TRows = std::array<std::uint8_t, LabelFontHeight>;
  // "1": the descender row empty, then ###, .#., .#., ##., .#. upwards.
  EXPECT_EQ(*LabelGlyph('1'), (TRows{0x00, 0xE0, 0x40, 0x40, 0xC0, 0x40}));
  // The comma alone reaches below the baseline.
  EXPECT_EQ(*LabelGlyph(','), (TRows{0x80, 0x40, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(*LabelGlyph(' '), TRows{});
  // Row 0 lies below the baseline, and no digit draws into it.
  for (unsigned char c = '0'; c <= '9'; ++c)
    EXPECT_EQ((*LabelGlyph(c))[0], 0) << c;
}

} // namespace
} // namespace orvane::viewers
