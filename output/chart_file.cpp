// Chart files by format: the bitmap export's image as BMP or PNG, or a
// document page drawn through a document device as a printed page is.
#include "output/chart_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "chart/draw_chart.h"
#include "output/bitmap.h"
#include "output/output_failure.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_document.h"
#include "platform/gpi/gpi_png.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/spl/dev_printer.h"

namespace {

struct Extension {
  const char* text;
  int format;
};
const Extension extensions[] = {
    {".bmp", CHART_FILE_BMP}, {".png", CHART_FILE_PNG}, {".pdf", CHART_FILE_PDF}, {".svg", CHART_FILE_SVG}};

// The length of a page side in 0.1 mm, rounded to the nearest unit; 0 when
// it is outside the document device's reach.
LONG PageSide(float centimetres) {
  double units = std::round(100.0 * static_cast<double>(centimetres));
  return units >= 1.0 && units <= PMDOC_MAX_SIDE ? static_cast<LONG>(units) : 0;
}

int WriteImage(HAB hab, PCSZ fileName, int format, LONG width, LONG height, float dotsPerInch) {
  BYTE* pixels = RenderChartBitmap(hab, NULLHANDLE, width, height);
  if (!pixels) {
    SetOutputFailure(OUTPUT_FAILURE_DRAW, ENOMEM);
    return 0;
  }
  double pelsPerMetre = std::min(std::round(dotsPerInch / 0.0254), 2147483647.0);
  int written = 0;
  if (format == CHART_FILE_BMP) {
    written = StoreBitmapFile(pixels, width, height, fileName);
  } else {
    written = PmWritePngFile(fileName, pixels, width, height, static_cast<LONG>(pelsPerMetre));
    if (!written) SetOutputFailure(OUTPUT_FAILURE_FILE, errno);
  }
  free(pixels);
  return written ? 1 : 0;
}

// The page as the printer draws it, from its lower left corner, on white.
int WriteDocument(HAB hab, PCSZ fileName, int format, LONG width, LONG height) {
  HDC hdc = PmOpenDocumentDC(format == CHART_FILE_PDF ? PMDOC_PDF : PMDOC_SVG, fileName, width, height);
  if (hdc == DEV_ERROR) {
    SetOutputFailure(OUTPUT_FAILURE_FILE, errno);
    return 0;
  }
  SIZEL pageSize{width, height};
  HPS hps = GpiCreatePS(hab, hdc, &pageSize, PU_LOMETRIC | GPIF_DEFAULT | GPIT_NORMAL | GPIA_ASSOC);
  int written = 0;
  // The document's title is the file's own name.
  const char* slash = std::strrchr(fileName, '/');
  const char* title = slash ? slash + 1 : fileName;
  LONG outCount = 0;
  if (hps && DevEscape(hdc, DEVESC_STARTDOC, static_cast<LONG>(std::strlen(title) + 1),
                       reinterpret_cast<const BYTE*>(title), &outCount, nullptr) == DEV_OK) {
    GpiErase(hps);
    DrawChart(hps, static_cast<double>(width), static_cast<double>(height), 0);
    written = DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, &outCount, nullptr) == DEV_OK;
  }
  // A page that failed without a failure of its file is told as an
  // input/output error.
  int error = written ? 0 : PmQueryDocumentError(hdc);
  if (hps) GpiDestroyPS(hps);
  DevCloseDC(hdc);
  if (!written) SetOutputFailure(OUTPUT_FAILURE_FILE, error ? error : EIO);
  return written;
}

}  // namespace

int ChartFileFormat(PCSZ fileName) {
  size_t length = fileName ? std::strlen(fileName) : 0;
  for (const Extension& extension : extensions) {
    size_t extensionLength = std::strlen(extension.text);
    if (length > extensionLength && strcasecmp(fileName + length - extensionLength, extension.text) == 0)
      return extension.format;
  }
  return CHART_FILE_NONE;
}

int ComputeChartFileSize(int format, float widthCm, float heightCm, float dotsPerInch, LONG* width, LONG* height) {
  switch (format) {
    case CHART_FILE_BMP:
    case CHART_FILE_PNG:
      return ComputeExportSize(widthCm, heightCm, dotsPerInch, width, height);
    case CHART_FILE_PDF:
    case CHART_FILE_SVG: {
      LONG w = PageSide(widthCm), h = PageSide(heightCm);
      if (w == 0 || h == 0) return 0;
      *width = w;
      *height = h;
      return 1;
    }
    default:
      return 0;
  }
}

int WriteChartFile(HAB hab, PCSZ fileName, int format, LONG width, LONG height, float dotsPerInch) {
  ClearOutputFailure();
  switch (format) {
    case CHART_FILE_BMP:
    case CHART_FILE_PNG:
      return WriteImage(hab, fileName, format, width, height, dotsPerInch);
    case CHART_FILE_PDF:
    case CHART_FILE_SVG:
      return WriteDocument(hab, fileName, format, width, height);
    default:
      SetOutputFailure(OUTPUT_FAILURE_FILE, EINVAL);
      return 0;
  }
}
