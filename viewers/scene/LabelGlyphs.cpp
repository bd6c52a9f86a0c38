/*
 * Turns a table of text-drawn glyphs into bitmap rows for codes 32 to 57, building each glyph anew
 * on request. Each string holds six rows of three cells, separated by '|' and top row first, where
 * '#' is a lit pixel.
 */
#include "viewers/scene/LabelGlyphs.h"

#include <string_view>

namespace orvane::viewers {

namespace {

// Top row first; the last row lies below the baseline.
constexpr std::string_view kGlyphs[] = {
    "...|...|...|...|...|...", // blank
    ".#.|.#.|.#.|...|.#.|...", // !
    "#.#|#.#|...|...|...|...", // "
    "#.#|###|#.#|###|#.#|...", // #
    ".##|##.|.#.|.##|##.|...", // $
    "#..|..#|.#.|#..|..#|...", // %
    ".#.|#.#|.#.|#.#|.##|...", // &
    ".#.|.#.|...|...|...|...", // '
    "..#|.#.|.#.|.#.|..#|...", // (
    "#..|.#.|.#.|.#.|#..|...", // )
    "...|#.#|.#.|#.#|...|...", // *
    "...|.#.|###|.#.|...|...", // +
    "...|...|...|...|.#.|#..", // ,
    "...|...|###|...|...|...", // -
    "...|...|...|...|.#.|...", // .
    "..#|..#|.#.|#..|#..|...", // /
    "###|#.#|#.#|#.#|###|...", // 0
    ".#.|##.|.#.|.#.|###|...", // 1
    "###|..#|###|#..|###|...", // 2
    "###|..#|.##|..#|###|...", // 3
    "#.#|#.#|###|..#|..#|...", // 4
    "###|#..|###|..#|###|...", // 5
    "###|#..|###|#.#|###|...", // 6
    "###|..#|.#.|.#.|.#.|...", // 7
    "###|#.#|###|#.#|###|...", // 8
    "###|#.#|###|..#|###|...", // 9
};

} // namespace

std::optional<std::array<std::uint8_t, LabelFontHeight>> LabelGlyph(unsigned char code) {
  if (code < FirstLabelCode || code > LastLabelCode)
    return std::nullopt;
  // The index is the code minus 32, so the table must hold exactly one entry per code, in code
  // order.
  const std::string_view rows = kGlyphs[code - FirstLabelCode];
  std::array<std::uint8_t, LabelFontHeight> bits{};
  for (int row = 0; row < LabelFontHeight; ++row) {
    std::uint8_t byte = 0;
    for (int col = 0; col < LabelGlyphWidth; ++col)
      if (rows[static_cast<std::size_t>(row * (LabelGlyphWidth + 1) + col)] == '#')
        byte = static_cast<std::uint8_t>(byte | (0x80u >> col));
    // The rows are stored reversed because glBitmap reads bottom up: the string's top row lands in
    // bits[5].
    bits[static_cast<std::size_t>(LabelFontHeight - 1 - row)] = byte;
  }
  return bits;
}

} // namespace orvane::viewers
