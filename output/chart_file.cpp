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
#include "platform/dos/dos_child.h"
#include "platform/dos/dos_replace.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_document.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/spl/dev_printer.h"
#include "state/failure.h"

namespace {

struct Extension {
  const char* text;
  int format;
};
const Extension extensions[] = {
    {".bmp", CHART_FILE_BMP}, {".png", CHART_FILE_PNG}, {".pdf", CHART_FILE_PDF}, {".svg", CHART_FILE_SVG}};

// The 0.1 mm that `pels` cover at `dotsPerInch`, rounded.
LONG PageUnits(LONG pels, LONG dotsPerInch) {
  return static_cast<LONG>(std::lround(254.0 * static_cast<double>(pels) / static_cast<double>(dotsPerInch)));
}

// The length of a page side in 0.1 mm, rounded to the nearest unit; 0 when
// it is outside the document device's reach.
LONG PageSide(float centimetres) {
  double units = std::round(100.0 * static_cast<double>(centimetres));
  return units >= 1.0 && units <= PMDOC_MAX_SIDE ? static_cast<LONG>(units) : 0;
}

// The bitmap export's image as a bitmap file.
int WriteBitmap(HAB hab, PCSZ fileName, LONG width, LONG height) {
  BYTE* pixels = RenderChartBitmap(hab, NULLHANDLE, width, height);
  if (!pixels) {
    SetFailure(FAILURE_DRAW, ENOMEM);
    return 0;
  }
  int written = StoreBitmapFile(pixels, width, height, fileName) ? 1 : 0;
  free(pixels);
  return written;
}

// A document page to draw into the new file of a replacement.
struct DocumentJob {
  HAB hab;
  FileReplacement* file;
  int format;
  LONG width, height;
  float dotsPerInch;
  const char* title;
};

// The page as the printer draws it, from its lower left corner, on white:
// width x height in 0.1 mm for a document, in pels for an image, whose page
// is as many 0.1 mm as its size at its resolution gives. Written into the
// new file whole, or 0 with the file's failure in the record.
LONG DrawDocument(PVOID argument, CHILDRECORD* record) {
  const DocumentJob& job = *static_cast<const DocumentJob*>(argument);
  HDC hdc = DEV_ERROR;
  SIZEL pageSize{job.width, job.height};
  if (job.format == CHART_FILE_PNG) {
    LONG resolution = static_cast<LONG>(std::lround(job.dotsPerInch));
    double pelsPerMetre = std::min(std::round(job.dotsPerInch / 0.0254), 2147483647.0);
    hdc = PmOpenPngDC(job.file, job.width, job.height, resolution, static_cast<LONG>(pelsPerMetre));
    pageSize = SIZEL{PageUnits(job.width, resolution), PageUnits(job.height, resolution)};
  } else {
    hdc = PmOpenDocumentDC(job.format == CHART_FILE_PDF ? PMDOC_PDF : PMDOC_SVG, job.file, job.width, job.height);
  }
  if (hdc == DEV_ERROR) {
    record->kind = FAILURE_FILE;
    record->error = errno;
    return 0;
  }
  HPS hps = GpiCreatePS(job.hab, hdc, &pageSize, PU_LOMETRIC | GPIF_DEFAULT | GPIT_NORMAL | GPIA_ASSOC);
  int error = hps ? 0 : errno;
  int written = 0;
  LONG outCount = 0;
  errno = 0;
  if (hps && DevEscape(hdc, DEVESC_STARTDOC, static_cast<LONG>(std::strlen(job.title) + 1),
                       reinterpret_cast<const BYTE*>(job.title), &outCount, nullptr) == DEV_OK) {
    GpiErase(hps);
    DrawChart(hps, static_cast<double>(pageSize.cx), static_cast<double>(pageSize.cy), 0);
    written = DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, &outCount, nullptr) == DEV_OK;
  }
  // A page that failed without a failure of its file is told as no memory
  // when a call ran out of it (a platform call that does leaves errno
  // ENOMEM), else as an input/output error.
  if (!written && hps) {
    bool outOfMemory = errno == ENOMEM;
    error = PmQueryDocumentError(hdc);
    if (!error && outOfMemory) error = ENOMEM;
  }
  if (hps) GpiDestroyPS(hps);
  DevCloseDC(hdc);
  if (!written) {
    record->kind = FAILURE_FILE;
    record->error = error ? error : EIO;
  }
  return written;
}

