// The chart written into a file of a format chosen by the file's name: a
// one-bit BMP or PNG image at the export size and resolution, or a PDF or
// SVG document page of the export size in centimetres, drawn as vectors as
// on a printed page. Used by the command line, which asks no questions.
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

// The size of a chart file of `format` at widthCm x heightCm and
// dotsPerInch: in pixels for the images (ComputeExportSize, the size the
// Export command makes), in 0.1 mm for the documents (the resolution does
// not count). 0 when no file of that size can be made; the outputs are then
// not set.
int ComputeChartFileSize(int format, float widthCm, float heightCm, float dotsPerInch, LONG* width, LONG* height);

// Draws the chart into fileName in `format` at the size ComputeChartFileSize
// gave: an image as the Export command renders it (text at twice the point
// size; a PNG records the resolution), a document page as the printer draws
// it on a white page, with every graph in its colour. Any old file is
// replaced, without asking, only once the new one is complete. Returns 1
// when the file was written, 0 otherwise with the output failure
// (output_failure.h) telling why: the chart's drawing or the file's.
int WriteChartFile(HAB hab, PCSZ fileName, int format, LONG width, LONG height, float dotsPerInch);
