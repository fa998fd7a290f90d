// Bitmap export and the bitmap file.
#include "output/bitmap.h"

#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "chart/draw_chart.h"
#include "persist/message.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_replace.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_bitmap.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/failure.h"
#include "state/state.h"

namespace {

constexpr double LONG_MAX_AS_DOUBLE = std::numeric_limits<LONG>::max();

void Put16(BYTE* at, uint32_t value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

void Put32(BYTE* at, uint32_t value) {
  Put16(at, value);
  Put16(at + 2, value >> 16);
}

// The chart at twice the chosen text size; the size is back afterwards.
void DrawDoubled(HPS hps, LONG width, LONG height) {
  FIXED savedPointSize = options.textPointSize;
  int64_t doubled = int64_t{savedPointSize} * 2;
  options.textPointSize = doubled > INT32_MAX ? INT32_MAX : doubled < INT32_MIN ? INT32_MIN : static_cast<FIXED>(doubled);
  DrawChart(hps, width, height, 0);
  options.textPointSize = savedPointSize;
}

}  // namespace

int MayReplaceFile(HWND hwndOwner) {
  FILESTATUS3 status;
  if (DosQueryPathInfo(currentFileName, FIL_STANDARD, &status, sizeof status) != NO_ERROR) return 1;
  return ShowCaptionedMessage(hwndOwner, MSG_FILE_EXISTS, "", MB_YESNO | MB_ICONQUESTION) == MBID_YES;
}

// Within the side limit the pixel data stays far below 2^31 bytes.
static_assert((int64_t{BITMAP_SIDE_MAX} + 31) / 32 * 4 * BITMAP_SIDE_MAX <= INT32_MAX);

LONG BitmapDataSize(LONG width, LONG height) {
  if (width <= 0 || height <= 0 || width > BITMAP_SIDE_MAX || height > BITMAP_SIDE_MAX) return 0;
  return (width + 31) / 32 * 4 * height;
}

int ComputeExportSize(float widthCm, float heightCm, float dotsPerInch, LONG* width, LONG* height) {
  // The products of two single-precision numbers are exact in double.
  double exactWidth = static_cast<double>(widthCm) * static_cast<double>(dotsPerInch) / 2.54;
  double exactHeight = static_cast<double>(heightCm) * static_cast<double>(dotsPerInch) / 2.54;
  double w = 32.0 * std::trunc((exactWidth + 31.0) / 32.0);
  double h = std::trunc(exactHeight);
  // Written so that a size that is not a number fails too.
  if (!(w >= 1.0 && h >= 1.0 && w <= LONG_MAX_AS_DOUBLE && h <= LONG_MAX_AS_DOUBLE)) return 0;
  if (!BitmapDataSize(static_cast<LONG>(w), static_cast<LONG>(h))) return 0;
  *width = static_cast<LONG>(w);
  *height = static_cast<LONG>(h);
  return 1;
}

void FillBitmapHeaders(BYTE headers[BITMAP_HEADERS_SIZE], LONG width, LONG height) {
  uint32_t dataSize = static_cast<uint32_t>(BitmapDataSize(width, height));
  memset(headers, 0, BITMAP_HEADERS_SIZE);
  headers[0] = 'B';
  headers[1] = 'M';
  Put32(headers + 2, BITMAP_HEADERS_SIZE + dataSize);
  Put32(headers + 10, BITMAP_HEADERS_SIZE);
  Put32(headers + 14, 40);
  Put32(headers + 18, static_cast<uint32_t>(width));
  Put32(headers + 22, static_cast<uint32_t>(height));
  Put16(headers + 26, 1);
  Put16(headers + 28, 1);
  Put32(headers + 34, dataSize);
  Put32(headers + 38, BITMAP_PELS_PER_METRE);
  Put32(headers + 42, BITMAP_PELS_PER_METRE);
  Put32(headers + 46, 2);
  Put32(headers + 50, 2);
  // Colour 0 black (bytes 54 to 57 stay 0), colour 1 white.
  headers[58] = headers[59] = headers[60] = 255;
}

BYTE* RenderChartBitmap(HAB habExport, HDC hdcCompatible, LONG width, LONG height) {
  LONG dataSize = BitmapDataSize(width, height);
  if (dataSize == 0) return nullptr;
  BITMAPINFOHEADER2 header{};
  header.cbFix = 16;
  header.cx = static_cast<ULONG>(width);
  header.cy = static_cast<ULONG>(height);
  header.cPlanes = 1;
  header.cBitCount = 1;
  HPS hps = 0;
  HBITMAP hbm = 0;
  BYTE* infoBlock = nullptr;
  BYTE* pixels = nullptr;
  HDC hdc = DevOpenDC(habExport, OD_MEMORY, "*", 0, nullptr, hdcCompatible);
  SIZEL size{0, 0};
  if (hdc) hps = GpiCreatePS(habExport, hdc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  if (hps) hbm = GpiCreateBitmap(hps, &header, 0, nullptr, nullptr);
  if (hbm && GpiSetBitmap(hps, hbm) != HBM_ERROR) {
    infoBlock = new (std::nothrow) BYTE[sizeof(BITMAPINFO2) + sizeof(RGB2)]();
    pixels = static_cast<BYTE*>(malloc(static_cast<size_t>(dataSize)));
  }
  bool drawn = false;
  if (infoBlock && pixels) {
    memcpy(infoBlock, &header, header.cbFix);
    GpiErase(hps);
    DrawDoubled(hps, width, height);
    drawn = GpiQueryBitmapBits(hps, 0, height, pixels, reinterpret_cast<BITMAPINFO2*>(infoBlock)) == height;
  }
  delete[] infoBlock;
  if (!drawn) {
    free(pixels);
    pixels = nullptr;
  }
  if (hps) GpiDestroyPS(hps);
  if (hdc) DevCloseDC(hdc);
  if (hbm) GpiDeleteBitmap(hbm);
  return pixels;
}

LONG ExportBitmap(HAB habExport, HDC hdcCompatible, LONG width, LONG height, HWND hwndOwner) {
  BYTE* pixels = RenderChartBitmap(habExport, hdcCompatible, width, height);
  if (!pixels) {
    SetFailure(FAILURE_DRAW, ENOMEM);
    return 0;
  }
  LONG result = WriteBitmapFile(pixels, width, height, hwndOwner);
  free(pixels);
  return result;
}

LONG WriteBitmapFile(const BYTE* bits, LONG width, LONG height, HWND hwndOwner) {
  ClearFailure();
  if (BitmapDataSize(width, height) == 0 || !bits) return 0;
  if (!MayReplaceFile(hwndOwner)) return 0;
  return StoreBitmapFile(bits, width, height, currentFileName);
}

LONG StoreBitmapFile(const BYTE* bits, LONG width, LONG height, PCSZ fileName) {
  ClearFailure();
  LONG dataSize = BitmapDataSize(width, height);
  if (dataSize == 0 || !bits || !fileName) return 0;
  BYTE headers[BITMAP_HEADERS_SIZE];
  FillBitmapHeaders(headers, width, height);
  // File type, size, the two reserved words, data offset; the information
  // header; the colour table; then all the pixels.
  const FilePiece pieces[] = {{headers, 2},      {headers + 2, 4},  {headers + 6, 4},
                              {headers + 10, 4}, {headers + 14, 40}, {headers + 54, 8},
                              {bits, static_cast<size_t>(dataSize)}};
  if (ReplaceFileContent(fileName, pieces, sizeof pieces / sizeof pieces[0])) return 1;
  SetFailure(FAILURE_FILE, errno);
  return 0;
}