// The page drawn in a child process, so that a library that fails there
// without memory ends only the child; the new file takes the old one's place
// only once the child has written all of it. A stop signal leaves no new
// file and the old one as it was.
int WriteDocument(HAB hab, PCSZ fileName, int format, LONG width, LONG height, float dotsPerInch, PCSZ title) {
  FileReplacement file;
  if (!BeginFileReplacement(&file, fileName)) {
    SetFailure(FAILURE_FILE, file.error);
    return 0;
  }
  // Without a title of its own a PDF or SVG document's title is the file's
  // own name; an image has none.
  const char* slash = std::strrchr(fileName, '/');
  if (!title) title = format == CHART_FILE_PNG ? "" : slash ? slash + 1 : fileName;
  DocumentJob job{hab, &file, format, width, height, dotsPerInch, title};
  CHILDRECORD record;
  if (!DosRunInChild(DrawDocument, &job, &record)) {
    AbandonFileReplacement(&file);
    if (record.ended == CHILD_STOPPED) {
      SetFailure(FAILURE_STOPPED, record.signal);
      return 0;
    }
    // A child that ended otherwise than by its own failure or want of
    // memory failed its page.
    int error = record.ended == CHILD_RETURNED || record.ended == CHILD_NO_MEMORY ? record.error : EIO;
    SetFailure(FAILURE_FILE, error ? error : EIO);
    return 0;
  }
  if (!CommitFileReplacement(&file)) {
    SetFailure(FAILURE_FILE, file.error);
    return 0;
  }
  return 1;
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

int ComputeChartFileSize(int format, float widthCm, float heightCm, float dotsPerInch, LONG* width, LONG* height,
                         int* fault) {
  int reason = 0;
  // Every format takes the three numbers only as positive ones; an infinite
  // one passes the limits below.
  if (!(widthCm > 0 && heightCm > 0)) reason = CHART_SIZE_NOT_POSITIVE;
  else if (!(dotsPerInch > 0)) reason = CHART_SIZE_BAD_RESOLUTION;
  // The page that an image stands for, and a document is, must lie within
  // the chart's 16-bit coordinates in 0.1 mm.
  LONG pageWidth = reason ? 0 : PageSide(widthCm), pageHeight = reason ? 0 : PageSide(heightCm);
  if (!reason && format != CHART_FILE_BMP && (pageWidth == 0 || pageHeight == 0)) reason = CHART_SIZE_PAGE;
  if (!reason) {
    switch (format) {
      case CHART_FILE_BMP:
        if (!ComputeExportSize(widthCm, heightCm, dotsPerInch, width, height)) reason = CHART_SIZE_PIXELS;
        break;
      case CHART_FILE_PNG: {
        double w = std::round(static_cast<double>(widthCm) * static_cast<double>(dotsPerInch) / 2.54);
        double h = std::round(static_cast<double>(heightCm) * static_cast<double>(dotsPerInch) / 2.54);
        if (!(w >= 1 && h >= 1 && w <= BITMAP_SIDE_MAX && h <= BITMAP_SIDE_MAX)) {
          reason = CHART_SIZE_PIXELS;
          break;
        }
        *width = static_cast<LONG>(w);
        *height = static_cast<LONG>(h);
        break;
      }
      case CHART_FILE_PDF:
      case CHART_FILE_SVG:
        *width = pageWidth;
        *height = pageHeight;
        break;
      default:
        reason = CHART_SIZE_PAGE;
    }
  }
  if (fault) *fault = reason;
  return reason == 0;
}

int WriteChartFile(HAB hab, PCSZ fileName, int format, LONG width, LONG height, float dotsPerInch, PCSZ title) {
  ClearFailure();
  switch (format) {
    case CHART_FILE_BMP:
      return WriteBitmap(hab, fileName, width, height);
    case CHART_FILE_PNG:
    case CHART_FILE_PDF:
    case CHART_FILE_SVG:
      return WriteDocument(hab, fileName, format, width, height, dotsPerInch, title);
    default:
      SetFailure(FAILURE_FILE, EINVAL);
      return 0;
  }
}
