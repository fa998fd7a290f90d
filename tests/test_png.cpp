// The PNG encoder: decoded, each file gives back its pixels exactly, with a
// palette for up to 256 colours and RGB beyond; its chunks are well formed
// and carry the resolution and the texts.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gpi/internal/gpi_png.h"
#include "tests/support/png_pixels.h"

namespace {

uint32_t Word(const std::string& data, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(data[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(data[at + 3]));
}

struct Decoded {
  std::string fault;  // empty when the file decoded
  int colorType = -1;
  size_t paletteSize = 0;
  PngPixels pixels;
  std::vector<std::string> chunkTypes;
  std::map<std::string, std::string> chunks;  // the last chunk of each type but IDAT
};

// The file's chunks, each with its CRC checked, and its pixels.
Decoded Decode(const std::string& file) {
  Decoded d;
  if (file.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) return d.fault = "no signature", d;
  for (size_t at = 8; at < file.size();) {
    if (at + 12 > file.size()) return d.fault = "a chunk cut short", d;
    uint32_t length = Word(file, at);
    std::string type = file.substr(at + 4, 4);
    if (at + 12 + length > file.size()) return d.fault = "a chunk cut short", d;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4), length + 4);
    if (crc != Word(file, at + 8 + length)) return d.fault = "a wrong CRC in " + type, d;
    d.chunkTypes.push_back(type);
    if (type != "IDAT") d.chunks[type] = file.substr(at + 8, length);
    at += 12 + length;
  }
  d.colorType = d.chunks.count("IHDR") ? static_cast<unsigned char>(d.chunks["IHDR"][9]) : -1;
  d.paletteSize = d.chunks["PLTE"].size() / 3;
  if (!ReadPngPixels(file, &d.pixels)) d.fault = "the pixels do not read";
  return d;
}

// An image of `colors` colours in runs of two pixels, with an alpha byte the
// encoder must ignore, `rowPixels` apart.
std::vector<uint32_t> Image(LONG width, LONG height, LONG rowPixels, uint32_t colors) {
  std::vector<uint32_t> pixels(static_cast<size_t>(rowPixels) * height, 0xDEADBEEF);
  for (LONG y = 0; y < height; y++)
    for (LONG x = 0; x < width; x++) {
      uint32_t index = static_cast<uint32_t>((x + y * width) / 2) % colors;
      pixels[static_cast<size_t>(y) * rowPixels + x] = 0xFF000000u | (index * 0x010305u & 0xFFFFFF);
    }
  return pixels;
}

}  // namespace

TEST(Png, DecodesToItsPixels) {
  struct Case {
    LONG width, height, rowPixels;
    uint32_t colors;
    int colorType;
  } cases[] = {
      {1, 1, 1, 1, 3},       {40, 30, 40, 2, 3},    {40, 30, 47, 16, 3},   {333, 20, 333, 256, 3},
      {333, 20, 340, 257, 2}, {1000, 3, 1000, 1000, 2},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> pixels = Image(c.width, c.height, c.rowPixels, c.colors);
    std::string file;
    ASSERT_TRUE(GpiEncodePng(pixels.data(), c.width, c.height, c.rowPixels, 0, {}, &file)) << c.colors;
    Decoded d = Decode(file);
    ASSERT_EQ(d.fault, "") << c.colors;
    EXPECT_EQ(d.colorType, c.colorType) << c.colors;
    EXPECT_EQ(d.paletteSize, c.colorType == 3 ? c.colors : 0u) << c.colors;
    ASSERT_EQ(d.pixels.width, static_cast<uint32_t>(c.width));
    ASSERT_EQ(d.pixels.height, static_cast<uint32_t>(c.height));
    for (LONG y = 0; y < c.height; y++)
      for (LONG x = 0; x < c.width; x++)
        ASSERT_EQ(d.pixels.At(x, y),
                  pixels[static_cast<size_t>(y) * c.rowPixels + x] & 0xFFFFFF)
            << c.colors << " colours at " << x << "," << y;
  }
}

TEST(Png, CarriesItsResolutionAndTexts) {
  std::vector<uint32_t> pixels = Image(8, 8, 8, 3);
  std::string file;
  ASSERT_TRUE(GpiEncodePng(pixels.data(), 8, 8, 8, 3937, {{"Software", "Zeko"}, {"Title", "H\xC3\xA9llo"}}, &file));
  Decoded d = Decode(file);
  ASSERT_EQ(d.fault, "");
  EXPECT_EQ(d.chunkTypes, (std::vector<std::string>{"IHDR", "PLTE", "pHYs", "tEXt", "tEXt", "IDAT", "IEND"}));
  EXPECT_EQ(d.chunks["pHYs"], std::string("\0\0\x0F\x61\0\0\x0F\x61\x01", 9));
  // The last tEXt: the title in Latin-1.
  EXPECT_EQ(d.chunks["tEXt"], std::string("Title\0H\xE9llo", 11));

  // A text beyond Latin-1 goes into iTXt as UTF-8; without a resolution
  // there is no pHYs.
  ASSERT_TRUE(GpiEncodePng(pixels.data(), 8, 8, 8, 0, {{"Title", "\xE6\x97\xA5"}}, &file));
  d = Decode(file);
  ASSERT_EQ(d.fault, "");
  EXPECT_EQ(d.chunkTypes, (std::vector<std::string>{"IHDR", "PLTE", "iTXt", "IDAT", "IEND"}));
  EXPECT_EQ(d.chunks["iTXt"], std::string("Title\0\0\0\0\0\xE6\x97\xA5", 13));
}

TEST(Png, RefusesSizesThatAreNotValid) {
  std::vector<uint32_t> pixels = Image(4, 4, 4, 2);
  std::string file;
  EXPECT_FALSE(GpiEncodePng(pixels.data(), 0, 4, 4, 0, {}, &file));
  EXPECT_FALSE(GpiEncodePng(pixels.data(), 4, 0, 4, 0, {}, &file));
  EXPECT_FALSE(GpiEncodePng(pixels.data(), 4, 4, 3, 0, {}, &file));
  EXPECT_FALSE(GpiEncodePng(nullptr, 4, 4, 4, 0, {}, &file));
}
