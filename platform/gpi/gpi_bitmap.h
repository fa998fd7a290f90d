// Bitmaps: creation, selection into a memory presentation space, reading the
// bits and deletion. Bitmaps here are one bit per pixel.
#pragma once

#include "platform/gpi/gpi_ps.h"
#include "platform/os2def.h"

struct RGB2 {
  BYTE bBlue;
  BYTE bGreen;
  BYTE bRed;
  BYTE fcOptions;
};

// Only the first cbFix bytes count; 16 covers cx, cy, cPlanes and cBitCount.
struct BITMAPINFOHEADER2 {
  ULONG cbFix;
  ULONG cx;
  ULONG cy;
  USHORT cPlanes;
  USHORT cBitCount;
  ULONG ulCompression;
  ULONG cbImage;
  ULONG cxResolution;
  ULONG cyResolution;
  ULONG cclrUsed;
  ULONG cclrImportant;
  USHORT usUnits;
  USHORT usReserved;
  USHORT usRecording;
  USHORT usRendering;
  ULONG cSize1;
  ULONG cSize2;
  ULONG ulColorEncoding;
  ULONG ulIdentifier;
};
static_assert(sizeof(BITMAPINFOHEADER2) == 64);

// A header followed by its colour table (the same fields as the header);
// the table starts cbFix bytes into the record.
struct BITMAPINFO2 : BITMAPINFOHEADER2 {
  RGB2 argbColor[1];
};
static_assert(sizeof(BITMAPINFO2) == 68);

#define HBM_ERROR ((HBITMAP)-1)
#define CBM_INIT 0x0004

// Creates a bitmap of cx by cy pixels, 1 plane of 1 bit (other formats give
// GPI_ERROR / 0), all white. Initial data is not supported: flOptions must
// not hold CBM_INIT. hps is only checked.
HBITMAP GpiCreateBitmap(HPS hps, const BITMAPINFOHEADER2* pbmpNew, ULONG flOptions, const BYTE* pbInitData,
                        const BITMAPINFO2* pbmiInfoTable);

// Selects a bitmap into a memory presentation space (0 deselects); returns
// the previous one (0 when none), HBM_ERROR when the space is not a memory
// space or the bitmap is selected elsewhere.
HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm);

// Deletes a bitmap that is not selected anywhere.
BOOL GpiDeleteBitmap(HBITMAP hbm);

// Copies lScans rows from row lScanStart (0 is the bottom row) of the space's
// bitmap into pbBuffer, bottom row first, each row padded to 32 bits, the
// leftmost pixel in the top bit, 1 white and 0 black. Fills the colour table
// after the header of pbmiInfoTable (black, white). Returns the rows copied,
// GPI_ALTERROR (-1) on error.
LONG GpiQueryBitmapBits(HPS hps, LONG lScanStart, LONG lScans, BYTE* pbBuffer, BITMAPINFO2* pbmiInfoTable);

