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

namespace {

uint32_t Word(const std::string& data, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(data[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(data[at + 3]));
}

struct Decoded {
  std::string fault;  // empty when the file decoded
  uint32_t width = 0, height = 0;
  int colorType = -1;
  size_t paletteSize = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
  std::vector<std::string> chunkTypes;
  std::map<std::string, std::string> chunks;  // the last chunk of each type but IDAT
};

// Reads a PNG of 8-bit RGB or palette samples, with any of the five filters.
Decoded Decode(const std::string& file) {
  Decoded d;
  if (file.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) return d.fault = "no signature", d;
  std::string data;
  std::vector<uint32_t> palette;
  for (size_t at = 8; at < file.size();) {
    if (at + 12 > file.size()) return d.fault = "a chunk cut short", d;
    uint32_t length = Word(file, at);
    std::string type = file.substr(at + 4, 4);
    if (at + 12 + length > file.size()) return d.fault = "a chunk cut short", d;
    std::string body = file.substr(at + 8, length);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4), length + 4);
    if (crc != Word(file, at + 8 + length)) return d.fault = "a wrong CRC in " + type, d;
    d.chunkTypes.push_back(type);
    if (type == "IDAT") data += body;
    else d.chunks[type] = body;
    if (type == "IHDR") {
      d.width = Word(body, 0);
      d.height = Word(body, 4);
      d.colorType = static_cast<unsigned char>(body[9]);
      if (body[8] != 8) return d.fault = "not 8 bits", d;
    }
    if (type == "PLTE")
      for (size_t i = 0; i + 2 < body.size(); i += 3)
        palette.push_back(static_cast<uint32_t>(static_cast<unsigned char>(body[i])) << 16 |
                          static_cast<uint32_t>(static_cast<unsigned char>(body[i + 1])) << 8 |
                          static_cast<unsigned char>(body[i + 2]));
    at += 12 + length;
  }
  d.paletteSize = palette.size();
  size_t bytesPerPixel = d.colorType == 2 ? 3 : 1;
  size_t stride = d.width * bytesPerPixel + 1;
  std::vector<unsigned char> raw(stride * d.height);
  uLongf rawLength = raw.size();
  if (uncompress(raw.data(), &rawLength, reinterpret_cast<const Bytef*>(data.data()), data.size()) != Z_OK ||
      rawLength != raw.size())
    return d.fault = "the image data do not inflate to the image", d;
  std::vector<unsigned char> above(stride - 1, 0);
  for (uint32_t y = 0; y < d.height; y++) {
    unsigned char filter = raw[y * stride];
    unsigned char* line = &raw[y * stride + 1];
    for (size_t x = 0; x < stride - 1; x++) {
      int a = x >= bytesPerPixel ? line[x - bytesPerPixel] : 0, b = above[x],
          c = x >= bytesPerPixel ? above[x - bytesPerPixel] : 0;
      int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      int predicted[] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
      if (filter > 4) return d.fault = "an unknown filter", d;
      line[x] = static_cast<unsigned char>(line[x] + predicted[filter]);
    }
    for (uint32_t x = 0; x < d.width; x++) {
      if (d.colorType == 2) {
        d.pixels.push_back(static_cast<uint32_t>(line[3 * x]) << 16 | static_cast<uint32_t>(line[3 * x + 1]) << 8 |
                           line[3 * x + 2]);
      } else {
        if (line[x] >= palette.size()) return d.fault = "an index past the palette", d;
        d.pixels.push_back(palette[line[x]]);
      }
    }
    above.assign(line, line + stride - 1);
  }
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
    ASSERT_EQ(d.width, static_cast<uint32_t>(c.width));
    ASSERT_EQ(d.height, static_cast<uint32_t>(c.height));
    for (LONG y = 0; y < c.height; y++)
      for (LONG x = 0; x < c.width; x++)
        ASSERT_EQ(d.pixels[static_cast<size_t>(y) * c.width + x],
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
