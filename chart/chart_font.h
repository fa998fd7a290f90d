// The chart's text font: selected on the surface at a character box that
// shows textPointSize points at their physical size on every device.
#pragma once

#include "platform/os2def.h"

#define CHART_FONT_ID 70

// Selects the chart font on the space and sets charBox, charWidth and
// charHeight of the chart layout; returns charHeight. The width, the height
// and toPrinter of the drawing are not used.
LONG SetupChartFont(HPS hps, double width, double height, LONG toPrinter);

// The device height in pixels of a point size at a resolution, rounded to
// the nearest pixel, plus one; the product is formed exactly, and the result
// is held to what a character box can take.
LONG ChartFontPixelHeight(LONG dotsPerInch, FIXED pointSize);
