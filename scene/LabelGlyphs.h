#pragma once
// The label font: bitmap glyphs of our own for every printable character
// (codes 32 to 126), ten pixels high at scale 1, for OpenGL display lists.
// On a screen with more device pixels per point the glyphs are scaled by a
// whole factor, pixel for pixel, so they keep their look and stay readable.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::scene {

// The cell at scale 1: eight rows above the baseline (capitals and digits
// fill them) and two below it for the descenders.
inline constexpr int LabelFontHeight = 10;
inline constexpr int LabelGlyphWidth = 5;
// Pixels from the start of one glyph to the next.
inline constexpr int LabelGlyphAdvance = 6;
// Rows of a glyph below the baseline.
inline constexpr int LabelGlyphDescent = 2;
inline constexpr int LabelGlyphAscent = LabelFontHeight - LabelGlyphDescent;
inline constexpr unsigned char FirstLabelCode = 32;
inline constexpr unsigned char LastLabelCode = 126;
// Character code c is drawn by display list c + LabelListBase, and its rim
// (the glyph moved one glyph pixel left, right, down and up) by list
// c + LabelRimListBase.
inline constexpr unsigned LabelListBase = 1;
inline constexpr unsigned LabelRimListBase = LabelListBase + 128;

// The glyph's rows from the bottom up, one byte each, leftmost pixel in the
// high bit, as glBitmap reads them; nothing for a code without a glyph.
std::optional<std::array<std::uint8_t, LabelFontHeight>> LabelGlyph(unsigned char code);

// The whole factor by which glyphs are drawn on a screen with this device
// pixel ratio: the ratio rounded, and never below 1.
int LabelScale(double devicePixelRatio);

// A glyph enlarged `scale` times in both directions, as glBitmap reads it:
// rows from the bottom up, each row (LabelGlyphWidth * scale + 7) / 8 bytes.
struct TScaledGlyph {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rows;
};
std::optional<TScaledGlyph> ScaledLabelGlyph(unsigned char code, int scale);

// The rim of a glyph at `scale`: every pixel the glyph covers when moved
// `scale` pixels left, right, down or up, in a bitmap `scale` pixels wider
// on each side than the glyph's.
std::optional<TScaledGlyph> LabelGlyphRim(unsigned char code, int scale);

} // namespace orvane::scene
