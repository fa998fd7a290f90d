// Reading back an eight-bit RGB or palette PNG: its chunks, the inflated
// image data and the filter of each row.
#include "tests/support/png_pixels.h"

#include <zlib.h>

#include <cstdlib>

namespace {

uint32_t Number(const std::string& bytes, size_t at) {
  return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
         (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
}

int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

bool ReadPngPixels(const std::string& bytes, PngPixels* pixels) {
  if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return false;
  uint32_t width = Number(bytes, 16), height = Number(bytes, 20);
  bool indexed = bytes[25] == 3;
  if (bytes[24] != 8 || (bytes[25] != 2 && !indexed) || bytes[28] != 0 || width == 0 || height == 0 ||
      width > 40000 || height > 40000)
    return false;
  std::string data, palette;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    uint32_t length = Number(bytes, at);
    if (at + 12 + length > bytes.size()) return false;
    if (bytes.compare(at + 4, 4, "IDAT") == 0) data.append(bytes, at + 8, length);
    if (bytes.compare(at + 4, 4, "PLTE") == 0) palette.assign(bytes, at + 8, length);
    at += 12 + length;
  }
  if (indexed && palette.empty()) return false;
  size_t sample = indexed ? 1 : 3;  // bytes a pixel
  size_t stride = size_t{width} * sample;
  std::vector<unsigned char> raw((stride + 1) * height);
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(data.data()), data.size()) != Z_OK ||
      rawSize != raw.size())
    return false;
  std::vector<unsigned char> previous(stride, 0), row(stride);
  pixels->width = width;
  pixels->height = height;
  pixels->rgb.assign(size_t{width} * height, 0);
  for (uint32_t y = 0; y < height; y++) {
    const unsigned char* line = raw.data() + y * (stride + 1);
    for (size_t i = 0; i < stride; i++) {
      int a = i >= sample ? row[i - sample] : 0, b = previous[i], c = i >= sample ? previous[i - sample] : 0;
      int predictor = line[0] == 0 ? 0 : line[0] == 1 ? a : line[0] == 2 ? b : line[0] == 3 ? (a + b) / 2 : Paeth(a, b, c);
      if (line[0] > 4) return false;
      row[i] = static_cast<unsigned char>(line[1 + i] + predictor);
    }
    for (uint32_t x = 0; x < width; x++) {
      const unsigned char* rgb = row.data() + x * 3;
      if (indexed) {
        if (size_t{row[x]} * 3 + 2 >= palette.size()) return false;
        rgb = reinterpret_cast<const unsigned char*>(palette.data()) + size_t{row[x]} * 3;
      }
      pixels->rgb[size_t{y} * width + x] = (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
    }
    previous = row;
  }
  return true;
}
