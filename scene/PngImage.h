#pragma once
// A tiny PNG writer for the headless renderer: 8-bit RGB, no filtering,
// stored (uncompressed) deflate blocks, so it needs no library.

#include <cstdint>
#include <span>
#include <string>

namespace orvane::scene {

// `rgb` holds `height` rows of `width` pixels, top row first.
std::string EncodePng(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgb);

std::uint32_t Crc32(std::string_view bytes);
std::uint32_t Adler32(std::string_view bytes);

} // namespace orvane::scene
