// Where the data area lies in the drawing area, which world values its edges
// stand for, and the mapping of world values to surface coordinates.
#pragma once

#include <cmath>

#include "platform/os2def.h"
#include "state/state.h"

struct ChartLayout {
  double leftMargin;
  double bottomMargin;
  double dataAreaWidth;
  double dataAreaHeight;
  double worldXMin;
  double worldXMax;
  double worldYMin;
  double worldYMax;
  double xSpan;
  double ySpan;
  SIZEF charBox;
  LONG charWidth;
  LONG charHeight;
  LONG logAxes;        // LOG_X and LOG_Y: the world range of such an axis is in powers of ten
  double titleHeight;  // the chart title's character height (as charHeight), 0 without a title
  // The drawing area ComputeLayout was given, surface units.
  double drawingWidth;
  double drawingHeight;
};

// The layout of the drawing in progress; every drawing rewrites it.
extern ChartLayout chartLayout;

// Places the data area in a drawing area of width by height surface units,
// leaving room for tick labels and titles when the axes are documented, and
// for the chart title above it. Needs charHeight from SetupChartFont and
// titleHeight.
void ComputeLayout(double width, double height);

// Takes the world range from the options' axis range or from the data range,
// and the spans from it. An axis whose ends are equal is widened around its
// value, so that its graphs still show as lines; so is an axis of a data
// range that no point has widened (every value of it infinite), around 0.
// A logarithmic axis (reportSettings) has the powers of ten of its values
// as its world range: of the explicit range's ends that are above zero, and
// of the points above zero for the others; one decade is added each way to
// a flat one, and an axis without any value above zero runs from 1 to 10.
void ComputeWorldRange();

// The chart title's text size against the chart font's: the next size up
// (8 points give 10).
#define CHART_TITLE_SCALE 1.25

// The chart title to show, or null: the title's text, or the first graph's
// name while that is empty.
const char* ChartTitleText();

// The points of the loaded graphs that a logarithmic axis leaves out: those
// with a value at or below zero on it (a value that is no number is not
// drawn on any axis, and not counted).
LONG CountPointsLeftOut();

// A data value as its axis measures it: its power of ten on a logarithmic
// axis (no number, or minus infinity, at or below zero), else itself.
inline double AxisX(const ChartLayout& layout, double x) { return layout.logAxes & LOG_X ? std::log10(x) : x; }
inline double AxisY(const ChartLayout& layout, double y) { return layout.logAxes & LOG_Y ? std::log10(y) : y; }
inline double AxisX(double x) { return AxisX(chartLayout, x); }
inline double AxisY(double y) { return AxisY(chartLayout, y); }

// A world value of a layout's axis in data units: AxisX and AxisY undone.
inline double DataX(const ChartLayout& layout, double w) { return layout.logAxes & LOG_X ? std::pow(10.0, w) : w; }
inline double DataY(const ChartLayout& layout, double w) { return layout.logAxes & LOG_Y ? std::pow(10.0, w) : w; }

// The range of surface coordinates.
#define SURFACE_COORD_MIN (-32768)
#define SURFACE_COORD_MAX 32767

// A world value's place on the surface, scaled into the data area, before
// it is cut to a coordinate.
inline double SurfaceX(double x) {
  return (x - chartLayout.worldXMin) * chartLayout.dataAreaWidth / chartLayout.xSpan + chartLayout.leftMargin;
}
inline double SurfaceY(double y) {
  return (y - chartLayout.worldYMin) * chartLayout.dataAreaHeight / chartLayout.ySpan + chartLayout.bottomMargin;
}

// The world value at a place on the surface of a layout: SurfaceX and
// SurfaceY undone.
inline double WorldX(const ChartLayout& layout, double surfaceX) {
  return (surfaceX - layout.leftMargin) * layout.xSpan / layout.dataAreaWidth + layout.worldXMin;
}
inline double WorldY(const ChartLayout& layout, double surfaceY) {
  return (surfaceY - layout.bottomMargin) * layout.ySpan / layout.dataAreaHeight + layout.worldYMin;
}

// Whether a place on the surface cuts to a coordinate without being held:
// its truncation lies in the coordinate range (false for a NaN).
inline bool IsSurfaceCoordinate(double position) {
  return position > SURFACE_COORD_MIN - 1.0 && position < SURFACE_COORD_MAX + 1.0;
}

// A place on the surface to a coordinate: cut toward zero, held to the
// signed 16-bit range (a value that is not a number goes to its lowest end).
inline SHORT ToSurfaceCoordinate(double position) {
  if (IsSurfaceCoordinate(position)) return static_cast<SHORT>(static_cast<int>(position));
  return position > 0 ? SURFACE_COORD_MAX : SURFACE_COORD_MIN;
}

// A world value to a surface coordinate: the two steps above.
inline SHORT MapX(double x) { return ToSurfaceCoordinate(SurfaceX(x)); }
inline SHORT MapY(double y) { return ToSurfaceCoordinate(SurfaceY(y)); }

// A computed position to a 32-bit coordinate, cut toward zero. Sizes come
// from what the user typed, so a position may lie beyond the 32-bit range
// (it stops at its ends) or be no number at all (it gives 0).
LONG TruncateToLong(double value);
