// The memory bitmap surface of pixel tests.
#include "tests/support/memory_surface.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/gpi/gpi_fattrs.h"
#include "platform/gpi/gpi_font.h"
#include "platform/gpi/gpi_ps.h"
#include "tests/support/memory_bitmap.h"

MemorySurface::MemorySurface(LONG width, LONG height, HDC compatible) : width_(width), height_(height) {
  MemoryBitmap opened = OpenMemoryBitmap(width, height, compatible);
  dc_ = opened.dc;
  ps_ = opened.ps;
  bitmap_ = opened.bitmap;
  GpiErase(ps_);
  EXPECT_NE(dc_, 0u);
  EXPECT_NE(ps_, 0u);
  EXPECT_NE(bitmap_, 0u);
}

MemorySurface::~MemorySurface() { CloseMemoryBitmap({dc_, ps_, bitmap_}); }

void MemorySurface::SelectFont(const char* face, LONG emPels) const {
  FATTRS attrs{};
  attrs.usRecordLength = sizeof attrs;
  snprintf(attrs.szFacename, sizeof attrs.szFacename, "%s", face);
  GpiCreateLogFont(ps_, nullptr, 70, &attrs);
  GpiSetCharSet(ps_, 70);
  GpiSetCharMode(ps_, CM_MODE3);
  SIZEF box{MAKEFIXED(emPels, 0), MAKEFIXED(emPels, 0)};
  GpiSetCharBox(ps_, &box);
}

std::vector<BYTE> MemorySurface::Bits() const {
  LONG stride = (width_ + 31) / 32 * 4;
  std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(height_));
  BYTE info[72] = {};
  reinterpret_cast<BITMAPINFO2*>(info)->cbFix = 16;
  GpiQueryBitmapBits(ps_, 0, height_, bits.data(), reinterpret_cast<BITMAPINFO2*>(info));
  return bits;
}

bool MemorySurface::Black(LONG x, LONG y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  std::vector<BYTE> bits = Bits();
  LONG stride = (width_ + 31) / 32 * 4;
  return !(bits[static_cast<size_t>(y * stride + x / 8)] & (0x80 >> (x % 8)));
}

LONG MemorySurface::BlackCount(LONG x0, LONG y0, LONG x1, LONG y1) const {
  std::vector<BYTE> bits = Bits();
  LONG stride = (width_ + 31) / 32 * 4, count = 0;
  for (LONG y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
    for (LONG x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x)
      if (!(bits[static_cast<size_t>(y * stride + x / 8)] & (0x80 >> (x % 8)))) ++count;
  return count;
}

bool MemorySurface::BlackBounds(RECTL* bounds) const {
  std::vector<BYTE> bits = Bits();
  LONG stride = (width_ + 31) / 32 * 4;
  bool any = false;
  for (LONG y = 0; y < height_; ++y)
    for (LONG x = 0; x < width_; ++x)
      if (!(bits[static_cast<size_t>(y * stride + x / 8)] & (0x80 >> (x % 8)))) {
        if (!any) *bounds = {x, y, x, y};
        any = true;
        bounds->xLeft = std::min(bounds->xLeft, x);
        bounds->xRight = std::max(bounds->xRight, x);
        bounds->yBottom = std::min(bounds->yBottom, y);
        bounds->yTop = std::max(bounds->yTop, y);
      }
  return any;
}
