// The chart put on the clipboard: a colour PNG image and an SVG drawing of
// a window's size, both drawn as the chart files of chart_file.h are.
#pragma once

#include "platform/os2def.h"

// Puts the chart, width x height pels at dotsPerInch, on the clipboard as
// "image/png" and "image/svg+xml". The two are drawn into files of a new
// folder under TMPDIR (or /tmp), read back and removed. Returns 1 when both
// are on the clipboard; 0 when the chart cannot be drawn or the clipboard
// cannot be opened, and the clipboard is then left as it was.
int CopyChartToClipboard(HAB hab, LONG width, LONG height, LONG dotsPerInch);
