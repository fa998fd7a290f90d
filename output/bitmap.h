// Bitmap export: the chart rendered into a one-bit memory bitmap and stored
// as an uncompressed bitmap file (a 14-byte file header, a 40-byte
// information header, a two-colour table, then the rows bottom first).
#pragma once

#include "platform/os2def.h"

#define BITMAP_HEADERS_SIZE 62
#define BITMAP_PELS_PER_METRE 3125

// The widest and tallest bitmap the chart can be drawn into: its surface
// coordinates are signed 16-bit numbers.
#define BITMAP_SIDE_MAX 32767

// The number of bytes of pixel data of a width x height one-bit bitmap (rows
// of whole 32-bit words, width / 8 bytes for the widths the export makes),
// or 0 when no such bitmap can be made: the width or the height is not
// positive or beyond BITMAP_SIDE_MAX. This is the one size check of every
// export.
LONG BitmapDataSize(LONG width, LONG height);

// The bitmap size in pixels for a size in centimetres at a resolution: the
// width rounded down to a whole pixel and then up to a multiple of 32, the
// height rounded down. 0 when no bitmap of that size can be made (less than
// 1 by 1 pixel, not a number, or wider or taller than BITMAP_SIDE_MAX); the
// outputs are then not set.
int ComputeExportSize(float widthCm, float heightCm, float dotsPerInch, LONG* width, LONG* height);

// The 62 header bytes of the file of a width x height bitmap, little-endian.
// The size must be valid (BitmapDataSize non-zero).
void FillBitmapHeaders(BYTE headers[BITMAP_HEADERS_SIZE], LONG width, LONG height);

// Renders the chart into a width x height pixel bitmap compatible with
// hdcCompatible (0: the screen), with the text at twice textPointSize.
// Returns the pixel rows as GpiQueryBitmapBits delivers them (release them
// with free), or null when the size is not valid or the bitmap and its
// buffers cannot be had. Everything else obtained is released.
BYTE* RenderChartBitmap(HAB hab, HDC hdcCompatible, LONG width, LONG height);

// Renders the chart (RenderChartBitmap) and writes it to currentFileName
// through WriteBitmapFile. Returns that result; 0 without touching a file
// when the bitmap cannot be rendered (a FAILURE_DRAW, state/failure.h).
LONG ExportBitmap(HAB hab, HDC hdcCompatible, LONG width, LONG height, HWND hwndOwner);

// Whether the user lets an existing file of currentFileName be replaced,
// asked in a box owned by hwndOwner; 1 when there is none.
int MayReplaceFile(HWND hwndOwner);

// Writes the pixel rows as the file named by currentFileName, asking first
// (owned by hwndOwner) whether an existing file is to be replaced; then as
// StoreBitmapFile. Returns 1 when the file was written, else 0; the output
// failure is then the file's, or none when the size was not valid or the
// user declined to replace the file.
LONG WriteBitmapFile(const BYTE* bits, LONG width, LONG height, HWND hwndOwner);

// Writes the pixel rows as the bitmap file fileName, without asking. The
// file is replaced only once every byte is written; otherwise any old file
// stays as it was. Returns 1 when the file was written, else 0 with the
// failure (state/failure.h) a FAILURE_FILE with the system's reason (none for
// a size that is not valid).
LONG StoreBitmapFile(const BYTE* bits, LONG width, LONG height, PCSZ fileName);
