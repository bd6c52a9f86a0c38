/*
 * Checks the PNG encoder byte for byte on a one-pixel RGB image, the CRC-32 and Adler-32 helpers
 * on known inputs, and how a large image's pixel data is split into stored deflate blocks inside
 * the IDAT chunk.
 */
#include "scene/PngImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::scene {
namespace {

TEST(PngImage, OnePixelByteForByte) {
  const std::vector<std::uint8_t> rgb{0x10, 0x20, 0x30};
  const std::string expected(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
      "\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x01\x01"
      "\x04\x00\xfb\xff\x00\x10\x20\x30\x00\xa4\x00\x61\x30\xd0\xde\x26\x00\x00\x00\x00\x49\x45"
      "\x4e\x44\xae\x42\x60\x82",
      72);
  EXPECT_EQ(EncodePng(1, 1, rgb), expected);
}

TEST(PngImage, ChecksumsOfKnownTexts) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32("IEND"), 0xAE426082u);
  EXPECT_EQ(Adler32("Wikipedia"), 0x11E60398u);
}

TEST(PngImage, LargePictureSplitsIntoStoredBlocksOfAtMost65535Bytes) {
  // 200 x 200 RGB with a filter byte per row: 120,200 bytes, two blocks.
  const std::vector<std::uint8_t> rgb(200 * 200 * 3, 0x7F);
  const std::string png = EncodePng(200, 200, rgb);
  const std::size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  const std::size_t first = idat + 4 + 2; // past the type and the zlib header
  // 0x00 marks a stored block that is not the last, and its LEN of 0xFFFF is the 65535-byte
  // maximum.
  EXPECT_EQ(png[first], '\x00');          // not the last block
  EXPECT_EQ(static_cast<unsigned char>(png[first + 1]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(png[first + 2]), 0xFF);
  // A stored block has one header byte and then LEN and NLEN of two bytes each, so the next header
  // lies 5 + 65535 bytes on.
  const std::size_t second = first + 5 + 65535;
  EXPECT_EQ(png[second], '\x01');
  // 120200 - 65535 = 54665, which is 0xD589, and LEN is little-endian: 0x89 then 0xD5.
  const std::size_t rest = 120200 - 65535;
  EXPECT_EQ(static_cast<unsigned char>(png[second + 1]), rest & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(png[second + 2]), rest >> 8);
}

} // namespace
} // namespace orvane::scene
