// A one-bit memory bitmap to draw on: a memory device context, a pixel space
// on it and a bitmap selected into it. Header-only and free of the test
// framework, so that the benchmarks share it with the pixel tests.
#pragma once

#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_bitmap.h"
#include "platform/gpi/gpi_ps.h"

struct MemoryBitmap {
  HDC dc = 0;
  HPS ps = 0;
  HBITMAP bitmap = 0;
};

// Opens a width x height bitmap on a memory context compatible with
// `compatible` (0: the screen). A handle that could not be had stays 0.
inline MemoryBitmap OpenMemoryBitmap(LONG width, LONG height, HDC compatible) {
  MemoryBitmap opened;
  opened.dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, compatible);
  SIZEL size{0, 0};
  opened.ps = GpiCreatePS(0, opened.dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  BITMAPINFOHEADER2 header{};
  header.cbFix = 16;
  header.cx = static_cast<ULONG>(width);
  header.cy = static_cast<ULONG>(height);
  header.cPlanes = 1;
  header.cBitCount = 1;
  opened.bitmap = GpiCreateBitmap(opened.ps, &header, 0, nullptr, nullptr);
  GpiSetBitmap(opened.ps, opened.bitmap);
  return opened;
}

// Releases the space, the context and the bitmap.
inline void CloseMemoryBitmap(const MemoryBitmap& opened) {
  GpiSetBitmap(opened.ps, 0);
  GpiDestroyPS(opened.ps);
  DevCloseDC(opened.dc);
  GpiDeleteBitmap(opened.bitmap);
}
