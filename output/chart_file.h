// The chart written into a file of a format chosen by the file's name: the
// Export command's one-bit BMP image, a colour PNG image of the page at the
// export size and resolution, or a PDF or SVG document page of the export
// size in centimetres, drawn as vectors as on a printed page. Used by the
// command line, which asks no questions.
#pragma once

#include "platform/os2def.h"

#define CHART_FILE_NONE 0
#define CHART_FILE_BMP 1
#define CHART_FILE_PNG 2
#define CHART_FILE_PDF 3
#define CHART_FILE_SVG 4

// The format that the name's extension chooses (".bmp", ".png", ".pdf" or
// ".svg", in any case), CHART_FILE_NONE for any other name.
int ChartFileFormat(PCSZ fileName);

// Why a size makes no chart file.
#define CHART_SIZE_NOT_POSITIVE 1    // the width or the height is not a number above 0
#define CHART_SIZE_BAD_RESOLUTION 2  // the resolution is not
#define CHART_SIZE_PAGE 3            // a page side is beyond 1 to PMDOC_MAX_SIDE tenths of a millimetre
#define CHART_SIZE_PIXELS 4          // an image side is beyond 1 to BITMAP_SIDE_MAX pixels

// The size of a chart file of `format` at widthCm x heightCm and
// dotsPerInch: in pixels for the images (for BMP ComputeExportSize, the size
// the Export command makes; for PNG the size at the resolution, rounded
// to the nearest pixel), in 0.1 mm for the documents. 0 when no file of that size can be
// made, with *fault (when not null) set to the CHART_SIZE_ reason: for every
// format when a number is not positive, for PNG, PDF and SVG when a page
// side is not 1 to PMDOC_MAX_SIDE tenths of a millimetre, for the images
// when a side is not 1 to BITMAP_SIDE_MAX pixels; the outputs are then not
// set.
int ComputeChartFileSize(int format, float widthCm, float heightCm, float dotsPerInch, LONG* width, LONG* height,
                         int* fault = nullptr);

// Draws the chart into fileName in `format` at the size ComputeChartFileSize
// gave: a BMP image as the Export command renders it (text at twice the
// point size), a PNG image or a document page as the printer draws
// it on a white page, with every graph in its colour, titled `title` (null:
// a document's own file name, no title for an image). Any old file is
// replaced, without asking, only once the new one is complete. A PNG, PDF
// or SVG page is drawn in a child process (dos_child.h: no other thread may
// run), so that running out of memory where Qt cannot take it ends only the
// child and is told as no memory. Returns 1 when the file was written, 0
// otherwise with the failure (state/failure.h) telling why: the
// chart's drawing or the file's.
int WriteChartFile(HAB hab, PCSZ fileName, int format, LONG width, LONG height, float dotsPerInch,
                   PCSZ title = nullptr);
