// A memory bitmap surface for pixel tests: a memory device context, a pixel
// space on it and a white one-bit bitmap of the given size, released at the
// end of the test.
#pragma once

#include <vector>

#include "platform/os2def.h"

class MemorySurface {
 public:
  // compatible: the device context whose font resolution the bitmap takes
  // (0: the screen).
  MemorySurface(LONG width, LONG height, HDC compatible = 0);
  ~MemorySurface();
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;

  HPS ps() const { return ps_; }
  HDC dc() const { return dc_; }
  LONG width() const { return width_; }
  LONG height() const { return height_; }

  // Makes the face (empty: the default face) the space's text font, as
  // logical font 70 at a character box of emPels by emPels.
  void SelectFont(const char* face, LONG emPels) const;

  // The bitmap's bits as GpiQueryBitmapBits delivers them.
  std::vector<BYTE> Bits() const;
  // Whether pixel (x, y), counted from the lower left, is black; pixels off
  // the surface count as white.
  bool Black(LONG x, LONG y) const;
  // The number of black pixels in the rectangle x0..x1, y0..y1 (inclusive).
  LONG BlackCount(LONG x0, LONG y0, LONG x1, LONG y1) const;
  // The bounding box of all black pixels; false when there are none.
  bool BlackBounds(RECTL* bounds) const;

 private:
  LONG width_;
  LONG height_;
  HDC dc_ = 0;
  HPS ps_ = 0;
  HBITMAP bitmap_ = 0;
};
