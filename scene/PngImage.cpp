/*
 * Writes an RGB image as a PNG with no compression library. EncodePng builds the IHDR, IDAT and
 * IEND chunks, PutChunk frames each with its length and a Crc32 over type and data, and the image
 * data is a zlib stream of stored deflate blocks closed by the Adler32 of the raw rows.
 */
#include "scene/PngImage.h"

#include <algorithm>
#include <array>

namespace orvane::scene {

namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  PutBigEndian(out, Crc32(typed));
}

} // namespace

std::uint32_t Crc32(std::string_view bytes) {
  // The table is built once, on the first call, from the reflected CRC-32 polynomial PNG uses.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes)
    c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::string_view bytes) {
  std::uint32_t a = 1, b = 0;
  for (const char byte : bytes) {
    // 65521 is the largest prime below 65536; reducing at each step keeps a and b within 16 bits.
    a = (a + static_cast<std::uint8_t>(byte)) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::string EncodePng(std::uint32_t width, std::uint32_t height,
                      std::span<const std::uint8_t> rgb) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);

  // Every row starts with filter type 0.
  std::string raw;
  // Each row is a filter byte and stride bytes read straight from rgb, so rgb must hold height
  // times stride bytes; width 2 gives 7-byte rows.
  const std::size_t stride = std::size_t{width} * 3;
  raw.reserve((stride + 1) * height);
  for (std::uint32_t row = 0; row < height; ++row) {
    raw.push_back('\0');
    const auto* begin = rgb.data() + row * stride;
    raw.append(reinterpret_cast<const char*>(begin), stride);
  }
  // A zlib header whose two bytes form a multiple of 31, as zlib's check requires.
  std::string zlib("\x78\x01", 2);
  std::size_t at = 0;
  // A do-while, so an empty image still gets one final, empty block; a stored block holds at most
  // 65535 bytes, so 70000 raw bytes make one of 65535 and a last one of 4465.
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    // The first byte sets the final bit with block type 0 (stored); then come the length and its
    // complement, low byte first.
    zlib.push_back(last ? '\x01' : '\x00');
    zlib.push_back(static_cast<char>(length & 0xFFu));
    zlib.push_back(static_cast<char>(length >> 8));
    zlib.push_back(static_cast<char>(~length & 0xFFu));
    zlib.push_back(static_cast<char>((~length >> 8) & 0xFFu));
    zlib.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  PutBigEndian(zlib, Adler32(raw));
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  return png;
}

} // namespace orvane::scene
