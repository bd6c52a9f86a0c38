#pragma once
// The label font: bitmap glyphs of our own for the character codes 32 to 57
// (blank, punctuation, digits), six pixels high, for OpenGL display lists.

#include <array>
#include <cstdint>
#include <optional>

namespace orvane::viewers {

inline constexpr int LabelFontHeight = 6;
inline constexpr int LabelGlyphWidth = 3;
// Pixels from the start of one glyph to the next.
inline constexpr int LabelGlyphAdvance = 4;
// Rows of a glyph below the baseline (the comma's tail).
inline constexpr int LabelGlyphDescent = 1;
inline constexpr unsigned char FirstLabelCode = 32;
inline constexpr unsigned char LastLabelCode = 57;
// Character code c is drawn by display list c + LabelListBase.
inline constexpr unsigned LabelListBase = 1;

// The glyph's rows from the bottom up, one byte each, leftmost pixel in the
// high bit, as glBitmap reads them; nothing for a code without a glyph.
std::optional<std::array<std::uint8_t, LabelFontHeight>> LabelGlyph(unsigned char code);

} // namespace orvane::viewers
