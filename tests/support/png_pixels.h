// The pixels of a PNG file that the export writes (eight-bit RGB or
// palette, not interlaced), read back so that a test can look at the
// picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngPixels {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, rows top first
  uint32_t At(uint32_t x, uint32_t y) const { return rgb[size_t{y} * width + x]; }
};

// Reads the image in `bytes`; false when it is not a PNG of that kind.
bool ReadPngPixels(const std::string& bytes, PngPixels* pixels);
